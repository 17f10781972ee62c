#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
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

private:
    // name, or name with "_k" before its extension for k = 1, 2, 3 ...
    static QString Variant(const QString& name, int k);
    // Whether file exists with exactly bytes.
    static bool HoldsBytes(const QString& file, const QByteArray& bytes);

    // The digest of what this build wrote, by lower-case file path.
    QHash<QString, QByteArray> DigestByFile;
    bool Keeping = false;
    QList<std::function<void()>> KeptWrites;
};
