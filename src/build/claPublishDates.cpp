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
    const qint64 fresh = std::max(QDateTime::currentSecsSinceEpoch(), LatestSecond(lastBuild) + 1);
    QDirIterator items = Walk(siteFolder);
    while (items.hasNext()) {
        claPerformThread::Yield();
        const QString item = items.next();
        if (items.fileInfo().isSymLink())
            continue;
        const QString last = lastBuild + item.mid(siteFolder.size());
        timespec kept {};
        if (Unchanged(item, last) && ModificationTime(last, kept))
            SetDate(item, kept.tv_sec, kept.tv_nsec);
        else
            SetDate(item, fresh, 0);
    }
}

qint64 claPublishDates::LatestSecond(const QString& folder)
{
    qint64 latest = std::numeric_limits<qint64>::min() / 2;
    QDirIterator items = Walk(folder);
    while (items.hasNext()) {
        timespec time {};
        if (ModificationTime(items.next(), time))
            latest = std::max<qint64>(latest, time.tv_sec);
    }
    return latest;
}

bool claPublishDates::Unchanged(const QString& item, const QString& last)
{
    const QFileInfo built(item);
    const QFileInfo before(last);
    if (!before.exists() || before.isSymLink() || before.isDir() != built.isDir()
        || before.permissions() != built.permissions())
        return false;
    return built.isDir() || SameBytes(item, last);
}

bool claPublishDates::SameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    constexpr qint64 chunk = 256 * 1024;
    while (!first.atEnd()) {
        const QByteArray bytes = first.read(chunk);
        if (bytes.isEmpty() || bytes != second.read(chunk))
            return false;
    }
    return true;
}

void claPublishDates::SetDate(const QString& item, qint64 seconds, qint64 nanoseconds)
{
    const timespec times[2] = {{static_cast<time_t>(seconds), static_cast<long>(nanoseconds)},
                               {static_cast<time_t>(seconds), static_cast<long>(nanoseconds)}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(item).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw BuildWriteError(item, QString::fromLocal8Bit(std::strerror(errno)));
}
