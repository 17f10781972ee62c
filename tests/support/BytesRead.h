#pragma once

#include <QFile>
#include <QtGlobal>

// The bytes this process has read through system calls so far; -1 where the system cannot tell.
inline qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = io.readLine();
    return line.startsWith("rchar:") ? line.mid(6).trimmed().toLongLong() : -1;
}
