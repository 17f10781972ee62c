#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The ids of the elements of one built page: those users give their items and those the build
// gives menu entries and form fields itself. An id must be a valid XHTML id and unique on its
// page, so links and scripts reach the element they name. The page's menus claim their entries'
// ids before any item claims its own, so an item's id that a menu entry or a form field of the
// same page also has is refused whichever comes first on the page; an id of the menus' form is
// free where no menu makes it.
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

    // The ids of the page's next dropdown menu: its prefix followed by each of entries ("1", "3_1" …).
    // The page's first menu has the prefix "m", its k-th "m" k "x", so no two menus share an id.
    void ClaimForMenu(const QStringList& entries);
    // The prefix of the page's next dropdown menu as it is written; the menus are written in the
    // order in which they claimed their ids.
    QString NextWrittenMenuPrefix();
    // The id of a form field made from id: id, or id + "-2", "-3" … when another field has it.
    QString ClaimForField(const QString& id);
    // An item's own id: false when the page cannot have it, and Messages says why.
    bool ClaimForItem(const QString& id);
    // The build errors of the items' ids that were refused or that a form field took after them,
    // naming page.
    QStringList Messages(const QString& page) const;

private:
    enum class Holder { Item, Menu, Field };

    void Refuse(const QString& id, const char* messageKey);
    static QString MenuPrefix(int32_t menu);

    QHash<QString, Holder> Holders;
    int32_t ClaimedMenus = 0;
    int32_t WrittenMenus = 0;
    // The refused ids with the key of their message.
    QList<std::pair<QString, const char*>> Refused;
};
