/*
 * Decides whether a build may replace a folder, and finds unused names inside the temporary
 * folder. Check asks IsRefused first, so a protected folder is not offered for replacement.
 */
#include "build/claBuildTarget.h"

#include "services/App.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>

namespace {

// The path with links resolved, so neither a link nor ".." hides what it stands for.
QString Real(const QString& path)
{
    // The canonical path is empty for an item that does not exist; its cleaned absolute path
    // stands in.
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : real;
}

bool Holds(const QString& folder, const QString& item)
{
    if (item.isEmpty())
        return false;
    const QString inner = Real(item);
    // The added slash keeps /data/site from holding /data/site2. The root already ends in one.
    return inner == folder || inner.startsWith(folder == QLatin1String("/") ? folder : folder + QLatin1Char('/'));
}

}

bool claBuildTarget::IsRefused(const QString& target, const QString& projectFile)
{
    if (target.isEmpty())
        return true;
    if (!QFileInfo::exists(target))
        return false;
    const QString folder = Real(target);
    return folder == QDir::rootPath() || Holds(folder, QDir::homePath()) || Holds(folder, projectFile)
        || Holds(folder, App::TempFolder());
}

claBuildTarget::Found claBuildTarget::Check(const QString& target, const QString& projectFile)
{
    if (IsRefused(target, projectFile))
        return Found::Refused;
    // exists() follows links, so a link that leads nowhere is caught by isSymLink.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return Found::AskToReplace;
    return Found::Ready;
}

QString claBuildTarget::NewTemporaryFolder(const QString& prefix, int digits)
{
    // With 4 digits the limit is 10000, and a drawn 42 becomes "0042". The folder is only named
    // here, not made.
    const auto limit = static_cast<quint32>(std::pow(10, digits));
    QString folder;
    do {
        folder = App::TempFolder() + QLatin1Char('/') + prefix
            + QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(limit), digits, 10, QLatin1Char('0'));
    } while (QFileInfo::exists(folder));
    return folder;
}
