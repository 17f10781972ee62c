#include "build/claElementIds.h"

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
    return id.startsWith(FeedAnchorPrefix);
}

bool claElementIds::IsAcceptable(const QString& id, const QStringList& taken)
{
    return id.isEmpty() || (IsValid(id) && !IsGenerated(id) && !taken.contains(id));
}

bool claElementIds::Claim(const QString& id)
{
    if (!IsValid(id) || IsGenerated(id) || Claimed.contains(id))
        return false;
    Claimed.insert(id);
    return true;
}
