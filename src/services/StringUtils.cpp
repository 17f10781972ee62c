/*
 * Reverses and searches text by code point, so a surrogate pair counts as one character, and
 * escapes text for menus.
 */
#include "services/StringUtils.h"

#include <QList>
#include <algorithm>

namespace {

int CharacterCount(const QString& s)
{
    return static_cast<int>(s.toUcs4().size());
}

}

QString StringUtils::Reverse(const QString& s)
{
    QList<uint> characters = s.toUcs4();
    std::reverse(characters.begin(), characters.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), characters.size());
}

int StringUtils::InStrReverse(int start, const QString& s, const QString& find)
{
    const int length = CharacterCount(s);
    if (start == -1)
        start = length;
    if (start < 1 || find.isEmpty())
        return 0;
    start = std::min(start, length);
    const QList<uint> reversedS = Reverse(s).toCaseFolded().toUcs4();
    const QList<uint> reversedFind = Reverse(find).toCaseFolded().toUcs4();
    // A match may not reach past start, so the first length - start reversed characters are
    // skipped.
    const auto from = reversedS.begin() + (length - start);
    const auto hit = std::search(from, reversedS.end(), reversedFind.begin(), reversedFind.end());
    if (hit == reversedS.end())
        return 0;
    const int k = static_cast<int>(hit - reversedS.begin()) + 1;
    // Searching "abcabc" for "bc" from the end gives k = 1 and 6 - 1 - 2 + 2 = 5, counted from 1.
    return length - k - static_cast<int>(reversedFind.size()) + 2;
}

QString StringUtils::MenuEntryText(const QString& s)
{
    QString escaped = s;
    // Qt shows "&&" as one ampersand; a single one would mark a shortcut key.
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
