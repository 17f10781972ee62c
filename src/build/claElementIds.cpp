#include "build/claElementIds.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsIdCharacter(QChar c)
{
    return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

}

bool claElementIds::IsValid(const QString& id)
{
    return !id.isEmpty() && IsAsciiLetter(id.front()) && std::all_of(id.begin(), id.end(), IsIdCharacter);
}

bool claElementIds::IsGenerated(const QString& id)
{
    // Navigation menus name their entries "m" or "m<k>x" followed by numbers joined by "_", and
    // reserve "m<k>x" for the k-th menu of a page.
    static const QRegularExpression menu(QStringLiteral("^m(\\d+x)?(\\d+(_\\d+)*)?$"));
    return id.startsWith(FeedAnchorPrefix) || (id != QStringLiteral("m") && menu.match(id).hasMatch());
}

bool claElementIds::IsAcceptable(const QString& id, const QStringList& taken)
{
    return id.isEmpty() || (IsValid(id) && !IsGenerated(id) && !taken.contains(id));
}

// The build claims its own menu ids here too; users' ids pass IsAcceptable first.
bool claElementIds::Claim(const QString& id)
{
    if (!IsValid(id) || Claimed.contains(id))
        return false;
    Claimed.insert(id);
    return true;
}
