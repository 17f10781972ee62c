#include "items/counter/claCounterScript.h"

#include "build/claCreateWebsite.h"
#include "build/claTextFile.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// Denies every request on both the old and the new access rules of the web server.
const QStringList kAccessRules = {
    QStringLiteral("<IfModule mod_authz_core.c>"),
    QStringLiteral("Require all denied"),
    QStringLiteral("</IfModule>"),
    QStringLiteral("<IfModule !mod_authz_core.c>"),
    QStringLiteral("Order deny,allow"),
    QStringLiteral("Deny from all"),
    QStringLiteral("</IfModule>"),
};

}

QString claCounterScript::Install(claCreateWebsite& website)
{
    const QString saved = website.GetSavedFolder();
    WriteWhenMissing(saved + QLatin1Char('/') + AccessFileName, kAccessRules.join(EndOfLine()) + EndOfLine());
    const QString script = website.GetSupportFolder() + QLatin1Char('/') + ScriptName;
    WriteWhenMissing(script, ScriptText(NewSalt()));
    return script;
}

QString claCounterScript::ScriptText(const QString& salt)
{
    QFile resource(QStringLiteral(":/templates/") + ScriptName);
    if (!resource.open(QIODevice::ReadOnly))
        throw NilObjectException("the counter script template is missing");
    QString text = QString::fromUtf8(resource.readAll());
    text.replace(QStringLiteral("\r\n"), EndOfLine());
    text.replace(QLatin1Char('\n'), EndOfLine());
    return text.replace(SaltMark, salt);
}

QString claCounterScript::NewSalt()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex());
}

void claCounterScript::WriteWhenMissing(const QString& path, const QString& text)
{
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return;
    claTextFile file(path);
    file.Write(text);
    file.Close();
}
