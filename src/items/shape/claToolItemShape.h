#pragma once

#include "items/shape/claItemShape.h"
#include "pages/claToolPageItem.h"
#include "services/Pictures.h"

// The palette tool that drags a shape item onto a page area.
class claToolItemShape : public claToolPageItem<claItemShape>
{
public:
    static constexpr int32_t DragWidth = 200;
    static constexpr int32_t DragHeight = 200;

    claToolItemShape()
        : claToolPageItem(QStringLiteral("Shape"), QStringLiteral("ShapeToolShape"), &picToolIconShape, DragWidth, DragHeight)
    {
    }
};
