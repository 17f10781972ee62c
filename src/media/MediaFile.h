#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <utility>

class BinaryStream;
class FileLease;

// A project file whose media entries stay in it until they are asked for, so that an open copies
// none of its pictures. It reads through a handle of its own, which still reads the opened file
// after a save has put a new one in its place, and holds a read lease on it: before any program
// may write into the file or cut it short, every entry is copied into memory.
class MediaFile
{
public:
    // The file stream reads, held so; none where the stream reads no regular file opened for
    // reading alone, or the system grants no lease: the entries must then be read at once.
    static std::shared_ptr<MediaFile> Hold(const BinaryStream& stream);
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    // Notes an entry of size bytes at offset, to be copied before the file is written.
    void Add(int64_t offset, int64_t size);
    // The entry's bytes. Throws LoadError where the file cannot give them.
    QByteArray Read(int64_t offset, int64_t size) const;
    // Lets the system forget the bytes it keeps in memory of an entry that a save has written
    // into a new file: the new file's bytes can take their place.
    void LetGo(int64_t offset, int64_t size) const;

private:
    explicit MediaFile(int handle);
    // The bytes at offset as the file holds them now; null where it cannot give them all.
    QByteArray ReadFromFile(int64_t offset, int64_t size) const;
    void CopyEntries();

    int mHandle;
    mutable std::shared_mutex mMutex;
    QList<std::pair<int64_t, int64_t>> mEntries;  // offset and size of each entry
    bool mCopied = false;
    QHash<int64_t, QByteArray> mCopies;  // offset -> bytes, once copied
    std::unique_ptr<FileLease> mLease;
};
