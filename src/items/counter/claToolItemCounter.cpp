/*
 * Sets up the counter tool when it opens, with its starting size, icon and help text, and puts a
 * new claItemCounter into the drag data.
 */
#include "items/counter/claToolItemCounter.h"

#include "items/counter/claItemCounter.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolItemCounter::Event_Open()
{
    mWidth = DragWidth;
    mHeight = DragHeight;
    Icon = Checked(picToolIconCounter());
    HelpTag = Multilingual::GetString(QStringLiteral("CounterToolCounter"));
}

void claToolItemCounter::Event_Action(QMimeData& drag)
{
    DragNewItem<claItemCounter>(drag, QStringLiteral("Counter"));
}
