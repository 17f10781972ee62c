#pragma once

#include <QString>

class QFileDevice;

#include <cstdint>
#include <optional>

// What a file on disk is (device and inode) and how it stood when read (size and modification
// time). Two paths name one file when their stamps are the same file, however they are spelled:
// a symbolic link, a linked folder, "./" or the absolute path.
class FileStamp
{
public:
    // The stamp of the file path names, following links; none where nothing is there.
    static std::optional<FileStamp> Of(const QString& path);
    // The stamp of the file that file has open, whatever its path names now; none when it is not
    // open on a file.
    static std::optional<FileStamp> Of(const QFileDevice& file);

    // Whether a file stands at path that is not the one known: another file, or the same file
    // written since. A path that names nothing has not changed: writing there loses nothing.
    static bool ChangedSince(const QString& path, const std::optional<FileStamp>& known);

    bool IsSameFile(const FileStamp& other) const;
    // The same file, with the size and modification time it had: nobody wrote it since.
    bool operator==(const FileStamp& other) const = default;

private:
    static FileStamp FromStatus(const struct stat& status);

    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedSeconds = 0;
    int64_t ModifiedNanoseconds = 0;
};

// Whether a and b name one file that exists; two missing files are never the same.
bool IsSameFile(const QString& a, const QString& b);
// Whether a and b name one file: the same file on disk however either path reaches it, or, where
// nothing is there, the same absolute path.
bool NameOneFile(const QString& a, const QString& b);
