/*
 * Moves a design file into the designs folder under a name that is free there, and tells whether a
 * file already lies in a folder. Install takes its target from NewName, but the rename has the
 * final word on a clash.
 */
#include "files/claDesignInstall.h"

#include "platform/FileStamp.h"
#include "platform/FreeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString claDesignInstall::NewName(const QString& designsFolder, const QString& fileName)
{
    const QDir folder(designsFolder);
    if (!QFileInfo::exists(folder.filePath(fileName)))
        return fileName;
    // Further parts of the name are lost: a taken "a.b.pvd" becomes "a 1.pvd" when that is free.
    return FreeFileName(designsFolder, fileName.section(QLatin1Char('.'), 0, 0), QStringLiteral(".pvd"));
}

QString claDesignInstall::Install(const QString& file, const QString& designsFolder)
{
    const QString target = QDir(designsFolder).filePath(NewName(designsFolder, QFileInfo(file).fileName()));
    // QFile::rename refuses an existing target, so a design that appeared meanwhile is never replaced.
    if (!QDir(designsFolder).exists() || !QFile::rename(file, target))
        return QString();
    return target;
}

bool claDesignInstall::IsInFolder(const QString& file, const QString& folder)
{
    return IsSameFile(QFileInfo(file).absolutePath(), folder);
}
