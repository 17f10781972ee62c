#pragma once

#include "items/gallery/claItemGallery.h"
#include "pages/claToolPageItem.h"
#include "services/Pictures.h"

// The palette tool that drags a picture gallery onto a page area.
class claToolItemGallery : public claToolPageItem<claItemGallery>
{
public:
    static constexpr int32_t DragWidth = 380;
    static constexpr int32_t DragHeight = 250;

    claToolItemGallery()
        : claToolPageItem(QStringLiteral("Gallery"), QStringLiteral("GalleryToolGallery"), &picToolIconGallery, DragWidth, DragHeight)
    {
    }
};
