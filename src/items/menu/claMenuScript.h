#pragma once

#include <QString>

class claCreateWebsite;
class claHtmlFile;

// The site's dropdown menu script "menu.js" in the support folder: showMenu, hideMenu,
// leaveMenu and countFields, which the entries of dropdown menus call from their handlers.
class claMenuScript
{
public:
    static inline const QString ScriptName = QStringLiteral("menu.js");

    // Writes the script once per build and links it from the page's head once per page.
    static void Link(claHtmlFile& file, claCreateWebsite& website);
    // The script, its lines ending in the model's line end and no line end after the last.
    static QString ScriptText();
    // The head line that loads the script from path.
    static QString HeadLine(const QString& path);
};
