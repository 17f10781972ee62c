#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <ostream>
#include <string>

// The whole content of a file, empty when it cannot be read.
inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#include "services/App.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

// Build error messages come from the translation table.
inline void LoadEnglish()
{
    LoadLanguage();
}

// Puts the program's preferences back to their defaults when a test ends, so a test that
// changes a setting leaves the next one unaffected.
class PreferencesGuard
{
public:
    PreferencesGuard() { Reset(); }
    ~PreferencesGuard() { Reset(); }

private:
    static void Reset()
    {
        const claPreferences defaults{QString()};
        claPreferences& preferences = App::Preferences();
        preferences.CodeFileSuffix = defaults.CodeFileSuffix;
        preferences.CodeFileIndexName = defaults.CodeFileIndexName;
        preferences.CodeFileTextEncoding = defaults.CodeFileTextEncoding;
        preferences.CodeFileStylesheetsInternal = defaults.CodeFileStylesheetsInternal;
        preferences.SupportFolderName = defaults.SupportFolderName;
        preferences.MediaFolderName = defaults.MediaFolderName;
        preferences.InternetExplorer6Fix = defaults.InternetExplorer6Fix;
    }
};
