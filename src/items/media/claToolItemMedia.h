#pragma once

#include "items/media/claItemMedia.h"
#include "pages/claToolPageItem.h"
#include "services/Pictures.h"

// The palette tool that drags a media item onto a page area.
class claToolItemMedia : public claToolPageItem<claItemMedia>
{
public:
    static constexpr int32_t DragWidth = 250;
    static constexpr int32_t DragHeight = 170;

    claToolItemMedia()
        : claToolPageItem(QStringLiteral("Media"), QStringLiteral("MediaToolMedia"), &picToolIconMedia, DragWidth, DragHeight)
    {
    }
};
