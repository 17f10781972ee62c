#pragma once

#include "items/picture/claItemPicture.h"
#include "pages/claToolPageItem.h"
#include "services/Pictures.h"

// The palette tool that drags a picture item onto a page area.
class claToolItemPicture : public claToolPageItem<claItemPicture>
{
public:
    static constexpr int32_t DragWidth = 200;
    static constexpr int32_t DragHeight = 200;

    claToolItemPicture()
        : claToolPageItem(QStringLiteral("Picture"), QStringLiteral("PictureToolPicture"), &picToolIconPicture, DragWidth, DragHeight)
    {
    }
};
