#pragma once

#include "platform/OneBasedList.h"

#include <QHash>
#include <QList>
#include <QString>

class QObject;

// The translation table: every user-visible text is fetched by key from the language
// the user chose. A key missing from the table yields "", never the key.
class Multilingual
{
public:
    // One row of the menu localisation: the menu item's name and its translation key.
    struct MenuCaption
    {
        QString Item;
        QString Key;
    };

    // The text of the first entry whose key equals key (letter case ignored), with the first
    // "<!%PLACEHOLDER#n%!>" of each n filled by pn in order 1 to 4, and every "\n" (backslash, n)
    // turned into the program's line end, a single CR (widgets convert it to LF when they show it).
    static QString GetString(const QString& key, const QString& p1 = QString(), const QString& p2 = QString(),
                             const QString& p3 = QString(), const QString& p4 = QString());
    // Replaces the whole table with the entries of a "strings.txt" file.
    // Throws LoadError when the file cannot be read; the table is then empty.
    static void LoadLanguageFile(const QString& filePath);
    // Lets the user pick one of the language folders inside folder (the language chooser);
    // answers its "strings.txt", or "" when the user cancels. The chooser window defines it.
    static QString ChooseLanguage(const QString& folder);

    // The menu items and their keys, in the order the captions are set.
    static const QList<MenuCaption>& MenuCaptions();
    // The translated caption of a menu item by its name; "" for an item the table does not list.
    static QString MenuItemCaption(const QString& item);
    // Sets the captions of the menu items below root: a QAction whose object name is an item
    // gets the text, a QMenu whose object name is an item gets the title.
    static void LocalizeMenu(QObject* root);

    // The table itself, parallel 1-based lists of keys and texts in the order of the file.
    static const OneBasedList<QString>& StringName();
    static const OneBasedList<QString>& StringValue();

private:
    static void ParseLine(const QString& line, bool& inComment);
    static void AddEntry(const QString& key, const QString& value);
    static void Clear();

    static OneBasedList<QString> sStringName;
    static OneBasedList<QString> sStringValue;
    // Case-folded key to the index of its first entry, so lookups keep the first-entry rule.
    static QHash<QString, int> sFirstIndex;
};
