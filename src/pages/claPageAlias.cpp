/*
 * Turns a path into a newline-separated reference and back; Make and Resolve must agree on the
 * order, absolute line first.
 */
#include "pages/claPageAlias.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QChar Separator = QLatin1Char('\n');

// An alias stands for a file or a whole folder.
bool IsFile(const QString& path)
{
    return !path.isEmpty() && (QFileInfo(path).isFile() || QFileInfo(path).isDir());
}

}

QString claPageAlias::Make(const QString& filePath, const QString& projectFile)
{
    const QString absolute = QFileInfo(filePath).absoluteFilePath();
    if (projectFile.isEmpty())
        return absolute;
    // For /a/site/p.txt and the project /a/w/x.prj the second line is ../site/p.txt.
    return absolute + Separator + QFileInfo(projectFile).absoluteDir().relativeFilePath(absolute);
}

QString claPageAlias::Resolve(const QString& reference, const QString& projectFile)
{
    const QString absolute = reference.section(Separator, 0, 0);
    if (IsFile(absolute))
        return QFileInfo(absolute).absoluteFilePath();
    // A reference made without a project file has no second line, so only its absolute path can
    // match.
    const QString relative = reference.section(Separator, 1, 1);
    if (relative.isEmpty() || projectFile.isEmpty())
        return {};
    const QString candidate = QFileInfo(projectFile).absoluteDir().absoluteFilePath(relative);
    return IsFile(candidate) ? QFileInfo(candidate).absoluteFilePath() : QString();
}
