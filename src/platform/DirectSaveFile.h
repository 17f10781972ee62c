#pragma once

#include <QSaveFile>

#include <cstdlib>
#include <memory>

// A QSaveFile that gathers what it is given into large blocks and writes them straight to the
// disk, past the system's file cache: filling fresh cache pages with a file of many megabytes
// costs more than the disk's own write, and the sync before the new file replaces the old one
// then has little left to wait for. Where the file system refuses direct writes, the blocks go
// through the cache, each handed to the disk while the next is gathered.
// CommitSaveFile writes the last block before it commits.
class DirectSaveFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    // Writes the bytes still gathered; false, with errno set, when they could not be written.
    bool WriteGathered();

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    struct FreeBlock
    {
        void operator()(char* block) const { std::free(block); }
    };

    // Writes the first length bytes gathered and keeps the rest.
    bool WriteOut(qint64 length);
    bool Write(const char* data, qint64 length);
    void StopDirectWrites();

    std::unique_ptr<char, FreeBlock> mBlock;
    qint64 mGathered = 0;
    qint64 mWritten = 0;
    bool mDirectTried = false;
    bool mDirect = false;
};
