#include "platform/DurableSaveFile.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the link at path leads, through every link on the way; path itself when it is no link.
QString Followed(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isSymLink())
        return file.absoluteFilePath();
    const QString canonical = file.canonicalFilePath();
    // A link that leads nowhere yet: the file is made where it points.
    return canonical.isEmpty() ? file.symLinkTarget() : canonical;
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Tries names beside target until make, given one, answers other than EEXIST; name keeps the
// one taken, "" when none was.
template <typename Make>
int WithFreeName(const QString& target, QString& name, Make make)
{
    int answer = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 36);
        answer = make(Native(name));
        if (answer >= 0 || errno != EEXIST)
            break;
    }
    if (answer < 0)
        name.clear();
    return answer;
}

#ifdef O_TMPFILE
// A file without a name in folder, which only a commit names: a program that ends before leaves
// nothing on the disk. -1 where the file system cannot make one.
int UnnamedFile(const QString& folder, mode_t mode)
{
    if (::access("/proc/self/fd", X_OK) != 0)
        return -1;
    return ::open(Native(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// Gives the unnamed file open at descriptor the name name, through the descriptor's entry in
// /proc: linking the descriptor itself needs a privilege on older systems.
int LinkUnnamed(int descriptor, const QByteArray& name)
{
    const QByteArray open = "/proc/self/fd/" + QByteArray::number(descriptor);
    return ::linkat(AT_FDCWD, open.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
}
#endif

}

DurableSaveFile::DurableSaveFile(const QString& target)
    : mTarget(Followed(target))
{
}

DurableSaveFile::~DurableSaveFile()
{
    CancelWriting();
}

bool DurableSaveFile::open(OpenMode mode)
{
    if (isOpen() || (mode & (QIODevice::ReadOnly | QIODevice::Append)) || !(mode & QIODevice::WriteOnly)) {
        setErrorString(QStringLiteral("A file being saved is opened once, for writing only."));
        return false;
    }
    const int descriptor = MakeNewFile();
    if (descriptor < 0) {
        setErrorString(qt_error_string(errno));
        return false;
    }
    if (!QFile::open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        RemoveNewFile();
        return false;
    }
    return true;
}

int DurableSaveFile::MakeNewFile()
{
    struct stat old {};
    const bool replaces = ::stat(Native(mTarget).constData(), &old) == 0;
    if (replaces && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    // A new file gets what the user's file mask leaves of read and write for all.
    const mode_t mode = replaces ? (old.st_mode & 07777) : 0666;
    int descriptor = -1;
#ifdef O_TMPFILE
    descriptor = UnnamedFile(QFileInfo(mTarget).absolutePath(), mode);
#endif
    if (descriptor < 0) {
        descriptor = WithFreeName(mTarget, mNewName, [mode](const QByteArray& name) {
            return ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        });
    }
    // The mask must not take from the replaced file's permissions.
    if (descriptor >= 0 && replaces)
        ::fchmod(descriptor, mode);
    return descriptor;
}

bool DurableSaveFile::Commit()
{
    if (!isOpen()) {
        errno = EBADF;
        return false;
    }
    errno = 0;
    const bool placed = flush() && PutInPlace();
    const int cause = errno;
    close();
    if (!placed) {
        RemoveNewFile();
        errno = cause;
        return false;
    }
    mNewName.clear();
    return true;
}

bool DurableSaveFile::PutInPlace()
{
#ifdef O_TMPFILE
    if (mNewName.isEmpty()
        && WithFreeName(mTarget, mNewName, [this](const QByteArray& name) { return LinkUnnamed(handle(), name); }) < 0)
        return false;
#endif
    return ::rename(Native(mNewName).constData(), Native(mTarget).constData()) == 0;
}

void DurableSaveFile::CancelWriting()
{
    close();
    RemoveNewFile();
}

void DurableSaveFile::RemoveNewFile()
{
    if (!mNewName.isEmpty())
        ::unlink(Native(mNewName).constData());
    mNewName.clear();
}
