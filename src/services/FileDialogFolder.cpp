/*
 * Chooses the folder a file dialog opens in by trying candidates from the most specific to the
 * most general. Remember supplies one of them, kept in memory for this run only.
 */
#include "services/FileDialogFolder.h"

#include "services/App.h"
#include "services/claPreferences.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString& LastChosen()
{
    static QString folder;
    return folder;
}

QString FolderOf(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString FileDialogFolder::For(const QString& documentFile)
{
    const OneBasedList<QString>& recent = App::Preferences().RecentFiles;
    // The list counts from 1, and an empty one is tested first because it has no entry 1.
    const QString candidates[] = {FolderOf(documentFile), LastChosen(), recent.IsEmpty() ? QString() : FolderOf(recent(1))};
    for (const QString& candidate : candidates)
        if (IsFolder(candidate))
            return candidate;
    return QDir::homePath();
}

void FileDialogFolder::Remember(const QString& chosenPath)
{
    if (!chosenPath.isEmpty())
        LastChosen() = FolderOf(chosenPath);
}
