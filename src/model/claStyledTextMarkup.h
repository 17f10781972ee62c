#pragma once

#include <QChar>
#include <QString>

class QColor;

// The characters and escapes of the styled text string: runs end with a backslash, tokens with a
// bar, a token's fields are split by a tilde. Both the text engine and the old-format import
// write it.
class claStyledTextMarkup
{
public:
    static constexpr QChar RunEnd = u'\\';
    static constexpr QChar TokenEnd = u'|';
    static constexpr QChar FieldSeparator = u'~';

    // A run's text may hold neither a bar nor a backslash.
    static QString EscapeText(QString text);
    static QString UnescapeText(QString text);
    // Whether UnescapeText changes text: it holds what reads back as a bar or a backslash.
    static bool HoldsEscape(const QString& text);
    // Font and link values may hold a tilde as well, which would cut them when read.
    static QString EscapeValue(const QString& value);
    static QString UnescapeValue(const QString& value);
    // Red, green and blue as three decimal digits each.
    static QString ColorDigits(const QColor& color);
    static QColor ColorOfDigits(const QString& digits);
};
