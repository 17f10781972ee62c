/*
 * Opens first and checks the type on the descriptor itself, so the name cannot change its meaning
 * between check and use.
 */
#include "platform/RegularFile.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

int OpenRegularFile(const QString& path)
{
#ifdef Q_OS_UNIX
    // Without O_NONBLOCK, a pipe nobody writes to would hold up the open.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status;
    if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
#else
    Q_UNUSED(path);
    return -1;
#endif
}
