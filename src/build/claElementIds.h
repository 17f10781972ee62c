#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The ids of the elements of one built page: those users give their items and those the build
// gives menu entries and form fields itself. An id must be a valid XHTML id and unique on its
// page, so links and scripts reach the element they name. An item's id that a menu entry or a
// form field of the same page also has is refused whichever comes first on the page; an id of
// the menus' form is free where no menu makes it.
class claElementIds
{
public:
    // The news-feed anchors' ids: this prefix and a number.
    static inline const QString FeedAnchorPrefix = QStringLiteral("feed_entry_");

    // A letter first, then letters, digits, "-", "_", ":" or ".".
    static bool IsValid(const QString& id);
    // The form of the ids menus give their entries: "m" or "m<k>x" followed by numbers joined by "_".
    static bool IsMenuForm(const QString& id);
    // What a user may type: no id, or a valid one that is no news-feed anchor's and not in taken.
    static bool IsAcceptable(const QString& id, const QStringList& taken);

    // Reserves a name for the build that is no element id (a menu's id prefix): false when it
    // is reserved already.
    bool Reserve(const QString& name);
    // The id of a menu entry.
    void ClaimForMenu(const QString& id);
    // The id of a form field made from id: id, or id + "-2", "-3" … when another field has it.
    QString ClaimForField(const QString& id);
    // An item's own id: false when the page cannot have it, and Messages says why.
    bool ClaimForItem(const QString& id);
    // The build errors of the items' ids that were refused or that a menu entry or form field
    // took after them, naming page.
    QStringList Messages(const QString& page) const;

private:
    enum class Holder { Item, Menu, Field };

    void Refuse(const QString& id, const char* messageKey);

    QHash<QString, Holder> Holders;
    QSet<QString> Reserved;
    // The refused ids with the key of their message.
    QList<std::pair<QString, const char*>> Refused;
};
