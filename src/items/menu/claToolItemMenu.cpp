/*
 * Gives the palette's menu tool its size, icon and help text, and fills a drag with a new
 * claItemMenu when used.
 */
#include "items/menu/claToolItemMenu.h"

#include "items/menu/claItemMenu.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolItemMenu::Event_Open()
{
    mWidth = 200;
    mHeight = 360;
    Icon = Checked(picToolIconMenu());
    HelpTag = Multilingual::GetString(QStringLiteral("MenuToolMenu"));
}

void claToolItemMenu::Event_Action(QMimeData& drag)
{
    DragNewItem<claItemMenu>(drag, QStringLiteral("Menu"));
}
