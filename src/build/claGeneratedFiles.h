#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

// The files one website build generates (pictures made for text effects, shapes, processed
// pictures). Two different contents never share a name: a name already handed out in this
// build for other bytes gets the next free "_k" before its extension. A file already on disk
// with the same bytes is left untouched, so a re-publish does not upload it again.
class claGeneratedFiles
{
public:
    // Writes bytes as folder/name, or under the next free variant of name, and returns the
    // file name used. A file that cannot be written throws BuildWriteError.
    QString Write(const QString& folder, const QString& name, const QByteArray& bytes);
    // While keep holds, Write names the file at once but keeps its writing for TakeKeptWrites.
    void KeepWrites(bool keep);
    bool KeepsWrites() const { return Keeping; }
    // Runs write, a writing of a file this build generates, at once, or while writes are kept,
    // keeps it with them.
    void WriteOrKeep(std::function<void()> write);
    // The writings kept since last asked, each to be run once, on any thread; a failed one
    // throws BuildWriteError.
    QList<std::function<void()>> TakeKeptWrites();
    // Whether Write named a file at path (absolute and cleaned): a file, and never a folder, so
    // the build links it without asking the disk about a file it has not written yet.
    bool Named(const QString& path) const { return NamedFiles.contains(path); }

private:
    // name, or name with "_k" before its extension for k = 1, 2, 3 ...
    static QString Variant(const QString& name, int k);
    // Whether file exists with exactly bytes.
    static bool HoldsBytes(const QString& file, const QByteArray& bytes);

    // The digest of bytes, worked out once for the bytes written last: a counter or a shape
    // repeated on every page hands over the same bytes each time.
    const QByteArray& DigestOf(const QByteArray& bytes);

    // The digest of what this build wrote, by lower-case file path.
    QHash<QString, QByteArray> DigestByFile;
    // The files Write named, absolute and cleaned.
    QSet<QString> NamedFiles;
    // The bytes last written and their digest. Holding them keeps their data from being
    // changed in place or freed, so bytes that share it are the same bytes.
    QByteArray LastBytes;
    QByteArray LastDigest;
    bool Keeping = false;
    QList<std::function<void()>> KeptWrites;
};
