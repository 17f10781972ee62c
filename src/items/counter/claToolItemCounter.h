#pragma once

#include "items/counter/claItemCounter.h"
#include "pages/claToolPageItem.h"
#include "services/Pictures.h"

// The palette tool that drags a visitor counter onto a page area.
class claToolItemCounter : public claToolPageItem<claItemCounter>
{
public:
    static constexpr int32_t DragWidth = 81;
    static constexpr int32_t DragHeight = 27;

    claToolItemCounter()
        : claToolPageItem(QStringLiteral("Counter"), QStringLiteral("CounterToolCounter"), &picToolIconCounter, DragWidth, DragHeight)
    {
    }
};
