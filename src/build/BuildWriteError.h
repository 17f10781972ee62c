#pragma once

#include "platform/WriteError.h"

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

    // Why file failed: a write cut short by a full disk leaves Qt without an error text.
    static QString ReasonOf(const QFileDevice& file)
    {
        const QString reason = file.errorString();
        return reason.isEmpty() || reason == QLatin1String("Unknown error")
            ? QStringLiteral("Not every byte could be written; the disk may be full.")
            : reason;
    }

    const QString File;
    const QString Reason;
};
