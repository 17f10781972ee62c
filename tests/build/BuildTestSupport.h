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

// The XHTML 1.0 Transitional DTD of Debian's w3c-sgml-lib.
inline const char* const kXhtmlDtd = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-transitional.dtd";

// xmllint's complaints about a file: validated against the XHTML 1.0 Transitional DTD, or,
// without validate, only parsed as XML. Empty when all is well; a validator that cannot run
// is a complaint too, so a missing xmllint never passes for valid pages.
inline std::string XmlLint(const QString& file, bool validate)
{
    QStringList arguments{QStringLiteral("--noout"), QStringLiteral("--nonet")};
    if (validate)
        arguments << QStringLiteral("--dtdvalid") << QString::fromLatin1(kXhtmlDtd);
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(QStringLiteral("xmllint"), arguments << file);
    if (!xmllint.waitForFinished(30000) || xmllint.exitStatus() != QProcess::NormalExit)
        return "xmllint did not run on " + file.toStdString() + ": " + xmllint.errorString().toStdString();
    return xmllint.exitCode() == 0 ? std::string() : file.toStdString() + ": " + xmllint.readAll().toStdString();
}

#include "app/App.h"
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
