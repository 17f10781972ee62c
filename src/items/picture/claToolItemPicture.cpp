/*
 * Sets the palette tool's drag size, icon and help text when it opens, and fills the drag data
 * with a new picture item when it is used.
 */
#include "items/picture/claToolItemPicture.h"

#include "items/picture/claItemPicture.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolItemPicture::Event_Open()
{
    mWidth = DragWidth;
    mHeight = DragHeight;
    Icon = Checked(picToolIconPicture());
    HelpTag = Multilingual::GetString(QStringLiteral("PictureToolPicture"));
}

void claToolItemPicture::Event_Action(QMimeData& drag)
{
    DragNewItem<claItemPicture>(drag, QStringLiteral("Picture"));
}
