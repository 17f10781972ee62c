#include "platform/SaveFileCommit.h"

#include <QSaveFile>

namespace {

QString Reason(const QSaveFile& file)
{
    const QString reason = file.errorString();
    return reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}

}

QString CommitSaveFile(QSaveFile& file)
{
    if (!file.isOpen())
        return Reason(file);
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = Reason(file);
        file.cancelWriting();
        // Without commit() the temporary file is removed when file goes.
        return reason;
    }
    return file.commit() ? QString() : Reason(file);
}
