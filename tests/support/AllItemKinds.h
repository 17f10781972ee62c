#pragma once

#include "items/code/claItemCode.h"
#include "items/counter/claItemCounter.h"
#include "items/form/claItemForm.h"
#include "items/frame/claItemFrame.h"
#include "items/gallery/claItemGallery.h"
#include "items/media/claItemMedia.h"
#include "items/menu/claItemMenu.h"
#include "items/picture/claItemPicture.h"
#include "items/shape/claItemShape.h"
#include "items/text/claItemText.h"
#include "pages/claItemKinds.h"

// Every item kind of the program registered, as the program registers them at its start, while
// it lives: a file is read as the program reads it, with no tag left to the placeholder that the
// program knows.
class AllItemKinds
{
public:
    AllItemKinds()
    {
        claItemKinds::Register<claItemText>(QStringLiteral("Text"));
        claItemKinds::Register<claItemShape>(QStringLiteral("Shape"));
        claItemKinds::Register<claItemPicture>(QStringLiteral("Picture"));
        claItemKinds::Register<claItemFrame>(QStringLiteral("Frame"));
        claItemKinds::Register<claItemCode>(QStringLiteral("Code"));
        claItemKinds::Register<claItemCounter>(QStringLiteral("Counter"));
        claItemKinds::Register<claItemMenu>(QStringLiteral("Menu"));
        claItemKinds::Register<claItemGallery>(QStringLiteral("Gallery"));
        claItemKinds::Register<claItemMedia>(QStringLiteral("Media"));
        claItemKinds::Register<claItemForm>(QStringLiteral("Form"));
    }
    ~AllItemKinds()
    {
        for (const QString& tag : claItemKinds::PaletteOrder())
            claItemKinds::Unregister(tag);
    }
    AllItemKinds(const AllItemKinds&) = delete;
    AllItemKinds& operator=(const AllItemKinds&) = delete;
};
