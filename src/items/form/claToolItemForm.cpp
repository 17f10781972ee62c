/*
 * Prepares the palette tool with its 400 by 250 drag size, icon and help text, and starts the drag
 * of a new claItemForm.
 */
#include "items/form/claToolItemForm.h"

#include "items/form/claItemForm.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolItemForm::Event_Open()
{
    mWidth = 400;
    mHeight = 250;
    if (const ResourceFile::Picture icon = picToolIconForm())
        Icon = *icon;
    HelpTag = Multilingual::GetString(QStringLiteral("FormToolForm"));
}

void claToolItemForm::Event_Action(QMimeData& drag)
{
    DragNewItem<claItemForm>(drag, QStringLiteral("Form"));
}
