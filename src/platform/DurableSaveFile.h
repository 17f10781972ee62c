#pragma once

#include <QFile>

// The new bytes of a file, written into a file of their own in the same folder, which takes the
// old file's place only at Commit. Until then the old file stays whole; cancelled, or gone
// without a commit, the new file leaves nothing behind. A link is followed: the file it leads
// to is replaced and the link stays. The new file keeps the old one's permissions.
// Unlike QSaveFile, Commit does not sync again: SyncSaveFile has made every byte durable and
// checked the disk's answer, and a second sync still costs the disk a flush.
class DurableSaveFile : public QFile
{
public:
    explicit DurableSaveFile(const QString& target);
    ~DurableSaveFile() override;

    DurableSaveFile(const DurableSaveFile&) = delete;
    DurableSaveFile& operator=(const DurableSaveFile&) = delete;

    // Makes the new file and opens it for writing only.
    bool open(OpenMode mode) override;
    // The file that is replaced: the one named, or where the link of that name leads.
    QString Target() const { return mTarget; }
    // Closes the new file and puts it in the old one's place; false, with errno set, when that
    // failed, and then the old file stays and the new one is removed.
    bool Commit();
    // Closes the new file and removes it; the old one stays.
    void CancelWriting();

private:
    int MakeNewFile();
    bool PutInPlace();
    void RemoveNewFile();

    QString mTarget;
    // The new file's name while it has one; "" while it is made without a name.
    QString mNewName;
};
