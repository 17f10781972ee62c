/*
 * Puts the menu script from the program's resources into the site's support folder and links it
 * from a page's head, with an address worked out from that page's output file.
 */
#include "items/menu/claMenuScript.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claTextFile.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"

#include <QFile>

void claMenuScript::Link(claHtmlFile& file, claCreateWebsite& website)
{
    const QString script = website.GetSupportFolder() + QLatin1Char('/') + ScriptName;
    // The text is passed as a function, so this line itself doesn't read the resource.
    website.WriteTextOnce(script, [] { return ScriptText(); });
    file.WriteHeaderLineOnce(HeadLine(website.GetAddressToFile(Checked(file.File).OutputFile, script)));
}

QString claMenuScript::ScriptText()
{
    QFile resource(QStringLiteral(":/templates/") + ScriptName);
    // Throws rather than returning an empty text, so a missing template can't end up as an empty
    // script in the site.
    if (!resource.open(QIODevice::ReadOnly))
        throw NilObjectException("the menu script template is missing");
    QString text = QString::fromUtf8(resource.readAll());
    text.replace(QStringLiteral("\r\n"), EndOfLine());
    return text.replace(QLatin1Char('\n'), EndOfLine());
}

QString claMenuScript::HeadLine(const QString& path)
{
    return QStringLiteral("<script type=\"text/javascript\" src=\"") + path + QStringLiteral("\"></script>");
}
