#pragma once

#include "items/text/claItemText.h"
#include "pages/claToolPageItem.h"
#include "services/Pictures.h"

// The palette tool that drags a text item onto a page area.
class claToolItemText : public claToolPageItem<claItemText>
{
public:
    static constexpr int32_t DragWidth = 318;
    static constexpr int32_t DragHeight = 170;

    claToolItemText()
        : claToolPageItem(QStringLiteral("Text"), QStringLiteral("TextToolText"), &picToolIconText, DragWidth, DragHeight)
    {
    }
};
