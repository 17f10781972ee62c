/*
 * Sets up the palette entry for frames, with its size, icon and help text, and puts a new
 * claItemFrame into the drag data.
 */
#include "items/frame/claToolItemFrame.h"

#include "items/frame/claItemFrame.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolItemFrame::Event_Open()
{
    mWidth = DragWidth;
    mHeight = DragHeight;
    Icon = Checked(picToolIconFrame());
    HelpTag = Multilingual::GetString(QStringLiteral("FrameToolFrame"));
}

void claToolItemFrame::Event_Action(QMimeData& drag)
{
    DragNewItem<claItemFrame>(drag, QStringLiteral("Frame"));
}
