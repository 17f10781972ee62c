/*
 * Converts plain text and colours to and from the form they take in the styled text string. Text
 * loses its bars and backslashes, values their tildes too, and each Unescape method reverses its
 * Escape partner.
 */
#include "model/claStyledTextMarkup.h"

#include "platform/TextToInt32.h"

#include <QColor>
#include <algorithm>

namespace {

// No escape holds a bar, backslash or tilde itself, so the replacements can run one after another
// without touching each other's output.
const QString EscapedBar = QStringLiteral("<$%special-i%$>");
const QString EscapedBackslash = QStringLiteral("<$%special-/%$>");
const QString EscapedTilde = QStringLiteral("<$%special-t%$>");

}

QString claStyledTextMarkup::EscapeText(QString text)
{
    return text.replace(TokenEnd, EscapedBar).replace(RunEnd, EscapedBackslash);
}

QString claStyledTextMarkup::UnescapeText(QString text)
{
    return text.replace(EscapedBar, TokenEnd).replace(EscapedBackslash, RunEnd);
}

bool claStyledTextMarkup::HoldsEscape(const QString& text)
{
    // Both escapes start alike, and most texts hold not even their first character.
    return text.contains(EscapedBar.front()) && (text.contains(EscapedBar) || text.contains(EscapedBackslash));
}

QString claStyledTextMarkup::EscapeValue(const QString& value)
{
    return EscapeText(value).replace(FieldSeparator, EscapedTilde);
}

QString claStyledTextMarkup::UnescapeValue(const QString& value)
{
    return UnescapeText(value).replace(EscapedTilde, FieldSeparator);
}

QString claStyledTextMarkup::ColorDigits(const QColor& color)
{
    // Zero padding gives ColorOfDigits fixed positions to cut at: 255, 8, 0 becomes "255008000".
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 3, 10, QLatin1Char('0'))
        .arg(color.green(), 3, 10, QLatin1Char('0'))
        .arg(color.blue(), 3, 10, QLatin1Char('0'));
}

QColor claStyledTextMarkup::ColorOfDigits(const QString& digits)
{
    // Clamped to keep QColor's arguments in range: 300 becomes 255.
    const auto component = [&](int from) { return std::clamp(TextToInt32(digits.mid(from, 3)), 0, 255); };
    return QColor(component(0), component(3), component(6));
}
