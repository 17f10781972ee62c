/*
 * Builds the CSS declarations that form elements join into their style classes.
 */
#include "items/form/claFormExportRules.h"

#include "model/EndOfLine.h"

namespace claFormExportRules {

QString Width(int32_t width)
{
    // The 4 is Field's 1px padding and 1px border on two sides: 200 gives 196px, and 196 + 2 + 2
    // is 200.
    return QStringLiteral("width: %1px;").arg(width - 4) + EndOfLine();
}

QString Height(int32_t height)
{
    return QStringLiteral("height: %1px;").arg(height - 4) + EndOfLine();
}

QString Margin(int32_t margin)
{
    return QStringLiteral("margin:0px 0px %1px 0px;").arg(margin) + EndOfLine();
}

QString Field(int32_t margin)
{
    return QStringLiteral("font-size:12px;") + EndOfLine() + Margin(margin) + QStringLiteral("padding:1px;") + EndOfLine()
        + QStringLiteral("border:1px solid #999999;") + EndOfLine();
}

QString Block(int32_t margin)
{
    return Margin(margin) + QStringLiteral("padding:0px;") + EndOfLine();
}

}
