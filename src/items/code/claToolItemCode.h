#pragma once

#include "items/code/claItemCode.h"
#include "pages/claToolPageItem.h"
#include "services/Pictures.h"

// The palette tool that drags an HTML code item onto a page area.
class claToolItemCode : public claToolPageItem<claItemCode>
{
public:
    static constexpr int32_t DragWidth = 200;
    static constexpr int32_t DragHeight = 200;

    claToolItemCode()
        : claToolPageItem(QStringLiteral("Code"), QStringLiteral("CodeToolCode"), &picToolIconCode, DragWidth, DragHeight)
    {
    }
};
