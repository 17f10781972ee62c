#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QThread>

// How many descriptors of this process are open on files in folder that no longer have a name.
inline int OpenOnReplacedFiles(const QString& folder)
{
    int open = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& entry : descriptors.entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(entry));
        open += target.startsWith(folder + QLatin1Char('/')) && target.endsWith(QLatin1String(" (deleted)"));
    }
    return open;
}

// The threads that let go of replaced files are done within a few seconds, however busy the machine;
// kept: how many are meant to stay open.
inline bool ReplacedFilesLetGo(const QString& folder, int kept = 0)
{
    QDeadlineTimer deadline(10000);
    while (OpenOnReplacedFiles(folder) > kept && !deadline.hasExpired())
        QThread::msleep(5);
    return OpenOnReplacedFiles(folder) == kept;
}
