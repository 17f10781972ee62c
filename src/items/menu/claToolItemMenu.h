#pragma once

#include "items/menu/claItemMenu.h"
#include "pages/claToolPageItem.h"
#include "services/Pictures.h"

// The palette tool that drags a navigation menu onto a page area.
class claToolItemMenu : public claToolPageItem<claItemMenu>
{
public:
    static constexpr int32_t DragWidth = 200;
    static constexpr int32_t DragHeight = 360;

    claToolItemMenu()
        : claToolPageItem(QStringLiteral("Menu"), QStringLiteral("MenuToolMenu"), &picToolIconMenu, DragWidth, DragHeight)
    {
    }
};
