#pragma once

#include <QString>

// Text functions that count characters (code points), never bytes.
namespace StringUtils {
QString Reverse(const QString& s);
// 1-based position of the last occurrence of find (letter case ignored) that ends at or
// before position start; -1 stands for the whole of s; 0 when there is none.
int InStrReverse(int start, const QString& s, const QString& find);
// A text the user wrote, made fit for a menu or pop-up entry: "&" shows as itself, never as a
// mnemonic marker.
QString MenuEntryText(const QString& s);
}
