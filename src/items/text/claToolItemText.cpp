/*
 * Gives the text tool its size, icon and help tag when it opens, and fills the drag data for a new
 * text item.
 */
#include "items/text/claToolItemText.h"

#include "items/text/claItemText.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolItemText::Event_Open()
{
    mWidth = DragWidth;
    mHeight = DragHeight;
    Icon = Checked(picToolIconText());
    HelpTag = Multilingual::GetString(QStringLiteral("TextToolText"));
}

void claToolItemText::Event_Action(QMimeData& drag)
{
    DragNewItem<claItemText>(drag, QStringLiteral("Text"));
}
