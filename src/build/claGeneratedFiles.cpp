/*
 * Gives generated files names by content: equal bytes asked for under one name share a file,
 * different bytes get a numbered variant. Write settles the name at once, but while KeepWrites is
 * on the writing itself waits in a list, which the caller of TakeKeptWrites has to run.
 */
#include "build/claGeneratedFiles.h"

#include "build/claTextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

QString claGeneratedFiles::Write(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QByteArray digest = DigestOf(bytes);
    for (int k = 0;; ++k)
    {
        const QString candidate = Variant(name, k);
        const QString file = QDir(folder).filePath(candidate);
        const QString absolute = QFileInfo(file).absoluteFilePath();
        // Lower case, so names differing only in case don't meet in one file where the file system
        // ignores case.
        const QString key = absolute.toLower();
        const auto taken = DigestByFile.constFind(key);
        if (taken != DigestByFile.constEnd() && *taken != digest)
            continue;
        if (taken == DigestByFile.constEnd()) {
            WriteOrKeep([file, bytes] {
                if (!HoldsBytes(file, bytes))
                    claTextFile::WriteBytes(file, bytes);
            });
            // Recorded even when the write is only kept, so later calls already see the name as
            // taken.
            DigestByFile.insert(key, digest);
            NamedFiles.insert(QDir::cleanPath(absolute));
        }
        return candidate;
    }
}

const QByteArray& claGeneratedFiles::DigestOf(const QByteArray& bytes)
{
    // LastBytes shares the buffer and so keeps it alive and unchanged; the same data pointer
    // therefore means the same bytes, without hashing again.
    if (LastDigest.isEmpty() || !bytes.isSharedWith(LastBytes)) {
        LastDigest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        LastBytes = bytes;
    }
    return LastDigest;
}

void claGeneratedFiles::KeepWrites(bool keep)
{
    Keeping = keep;
}

void claGeneratedFiles::WriteOrKeep(std::function<void()> write)
{
    if (Keeping)
        KeptWrites.append(std::move(write));
    else
        write();
}

QList<std::function<void()>> claGeneratedFiles::TakeKeptWrites()
{
    return std::exchange(KeptWrites, {});
}

QString claGeneratedFiles::Variant(const QString& name, int k)
{
    if (k == 0)
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("_%1").arg(k);
    // "a.b.png" becomes "a.b_1.png"; a name whose only dot comes first gets the suffix at its end.
    return dot <= 0 ? name + suffix : name.left(dot) + suffix + name.mid(dot);
}

bool claGeneratedFiles::HoldsBytes(const QString& file, const QByteArray& bytes)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.isSymLink() || info.size() != bytes.size())
        return false;
    QFile in(file);
    return in.open(QIODevice::ReadOnly) && in.readAll() == bytes;
}
