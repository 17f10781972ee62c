#include "platform/SaveFileCommit.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

// A write that stops part way (a full disk) leaves Qt without a reason of its own; the system's
// error of the failed call then names it.
QString Reason(const QSaveFile& file, int cause)
{
    if (cause != 0)
        return QString::fromLocal8Bit(std::strerror(cause));
    const QString reason = file.errorString();
    return reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}

}

QString CommitSaveFile(QSaveFile& file)
{
    if (!file.isOpen())
        return Reason(file, 0);
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = Reason(file, errno);
        file.cancelWriting();
        // Without commit() the temporary file is removed when file goes.
        return reason;
    }
    errno = 0;
    if (file.commit())
        return QString();
    return Reason(file, errno);
}
