/*
 * Provides the settings, folders, font list and version texts that the rest of the program asks
 * for. The settings, the temporary folder and the fonts are function-local statics, made on the
 * first call and kept for the run.
 */
#include "services/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

claPreferences& App::Preferences()
{
    static claPreferences preferences;
    return preferences;
}

QString App::DataFolder()
{
    // A folder named here is taken without checking that it exists, whereas the installed one is
    // used only if it is there. A program in /usr/bin looks in /usr/share/pavlune/Data, and the
    // path compiled in is the last resort.
    const QString overridden = qEnvironmentVariable("PAVLUNE_DATA");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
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
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/pavlune-XXXXXX"));
    return folder.path();
}

QString App::DesignsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Designs");
    QDir().mkpath(folder);
    return folder;
}

Dictionary& App::Fonts()
{
    static Dictionary fonts = [] {
        Dictionary installed;
        for (const QString& family : QFontDatabase::families())
            installed.SetValue(family, true);
        return installed;
    }();
    return fonts;
}

QString App::LongVersion()
{
    return QStringLiteral(PAVLUNE_VERSION);
}

QString App::HomePageAddress()
{
    // A reserved example host until the project has a real address.
    return QStringLiteral("https://www.example.org/pavlune/");
}
