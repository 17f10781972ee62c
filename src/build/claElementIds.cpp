/*
 * Keeps one table of the ids given out on a page, each with its kind of holder, and checks fields
 * and items against it. Menus are numbered twice, once when they claim and once when they are
 * written, so both passes must take them in the same order. Refusals gather with a message key
 * until Messages turns them into text.
 */
#include "build/claElementIds.h"

#include "services/Multilingual.h"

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

const char* const FieldClash = "BuildErrorElementIdField";

}

bool claElementIds::IsValid(const QString& id)
{
    return !id.isEmpty() && IsAsciiLetter(id.front()) && std::all_of(id.begin(), id.end(), IsIdCharacter);
}

bool claElementIds::IsMenuForm(const QString& id)
{
    // Both groups are optional, so "m3_1", "m2x1" and "m2x" match, and so would a bare "m", which
    // the next line rules out.
    static const QRegularExpression menu(QStringLiteral("^m(\\d+x)?(\\d+(_\\d+)*)?$"));
    return id != QStringLiteral("m") && menu.match(id).hasMatch();
}

bool claElementIds::IsAcceptable(const QString& id, const QStringList& taken)
{
    return id.isEmpty() || (IsValid(id) && !id.startsWith(FeedAnchorPrefix) && !taken.contains(id));
}

void claElementIds::ClaimForMenu(const QStringList& entries)
{
    const QString prefix = MenuPrefix(++ClaimedMenus);
    // insert replaces an earlier holder without recording a clash, so menus must claim before
    // items do.
    for (const QString& entry : entries)
        Holders.insert(prefix + entry, Holder::Menu);
}

QString claElementIds::NextWrittenMenuPrefix()
{
    return MenuPrefix(++WrittenMenus);
}

QString claElementIds::MenuPrefix(int32_t menu)
{
    // Entry ids are the prefix followed by digits and "_", so "x" keeps "m2x1" apart from "m21".
    return menu == 1 ? QStringLiteral("m") : QStringLiteral("m%1x").arg(menu);
}

QString claElementIds::ClaimForField(const QString& id)
{
    QString unique = id;
    for (int n = 2; Holders.contains(unique); ++n) {
        // An item's id that a field would have is as much a clash as the other way round.
        if (Holders.value(unique) == Holder::Item)
            Refuse(unique, FieldClash);
        // Built from id, not from the last try, so suffixes don't pile up: with "name" and
        // "name-2" held, the field gets "name-3".
        unique = id + QStringLiteral("-%1").arg(n);
    }
    Holders.insert(unique, Holder::Field);
    return unique;
}

bool claElementIds::ClaimForItem(const QString& id)
{
    if (!IsAcceptable(id, {})) {
        Refuse(id, "BuildErrorElementId");
        return false;
    }
    const auto held = Holders.constFind(id);
    if (held != Holders.cend()) {
        Refuse(id, *held == Holder::Item ? "BuildErrorElementIdTwice" : *held == Holder::Menu ? "BuildErrorElementIdMenu" : FieldClash);
        return false;
    }
    Holders.insert(id, Holder::Item);
    return true;
}

QStringList claElementIds::Messages(const QString& page) const
{
    QStringList messages;
    for (const auto& [id, key] : Refused)
        messages.append(Multilingual::GetString(QLatin1String(key), id, page));
    // An id refused several times for the same reason is reported once.
    messages.removeDuplicates();
    return messages;
}

void claElementIds::Refuse(const QString& id, const char* messageKey)
{
    Refused.append({id, messageKey});
}
