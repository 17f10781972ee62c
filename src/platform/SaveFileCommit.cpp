#include "platform/SaveFileCommit.h"

#include "platform/CloseInBackground.h"
#include "platform/DurableSaveFile.h"
#include "platform/RegularFile.h"
#include "platform/WriteFailure.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#endif

namespace {

// The system's error when the file's bytes could not be made durable, 0 when they are (or the
// file system has no sync, as some network and user-space ones have not).
int SyncFailure(DurableSaveFile& file)
{
#ifdef Q_OS_UNIX
    if (::fdatasync(file.handle()) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS)
        return 0;
    return errno;
#else
    Q_UNUSED(file);
    return 0;
#endif
}

#ifdef Q_OS_LINUX

// Freeing a few megabytes is quick.
constexpr off_t HeldFileSize = 8 * 1024 * 1024;

// Where a replaced file that is still open is only an inode without a name: a network or
// user-space file system keeps it as a hidden file in the folder until it is closed.
bool IsLocalFileSystem(int descriptor)
{
    struct statfs system;
    if (::fstatfs(descriptor, &system) != 0)
        return false;
    switch (system.f_type) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// The last close of a replaced file frees its blocks, which for a file of many megabytes takes
// a while. An open descriptor taken before the rename makes that close ours, and a thread of
// its own does it. The old file has no name by then, so nothing can read or lose its bytes.
class ReplacedFile
{
public:
    explicit ReplacedFile(const QString& path)
        : mDescriptor(OpenRegularFile(path))
    {
        struct stat status;
        if (mDescriptor >= 0 && (::fstat(mDescriptor, &status) != 0 || status.st_size < HeldFileSize
                                 || !IsLocalFileSystem(mDescriptor))) {
            ::close(mDescriptor);
            mDescriptor = -1;
        }
    }

    ~ReplacedFile() { CloseInBackground(mDescriptor); }

    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    int mDescriptor;
};

#else

struct ReplacedFile
{
    explicit ReplacedFile(const QString&) {}
};

#endif

}

QString CommitSaveFile(DurableSaveFile& file)
{
    const QString failure = SyncSaveFile(file);
    return failure.isEmpty() ? ReplaceWithSaveFile(file) : failure;
}

QString SyncSaveFile(DurableSaveFile& file)
{
    if (!file.isOpen())
        return file.errorString();
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = WriteFailureReason(file, errno);
        file.CancelWriting();
        return reason;
    }
    if (const int failure = SyncFailure(file); failure != 0) {
        file.CancelWriting();
        return WriteFailureReason(file, failure);
    }
    return QString();
}

QString ReplaceWithSaveFile(DurableSaveFile& file)
{
    const ReplacedFile replaced(file.Target());
    errno = 0;
    if (file.Commit())
        return QString();
    return WriteFailureReason(file, errno);
}
