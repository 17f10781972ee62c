#include "platform/WriteBehindSaveFile.h"

#include "platform/RegularFile.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Large enough that the disk gets long runs, small enough that little is left for the sync.
constexpr qint64 WriteBehindBlock = 8 * 1024 * 1024;

void DropCachedPagesOf(const QString& path)
{
#ifdef Q_OS_LINUX
    const int descriptor = OpenRegularFile(path);
    if (descriptor < 0)
        return;
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    ::close(descriptor);
#else
    Q_UNUSED(path);
#endif
}

}

bool WriteBehindSaveFile::open(OpenMode mode)
{
    if (mDropOldPages)
        DropCachedPagesOf(Target());
    return DurableSaveFile::open(mode);
}

qint64 WriteBehindSaveFile::writeData(const char* data, qint64 length)
{
    const qint64 written = DurableSaveFile::writeData(data, length);
    if (written > 0) {
        mWritten += written;
        if (mWritten - mHandedOver >= WriteBehindBlock)
            StartWriteBack();
    }
    return written;
}

void WriteBehindSaveFile::StartWriteBack()
{
#ifdef Q_OS_LINUX
    // Starts the write-out without waiting for it; its errors come back from the sync.
    sync_file_range(handle(), mHandedOver, mWritten - mHandedOver, SYNC_FILE_RANGE_WRITE);
#endif
    mHandedOver = mWritten;
}
