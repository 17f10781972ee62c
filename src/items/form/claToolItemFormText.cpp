/*
 * Supplies the text field's icon and help text, and makes a new claFormElementText for each drag,
 * so drops never share one.
 */
#include "items/form/claToolItemFormText.h"

#include "items/form/claFormElementText.h"
#include "services/Pictures.h"

void claToolItemFormText::Event_Open()
{
    OpenElementTool(picToolIconFormText(), QStringLiteral("FormItemTextHelpTag"));
}

void claToolItemFormText::Event_Action(QMimeData& drag)
{
    DragElement(drag, QStringLiteral("Text"), claFormElement::New<claFormElementText>());
}
