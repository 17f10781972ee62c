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
    // Written digit by digit: every coloured rule of a build asks for one.
    static constexpr char16_t digits[] = u"0123456789abcdef";
    const QRgb rgb = color.rgb() & 0xffffff;
    QString code(6, Qt::Uninitialized);
    QChar* digit = code.data();
    for (int shift = 20; shift >= 0; shift -= 4)
        *digit++ = QChar(digits[(rgb >> shift) & 0xf]);
    return code;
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
