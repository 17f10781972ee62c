#pragma once

#include "files/claDocumentLoadJob.h"
#include "model/claProject.h"

#include <QString>
#include <memory>

class BinaryStream;
class DocumentWindowBase;
class QIODevice;

// The open job: loads the project body of a current-format file into the window the opener
// has prepared, then makes the window ready for editing. A design becomes a new untitled
// website with its own WebsiteId. A file that turns out damaged is reported, and its window,
// holding nothing of it, is closed: nothing half-loaded can be saved over the file.
class claFileOpenThread : public claDocumentLoadJob
{
    Q_OBJECT
public:
    // file: the open file, placed behind the information block; the job keeps it until it ends.
    claFileOpenThread(std::unique_ptr<QIODevice> file, bool design, DocumentWindowBase& window,
                      const QString& caption);
    ~claFileOpenThread() override;

    bool Design;

protected:
    void Load(DocumentWindowBase& window) override;
    // The opened project, kept as a handle on the file it was read from.
    void RecordFirstStep(DocumentWindowBase& window) override;

private:
    void MakeNewWebsite(DocumentWindowBase& window, claProject& project);

    claProject::RecordStarts mStarts;
};
