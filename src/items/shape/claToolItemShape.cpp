/*
 * Sets the palette tool's drag size, icon and help text when it opens, and fills the drag data
 * with a new shape item when used.
 */
#include "items/shape/claToolItemShape.h"

#include "items/shape/claItemShape.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolItemShape::Event_Open()
{
    mWidth = DragWidth;
    mHeight = DragHeight;
    Icon = Checked(picToolIconShape());
    HelpTag = Multilingual::GetString(QStringLiteral("ShapeToolShape"));
}

void claToolItemShape::Event_Action(QMimeData& drag)
{
    DragNewItem<claItemShape>(drag, QStringLiteral("Shape"));
}
