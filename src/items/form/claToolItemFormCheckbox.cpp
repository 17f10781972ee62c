/*
 * Supplies the check box's icon and help text, and makes a new claFormElementCheckbox for each
 * drag, so drops never share one.
 */
#include "items/form/claToolItemFormCheckbox.h"

#include "items/form/claFormElementCheckbox.h"
#include "services/Pictures.h"

void claToolItemFormCheckbox::Event_Open()
{
    OpenElementTool(picToolIconFormCheckbox(), QStringLiteral("FormItemCheckboxHelpTag"));
}

void claToolItemFormCheckbox::Event_Action(QMimeData& drag)
{
    DragElement(drag, QStringLiteral("Checkbox"), claFormElement::New<claFormElementCheckbox>());
}
