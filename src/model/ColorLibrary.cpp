#include "model/ColorLibrary.h"

namespace {

// A group of up to two characters read as hexadecimal; a missing group is 0, and a
// non-hexadecimal character counts as 0 so any typed text yields a component from 0 to 255.
int ComponentOf(const QString& digits)
{
    int value = 0;
    for (const QChar c : digits) {
        const int digit = c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f')
                              ? QString(c).toInt(nullptr, 16)
                              : 0;
        value = value * 16 + digit;
    }
    return value;
}

}

QString ColorLibrary::GetCodeOfColor(const QColor& color)
{
    const QRgb rgb = color.rgb();
    return QStringLiteral("%1%2%3")
        .arg(qRed(rgb), 2, 16, QLatin1Char('0'))
        .arg(qGreen(rgb), 2, 16, QLatin1Char('0'))
        .arg(qBlue(rgb), 2, 16, QLatin1Char('0'))
        .toLower();
}

QColor ColorLibrary::GetColorOfCode(const QString& code)
{
    const QString digits = code.startsWith(u'#') ? code.mid(1) : code;
    return QColor(ComponentOf(digits.mid(0, 2)), ComponentOf(digits.mid(2, 2)), ComponentOf(digits.mid(4, 2)));
}
