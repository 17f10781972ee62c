#include "platform/DirectSaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Large enough that the disk gets long runs; a multiple of every block size direct writes ask
// their offsets, lengths and memory to be aligned to.
constexpr qint64 BlockBytes = 4 * 1024 * 1024;
constexpr qint64 BlockAlignment = 4096;

bool SetDirect([[maybe_unused]] int descriptor, [[maybe_unused]] bool direct)
{
#ifdef Q_OS_LINUX
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, direct ? flags | O_DIRECT : flags & ~O_DIRECT) == 0;
#else
    return false;
#endif
}

}

qint64 DirectSaveFile::writeData(const char* data, qint64 length)
{
    if (!mBlock) {
        mBlock.reset(static_cast<char*>(std::aligned_alloc(BlockAlignment, BlockBytes)));
        if (!mBlock) {
            errno = ENOMEM;
            return -1;
        }
    }
    for (qint64 done = 0; done < length;) {
        const qint64 piece = std::min(length - done, BlockBytes - mGathered);
        std::memcpy(mBlock.get() + mGathered, data + done, static_cast<size_t>(piece));
        mGathered += piece;
        done += piece;
        if (mGathered == BlockBytes && !WriteOut(BlockBytes))
            return -1;
    }
    return length;
}

bool DirectSaveFile::WriteGathered()
{
    const qint64 whole = mGathered - mGathered % BlockAlignment;
    if (whole > 0 && !WriteOut(whole))
        return false;
    // A direct write takes whole blocks only: the rest goes through the cache.
    mDirectTried = true;
    StopDirectWrites();
    return mGathered == 0 || WriteOut(mGathered);
}

bool DirectSaveFile::WriteOut(qint64 length)
{
    if (!mDirectTried) {
        mDirectTried = true;
        mDirect = SetDirect(handle(), true);
    }
    if (!Write(mBlock.get(), length))
        return false;
    mGathered -= length;
    std::memmove(mBlock.get(), mBlock.get() + length, static_cast<size_t>(mGathered));
#ifdef Q_OS_LINUX
    // Starts the write-out of cached blocks without waiting for it; its errors come back from the sync.
    if (!mDirect)
        sync_file_range(handle(), mWritten, length, SYNC_FILE_RANGE_WRITE);
#endif
    mWritten += length;
    return true;
}

bool DirectSaveFile::Write(const char* data, qint64 length)
{
    while (length > 0) {
        const ssize_t written = ::write(handle(), data, static_cast<size_t>(length));
        if (written < 0) {
            // Some file systems take the flag but not the write.
            if (errno == EINVAL && mDirect)
                StopDirectWrites();
            else if (errno != EINTR)
                return false;
            continue;
        }
        data += written;
        length -= written;
    }
    return true;
}

void DirectSaveFile::StopDirectWrites()
{
    if (mDirect)
        SetDirect(handle(), false);
    mDirect = false;
}
