/*
 * Reads a file's identity, size and modification time from the system and compares such stamps.
 * Both forms of Of, by path and by open file, fill the stamp through FromStatus, so their results
 * can be compared with each other.
 */
#include "platform/FileStamp.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

std::optional<FileStamp> FileStamp::Of(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FromStatus(status);
}

std::optional<FileStamp> FileStamp::Of(const QFileDevice& file)
{
    struct stat status {};
    if (file.handle() < 0 || ::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    return FromStatus(status);
}

FileStamp FileStamp::FromStatus(const struct stat& status)
{
    FileStamp stamp;
    stamp.Device = status.st_dev;
    stamp.Inode = status.st_ino;
    stamp.Size = status.st_size;
    stamp.ModifiedSeconds = status.st_mtim.tv_sec;
    stamp.ModifiedNanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}

bool FileStamp::ChangedSince(const QString& path, const std::optional<FileStamp>& known)
{
    const std::optional<FileStamp> now = Of(path);
    // With nothing known, a file that is there counts as changed; a known size of 10 against 12
    // now does too.
    return now && now != known;
}

bool FileStamp::IsSameFile(const FileStamp& other) const
{
    return Device == other.Device && Inode == other.Inode;
}

bool IsSameFile(const QString& a, const QString& b)
{
    const std::optional<FileStamp> first = FileStamp::Of(a);
    const std::optional<FileStamp> second = FileStamp::Of(b);
    return first && second && first->IsSameFile(*second);
}

bool NameOneFile(const QString& a, const QString& b)
{
    // The paths are compared as well because IsSameFile is false when either file is missing.
    return IsSameFile(a, b) || QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}
