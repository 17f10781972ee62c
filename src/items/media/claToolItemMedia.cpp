/*
 * Sets the icon, help tag and size of the media item's palette tool and hands a drag to
 * DragNewItem for a claItemMedia.
 */
#include "items/media/claToolItemMedia.h"

#include "items/media/claItemMedia.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolItemMedia::Event_Open()
{
    mWidth = 250;
    mHeight = 170;
    Icon = Checked(picToolIconMedia());
    HelpTag = Multilingual::GetString(QStringLiteral("MediaToolMedia"));
}

void claToolItemMedia::Event_Action(QMimeData& drag)
{
    DragNewItem<claItemMedia>(drag, QStringLiteral("Media"));
}
