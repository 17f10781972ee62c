/*
 * Works out the program's folders afresh on each call, while the settings object and temporary
 * folder are function statics, built once and then shared.
 */
#include "app/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

claPreferences& App::Preferences()
{
    static claPreferences preferences;
    return preferences;
}

QString App::DataFolder()
{
    const QString overridden = qEnvironmentVariable("PAVLUNE_DATA");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    // Needs a live QCoreApplication; an override returns before this point.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/pavlune/Data");
    if (QFileInfo(installed).isDir())
        return QDir(installed).absolutePath();
    return QStringLiteral(PAVLUNE_SOURCE_DATA);
}

QString App::LanguageFolder()
{
    return DataFolder() + QStringLiteral("/Multilingual");
}

QString App::TempFolder()
{
    // Qt replaces the X's with random characters, so simultaneous runs get separate folders.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/pavlune-XXXXXX"));
    return folder.path();
}

QString App::DesignsFolder()
{
    // This path includes the application's organization and name, so set those before calling.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Designs");
    QDir().mkpath(folder);
    return folder;
}
