#include "media/MediaFile.h"

#include "platform/BinaryStream.h"
#include "platform/CloseInBackground.h"
#include "platform/FileLease.h"
#include "platform/LoadError.h"

#include <QFileDevice>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A handle on the regular file handle has open, with an open file description of its own: a
// lease belongs to the description, and one shared with the opener, or with another MediaFile of
// the same file, would be given up by either.
int ReopenForReading(int handle)
{
    struct stat status = {};
    if (handle < 0 || ::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(handle);
    return ::open(path.constData(), O_RDONLY | O_CLOEXEC);
}

}

MediaFile::MediaFile(int handle)
    : mHandle(handle)
{
}

std::shared_ptr<MediaFile> MediaFile::Hold(const BinaryStream& stream)
{
    const QFileDevice* file = stream.ReadOnlyFile();
    const int handle = file ? ReopenForReading(file->handle()) : -1;
    if (handle < 0)
        return nullptr;
    std::shared_ptr<MediaFile> held(new MediaFile(handle));
    held->mLease = FileLease::Take(handle, [file = held.get()] { file->CopyEntries(); });
    return held->mLease ? held : nullptr;
}

MediaFile::~MediaFile()
{
    // First the lease, which waits for a copy under way.
    mLease.reset();
    // Once a save put another file in its place, this may be the old file's last close.
    CloseInBackground(mHandle);
}

void MediaFile::Add(int64_t offset, int64_t size)
{
    std::unique_lock lock(mMutex);
    mEntries.append({offset, size});
    // Copied already: the file may be written from now on, and the entry is read as it stands.
    if (mCopied)
        mCopies.insert(offset, ReadFromFile(offset, size));
}

QByteArray MediaFile::Read(int64_t offset, int64_t size) const
{
    std::shared_lock lock(mMutex);
    const QByteArray bytes = mCopied ? mCopies.value(offset) : ReadFromFile(offset, size);
    if (bytes.size() != size)
        throw LoadError(QStringLiteral("The media could not be read from the opened project file."));
    return bytes;
}

QByteArray MediaFile::ReadFromFile(int64_t offset, int64_t size) const
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int64_t done = 0; done < size;) {
        const ssize_t read = ::pread(mHandle, bytes.data() + done, static_cast<size_t>(size - done), offset + done);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return {};
        done += read;
    }
    return bytes;
}

void MediaFile::LetGo(int64_t offset, int64_t size) const
{
    // Only the system's memory of the bytes: they are read from the disk again when asked for.
    ::posix_fadvise(mHandle, offset, size, POSIX_FADV_DONTNEED);
}

void MediaFile::CopyEntries()
{
    std::unique_lock lock(mMutex);
    for (const auto& [offset, size] : mEntries)
        mCopies.insert(offset, ReadFromFile(offset, size));
    mCopied = true;
}
