#pragma once

#include "platform/WriteError.h"
#include "platform/WriteFailure.h"
#include "services/Multilingual.h"

#include <QFileDevice>
#include <QString>

// A file of the website build could not be created or written whole (a full disk, a name the
// file system refuses, a link where the file should go).
class BuildWriteError : public WriteError
{
public:
    BuildWriteError(const QString& file, const QString& reason)
        : WriteError(QStringLiteral("cannot write ") + file + QStringLiteral(": ") + reason)
        , File(file)
        , Reason(reason) {}

    // Why file failed, cause being the system's error of the failed call (errno, cleared before
    // it): a write cut short by a full disk leaves Qt without a reason of its own.
    static QString ReasonOf(const QFileDevice& file, int cause)
    {
        return cause == 0 && file.error() == QFileDevice::NoError
            ? Multilingual::GetString(QStringLiteral("WriteErrorShortWrite"))
            : WriteFailureReason(file, cause);
    }

    const QString File;
    const QString Reason;
};
