/*
 * Turns doubles and the start of typed text into int32_t; what LeadingNumber's pattern matches
 * goes through DoubleToInt32, so huge typed numbers saturate too.
 */
#include "platform/NumberUtils.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <limits>

int32_t DoubleToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t LeadingNumber(const QString& text)
{
    // "12.7px" matches as "12.7" and gives 12; "1e99" ends at 2147483647.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? DoubleToInt32(match.captured(0).trimmed().toDouble()) : 0;
}
