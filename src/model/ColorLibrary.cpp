#include "model/ColorLibrary.h"

#include <QRegularExpression>

namespace {

// A group of up to two characters read as a hexadecimal number from its leading digits:
// reading stops at the first character that is no digit, so "g1" is 0 and "1g" is 1.
int ComponentOf(const QString& digits)
{
    int value = 0;
    for (const QChar c : digits) {
        bool ok = false;
        const int digit = QString(c).toInt(&ok, 16);
        if (!ok)
            break;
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

std::optional<QColor> ColorLibrary::ColorOfTypedCode(const QString& typed)
{
    static const QRegularExpression code(QStringLiteral("^#?([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    const QRegularExpressionMatch match = code.match(typed.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    if (digits.size() == 3)
        digits = QString(2, digits[0]) + QString(2, digits[1]) + QString(2, digits[2]);
    return GetColorOfCode(digits);
}
