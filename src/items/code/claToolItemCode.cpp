/*
 * Sets the palette entry's drag size, icon and help text, and starts a drag that carries a new
 * HTML code item.
 */
#include "items/code/claToolItemCode.h"

#include "items/code/claItemCode.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolItemCode::Event_Open()
{
    mWidth = DragWidth;
    mHeight = DragHeight;
    Icon = Checked(picToolIconCode());
    HelpTag = Multilingual::GetString(QStringLiteral("CodeToolCode"));
}

void claToolItemCode::Event_Action(QMimeData& drag)
{
    DragNewItem<claItemCode>(drag, QStringLiteral("Code"));
}
