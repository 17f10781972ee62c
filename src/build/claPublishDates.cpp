/*
 * Walks a finished build and sets the modification time of its files and folders by comparing each
 * with the same relative path in the last build. One date for everything changed is worked out
 * first from the clock and the last build's latest date; then each item gets either its old date
 * or that one. The last build is only read, and must still be there during the walk. A date that
 * cannot be set ends the walk with BuildWriteError, leaving the items after it undated.
 */
#include "build/claPublishDates.h"

#include "build/BuildWriteError.h"
#include "services/claPerformThread.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>

namespace {

QDirIterator Walk(const QString& folder)
{
    return QDirIterator(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
}

// The modification time of item itself (a link is not followed); false when it has none.
bool ModificationTime(const QString& item, timespec& time)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(item).constData(), &status) != 0)
        return false;
    time = status.st_mtim;
    return true;
}

}

void claPublishDates::TakeOver(const QString& siteFolder, const QString& lastBuild)
{
    // With the clock at 1000 and a latest date of 1005, as after a clock set back, this gives
    // 1006.
    const qint64 fresh = std::max(QDateTime::currentSecsSinceEpoch(), LatestSecond(lastBuild) + 1);
    QDirIterator items = Walk(siteFolder);
    while (items.hasNext()) {
        claPerformThread::Yield();
        const QString item = items.next();
        if (items.fileInfo().isSymLink())
            continue;
        // Neither folder may end in a slash: for "/a/site" the item "/a/site/x/y.html" leaves
        // "/x/y.html" to append.
        const QString last = lastBuild + item.mid(siteFolder.size());
        timespec kept {};
        if (Unchanged(item, last, kept))
            SetDate(item, kept.tv_sec, kept.tv_nsec);
        else
            SetDate(item, fresh, 0);
    }
}

qint64 claPublishDates::LatestSecond(const QString& folder)
{
    // Low enough that an empty or missing folder lets the clock decide in TakeOver.
    qint64 latest = std::numeric_limits<qint64>::min() / 2;
    QDirIterator items = Walk(folder);
    while (items.hasNext()) {
        timespec time {};
        if (ModificationTime(items.next(), time))
            latest = std::max<qint64>(latest, time.tv_sec);
    }
    return latest;
}

bool claPublishDates::Unchanged(const QString& item, const QString& last, timespec& lastDate)
{
    struct stat built {};
    struct stat before {};
    // st_mode holds the kind as well as the permissions, so a file replaced by a folder differs
    // here.
    if (::lstat(QFile::encodeName(item).constData(), &built) != 0
        || ::lstat(QFile::encodeName(last).constData(), &before) != 0 || built.st_mode != before.st_mode)
        return false;
    lastDate = before.st_mtim;
    // A folder counts as unchanged even when its contents differ; the size check spares reading
    // files that cannot match.
    return S_ISDIR(built.st_mode) || (built.st_size == before.st_size && SameBytes(item, last));
}

bool claPublishDates::SameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    constexpr QIODevice::OpenMode mode = QIODevice::ReadOnly | QIODevice::Unbuffered;
    if (!first.open(mode) || !second.open(mode) || first.size() != second.size())
        return false;
    // Buffers on the stack: an array made for every read made the heap grow and shrink at every
    // file, and a re-publish spent more time on that than on its build.
    constexpr qint64 chunk = 16 * 1024;
    char left[chunk];
    char right[chunk];
    for (;;) {
        const qint64 read = first.read(left, chunk);
        if (read < 0 || second.read(right, chunk) != read || std::memcmp(left, right, static_cast<size_t>(read)) != 0)
            return false;
        // A short read is taken as the end: 40000 bytes come as 16384, 16384 and 7232, while 32768
        // need a third read of 0.
        if (read < chunk)
            return true;
    }
}

void claPublishDates::SetDate(const QString& item, qint64 seconds, qint64 nanoseconds)
{
    const timespec times[2] = {{static_cast<time_t>(seconds), static_cast<long>(nanoseconds)},
                               {static_cast<time_t>(seconds), static_cast<long>(nanoseconds)}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(item).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw BuildWriteError(item, QString::fromLocal8Bit(std::strerror(errno)));
}
