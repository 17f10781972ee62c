#pragma once

#include "platform/DurableSaveFile.h"

// A save file that hands what it is given to the disk every few megabytes while the rest is
// still being written, so the sync before the new file replaces the old one (CommitSaveFile)
// has little left to wait for. Only a head start: the sync still decides.
// Opening it lets the system drop what it keeps in memory of the file to be replaced: the new
// bytes then land in the memory just given back, instead of in memory the system must first
// find (on a virtual machine, fetch from its host). The old bytes stay whole on the disk. Where
// the save reads the old file's bytes (pictures kept there), it lets them go as it writes them.
class WriteBehindSaveFile : public DurableSaveFile
{
public:
    using DurableSaveFile::DurableSaveFile;

    bool open(OpenMode mode) override;
    // Before open: the save reads the old file, whose pages must stay in memory.
    void OldFileStillRead() { mDropOldPages = false; }

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    void StartWriteBack();

    bool mDropOldPages = true;
    qint64 mWritten = 0;
    qint64 mHandedOver = 0;
};
