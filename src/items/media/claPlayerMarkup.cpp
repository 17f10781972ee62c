/*
 * Builds the lines of an object element with an embed inside and writes each to the page file as
 * soon as it is made. A caller opens with WriteObject, adds params and settings, then writes the
 * embed and ends with WriteClose; nothing here checks that order. WriteSetting also gathers each
 * setting in Settings, which WritePluginEmbed puts at the end of its line, so a setting written
 * later reaches the object but not the embed.
 */
#include "items/media/claPlayerMarkup.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"

claPlayerMarkup::claPlayerMarkup(claHtmlFile& file, claCreateWebsite& website)
    : File(file)
    , Website(website)
{
}

QString claPlayerMarkup::Attribute(const QString& name, const QString& value) const
{
    // The leading space lets results be chained straight behind a tag name or behind each other.
    // The name goes in unescaped.
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + Website.GetHtmlString(value) + QLatin1Char('"');
}

QString claPlayerMarkup::Attribute(const QString& name, int32_t value) const
{
    return Attribute(name, QString::number(value));
}

QString claPlayerMarkup::Param(const QString& name, const QString& value) const
{
    return QStringLiteral("<param name=\"") + name + QStringLiteral("\" value=\"") + Website.GetHtmlString(value)
        + QStringLiteral("\" />");
}

QString claPlayerMarkup::Boolean(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void claPlayerMarkup::WriteObject(const QString& attributes)
{
    File.WriteLine(QStringLiteral("<object") + attributes + QLatin1Char('>'));
}

void claPlayerMarkup::WriteParam(const QString& name, const QString& value)
{
    File.WriteLine(Param(name, value));
}

void claPlayerMarkup::WriteSetting(const QString& name, const QString& value)
{
    WriteParam(name, value);
    Settings += Attribute(name, value);
}

QString claPlayerMarkup::SizedSource(const QString& src, int32_t width, int32_t height) const
{
    return Attribute(QStringLiteral("src"), src) + Attribute(QStringLiteral("width"), width)
        + Attribute(QStringLiteral("height"), height);
}

void claPlayerMarkup::WritePluginEmbed(const QString& src, int32_t width, int32_t height, const QString& type,
                                       const QString& pluginsPage)
{
    WriteEmbed(SizedSource(src, width, height) + Attribute(QStringLiteral("type"), type)
               + Attribute(QStringLiteral("pluginspage"), pluginsPage) + Settings);
}

void claPlayerMarkup::WriteEmbed(const QString& attributes)
{
    // The attributes go in as given, so their values must be escaped already.
    File.WriteLine(QStringLiteral("<embed") + attributes + QStringLiteral("></embed>"));
}

void claPlayerMarkup::WriteClose()
{
    File.WriteLine(QStringLiteral("</object>"));
}
