#pragma once

#include "items/frame/claItemFrame.h"
#include "pages/claToolPageItem.h"
#include "services/Pictures.h"

// The palette tool that drags a frame item onto a page area.
class claToolItemFrame : public claToolPageItem<claItemFrame>
{
public:
    static constexpr int32_t DragWidth = 200;
    static constexpr int32_t DragHeight = 200;

    claToolItemFrame()
        : claToolPageItem(QStringLiteral("Frame"), QStringLiteral("FrameToolFrame"), &picToolIconFrame, DragWidth, DragHeight)
    {
    }
};
