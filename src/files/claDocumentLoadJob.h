#pragma once

#include "services/claPerformThread.h"

#include <QString>
#include <memory>

class BinaryStream;
class DocumentWindowBase;
class QIODevice;

// What the open job and the old-format import share: the file they read from behind the
// information block, the window whose fresh project they fill, and the end of a damaged file:
// its window, holding nothing of it, closes and the user is told, so nothing half-read can
// be saved over the file, nor is it offered under Open Recent. A cancelled open ends the same
// way without a message.
class claDocumentLoadJob : public claPerformThread
{
    Q_OBJECT
public:
    // file: the open file, placed behind the information block; the job keeps it until it ends.
    claDocumentLoadJob(std::unique_ptr<QIODevice> file, DocumentWindowBase& window, const QString& caption);
    ~claDocumentLoadJob() override;

    std::unique_ptr<BinaryStream> Stream;
    // The file that joins Open Recent when it has loaded whole; "" for none.
    QString RecentFile;

protected:
    // Reads the rest of the file into the window's project; damage throws. The window then shows it.
    virtual void Load(DocumentWindowBase& window) = 0;
    DocumentWindowBase& Target() const { return *mWindow; }
    const QIODevice* File() const { return mFile.get(); }
    // Records the loaded project as the first step of the window's history: a copy of it.
    virtual void RecordFirstStep(DocumentWindowBase& window);

    void Event_RunThread() override;
    void Event_ThreadFinish() override;

private:
    // The window shows the loaded project, which becomes the first step of its history.
    void ShowLoaded(DocumentWindowBase& window);

    std::unique_ptr<QIODevice> mFile;
    DocumentWindowBase* mWindow;
    QString mFileName;
    bool mFailed = false;
};
