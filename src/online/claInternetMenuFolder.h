#pragma once

#include <QString>

class QDomNode;
class QMenu;

// The Help menu's internet submenu and its nested folders, filled from the internet menu file
// ("internet_menu.xml" beside the chosen translation file): "a" elements become links,
// "menu" elements nested folders, in document order; everything else is passed over.
class claInternetMenuFolder
{
public:
    // Appends the entries of a "menu" node to folder; any other node adds nothing.
    static void BuildMenu(QMenu& folder, const QDomNode& node);
    // Gives the Help menu's folder its icon and fills it from the internet menu file of the
    // language file's folder; a missing or unreadable file adds nothing. True when it was read.
    static bool Fill(QMenu& folder, const QString& languageFile);
};
