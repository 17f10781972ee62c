#pragma once

#include "services/claPerformThread.h"

#include <QString>
#include <memory>

class BinaryStream;
class DocumentWindowBase;
class QIODevice;
class claProject;

// The open job: loads the project body of a current-format file into the window the opener
// has prepared, then makes the window ready for editing. A design becomes a new untitled
// website with its own WebsiteId. A file that turns out damaged is reported, and its window,
// holding nothing of it, is closed: nothing half-loaded can be saved over the file.
class claFileOpenThread : public claPerformThread
{
    Q_OBJECT
public:
    // file: the open file, placed behind the information block; the job keeps it until it ends.
    claFileOpenThread(std::unique_ptr<QIODevice> file, bool design, DocumentWindowBase& window,
                      const QString& caption);
    ~claFileOpenThread() override;

    std::unique_ptr<BinaryStream> Stream;
    bool Design;

protected:
    void Event_RunThread() override;
    void Event_ThreadFinish() override;

private:
    void LoadProject(DocumentWindowBase& window);
    void MakeNewWebsite(DocumentWindowBase& window, claProject& project);

    std::unique_ptr<QIODevice> mFile;
    DocumentWindowBase* mWindow;
    QString mFileName;
    bool mFailed = false;
};
