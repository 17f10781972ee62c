/*
 * Supplies the selection's icon and help text, and makes a new claFormElementSelect for each drag,
 * so drops never share one.
 */
#include "items/form/claToolItemFormSelect.h"

#include "items/form/claFormElementSelect.h"
#include "services/Pictures.h"

void claToolItemFormSelect::Event_Open()
{
    OpenElementTool(picToolIconFormSelect(), QStringLiteral("FormItemSelectHelpTag"));
}

void claToolItemFormSelect::Event_Action(QMimeData& drag)
{
    DragElement(drag, QStringLiteral("Select"), claFormElement::New<claFormElementSelect>());
}
