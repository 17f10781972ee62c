/*
 * Puts the counter script into the site's support folder, filling a salt into a bundled template.
 */
#include "items/counter/claCounterScript.h"

#include "build/claCreateWebsite.h"
#include "build/claSavedFolderAccess.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"

#include <QFile>

QString claCounterScript::Install(claCreateWebsite& website)
{
    claSavedFolderAccess::Install(website);
    const QString script = website.GetSupportFolder() + QLatin1Char('/') + ScriptName;
    // Passed as a function, so template and salt are fetched only when WriteTextOnce asks for the
    // text.
    website.WriteTextOnce(script, [&] { return ScriptText(claSavedFolderAccess::Salt(website, ScriptName)); });
    return script;
}

QString claCounterScript::ScriptText(const QString& salt)
{
    QFile resource(QStringLiteral(":/templates/") + ScriptName);
    if (!resource.open(QIODevice::ReadOnly))
        throw NilObjectException("the counter script template is missing");
    QString text = QString::fromUtf8(resource.readAll());
    // Pairs go first; otherwise their CR would stay behind and end the line twice.
    text.replace(QStringLiteral("\r\n"), EndOfLine());
    text.replace(QLatin1Char('\n'), EndOfLine());
    return text.replace(SaltMark, salt);
}
