#pragma once

#include <QString>
#include <cstdint>

class claCreateWebsite;
class claHtmlFile;

// Writes a browser player's object and embed markup into a page, one element a line. Every
// attribute and param value goes through the build's HTML escaper, so a value can never leave
// its quotes.
class claPlayerMarkup
{
public:
    claPlayerMarkup(claHtmlFile& file, claCreateWebsite& website);

    // " name=\"value\"" with the value escaped.
    QString Attribute(const QString& name, const QString& value) const;
    QString Attribute(const QString& name, int32_t value) const;
    // The src, width and height attributes that every embed line starts with.
    QString SizedSource(const QString& src, int32_t width, int32_t height) const;
    // An embed line of a player that names its type and plug-in page, then the settings.
    void WritePluginEmbed(const QString& src, int32_t width, int32_t height, const QString& type,
                          const QString& pluginsPage);
    // A param element with the value escaped, without its line end.
    QString Param(const QString& name, const QString& value) const;
    // "true" or "false", as every player spells its switches.
    static QString Boolean(bool value);

    void WriteObject(const QString& attributes);
    void WriteParam(const QString& name, const QString& value);
    // A param whose setting the embed repeats: written, and its attribute added to Settings.
    void WriteSetting(const QString& name, const QString& value);
    void WriteEmbed(const QString& attributes);
    void WriteClose();

    // The attributes of the settings written so far, for the end of the embed element.
    QString Settings;

private:
    claHtmlFile& File;
    claCreateWebsite& Website;
};
