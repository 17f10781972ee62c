/*
 * Finds a per-display socket path and guards the taking of it. The constructor leaves either a
 * path or a problem, so Path must be checked before Lock. A start then calls Lock, tries to
 * connect to the path itself, calls Listen only if nobody answers, and then Unlock. Listen does
 * not check that the lock is held, and without it could unlink the socket of a program that has
 * just begun to listen. mProblem keeps the text of the latest failure and is not cleared by a
 * later success.
 */
#include "platform/SessionSocket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The lock is held only while a start connects or listens: a few milliseconds.
constexpr int LockWaitMs = 5000;

// Reads errno, so it must come before any other call that could change it.
QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The display the windows go to; ":0" and ":0.0" name one display.
QString DisplayName()
{
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        return wayland;
    QString x11 = qEnvironmentVariable("DISPLAY");
    const qsizetype colon = x11.lastIndexOf(QLatin1Char(':'));
    // The search for the dot starts at the colon, so dots in a host name are left alone:
    // "a.b:10.0" becomes "a.b:10", and "a.b:0" stays.
    const qsizetype screen = colon < 0 ? -1 : x11.indexOf(QLatin1Char('.'), colon);
    if (screen > 0)
        x11.truncate(screen);
    return x11;
}

// Why folder is not one that only this user may change (a real folder, the user's own, not
// writable by group or others); "" when it is.
QString PrivateFolderProblem(const QString& folder)
{
    // lstat looks at the name itself, so a link to a folder is refused as well.
    struct stat status = {};
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return QStringLiteral("%1 is not a folder").arg(folder);
    if (status.st_uid != ::getuid())
        return QStringLiteral("%1 belongs to another user").arg(folder);
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("other users may write to %1").arg(folder);
    return {};
}

QString SessionFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    // The result of mkdir is not looked at: the folder may be there from an earlier start, and
    // PrivateFolderProblem judges whatever stands at the name.
    const QString folder = QDir::tempPath() + QStringLiteral("/pavlune-user-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
    return folder;
}

} // namespace

SessionSocket::SessionSocket()
{
    const QString folder = SessionFolder();
    mProblem = QDir::isAbsolutePath(folder) ? PrivateFolderProblem(folder)
                                            : QStringLiteral("%1 is not an absolute path").arg(folder);
    if (!mProblem.isEmpty())
        return;
    const QString display = DisplayName();
    mPath = folder + QStringLiteral("/pavlune");
    // WAYLAND_DISPLAY may be a whole path; encoding its slashes as %2F keeps the socket directly
    // in folder. ":0" gives "pavlune-%3A0".
    if (!display.isEmpty())
        mPath += QLatin1Char('-') + QString::fromLatin1(QUrl::toPercentEncoding(display));
}

SessionSocket::~SessionSocket()
{
    Unlock();
}

bool SessionSocket::Lock()
{
    const QByteArray lockPath = QFile::encodeName(mPath + QStringLiteral(".lock"));
    mLock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (mLock < 0) {
        mProblem = QStringLiteral("%1: %2").arg(QFile::decodeName(lockPath), SystemError());
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // A blocking flock could wait without end, so the lock is tried every 5 ms until LockWaitMs
    // has passed.
    while (::flock(mLock, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited.hasExpired(LockWaitMs)) {
            mProblem = QStringLiteral("%1 stays locked").arg(QFile::decodeName(lockPath));
            Unlock();
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

void SessionSocket::Unlock()
{
    // Closing the descriptor releases the lock. The lock file stays: if it were removed, one start
    // could lock the old file while another locks a new one of the same name.
    if (mLock >= 0)
        ::close(mLock);
    mLock = -1;
}

int SessionSocket::Listen()
{
    const QByteArray path = QFile::encodeName(mPath);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, which leaves room for the ending zero that the
    // cleared address supplies.
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        mProblem = QStringLiteral("%1 is too long for a local socket").arg(mPath);
        return -1;
    }
    std::memcpy(address.sun_path, path.constData(), path.size());
    // Nobody answered: what lies there was left by a program that died.
    ::unlink(path.constData());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = descriptor >= 0 && ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (bound && ::listen(descriptor, SOMAXCONN) == 0)
        return descriptor;
    // The message is made before the clean-up, since unlink and close may change errno.
    mProblem = QStringLiteral("%1: %2").arg(mPath, SystemError());
    if (bound)
        ::unlink(path.constData());
    if (descriptor >= 0)
        ::close(descriptor);
    return -1;
}

bool SessionSocket::PeerIsThisUser(qintptr descriptor)
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    // A failed query counts as another user.
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}
