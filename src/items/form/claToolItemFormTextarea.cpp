/*
 * Supplies the text area's icon and help text, and makes a new claFormElementTextarea for each
 * drag, so drops never share one.
 */
#include "items/form/claToolItemFormTextarea.h"

#include "items/form/claFormElementTextarea.h"
#include "services/Pictures.h"

void claToolItemFormTextarea::Event_Open()
{
    OpenElementTool(picToolIconFormTextarea(), QStringLiteral("FormItemTextareaHelpTag"));
}

void claToolItemFormTextarea::Event_Action(QMimeData& drag)
{
    DragElement(drag, QStringLiteral("Textarea"), claFormElement::New<claFormElementTextarea>());
}
