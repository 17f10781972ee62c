/*
 * Sets the palette tool's size, icon and help text on opening, and fills a drag with a new gallery
 * item.
 */
#include "items/gallery/claToolItemGallery.h"

#include "items/gallery/claItemGallery.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolItemGallery::Event_Open()
{
    // The same 380 by 250 stands in the header as DragWidth and DragHeight; change both together.
    mWidth = 380;
    mHeight = 250;
    if (const ResourceFile::Picture icon = picToolIconGallery())
        Icon = *icon;
    HelpTag = Multilingual::GetString(QStringLiteral("GalleryToolGallery"));
}

void claToolItemGallery::Event_Action(QMimeData& drag)
{
    DragNewItem<claItemGallery>(drag, claItemGallery::TypeTag);
}
