#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The ids users give the elements of a built page. An id must be a valid XHTML id, unique on
// its page and none of the ids the build makes itself (news-feed anchors, menu entries), so links
// and scripts reach the element they name.
class claElementIds
{
public:
    // The news-feed anchors' ids: this prefix and a number.
    static inline const QString FeedAnchorPrefix = QStringLiteral("feed_entry_");

    // A letter first, then letters, digits, "-", "_", ":" or ".".
    static bool IsValid(const QString& id);
    // The form of the ids the build gives elements itself.
    static bool IsGenerated(const QString& id);
    // What a user may type: no id, or a valid one that is not generated and not in taken.
    static bool IsAcceptable(const QString& id, const QStringList& taken);
    // Reserves id for one element of the page: false when it is no valid id or reserved already.
    bool Claim(const QString& id);

private:
    QSet<QString> Claimed;
};
