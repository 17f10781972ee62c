/*
 * Passes a new element from a palette tool to the form: DragElement leaves it in DragItem() beside
 * the drag data, and TakeDraggedElement collects it.
 */
#include "items/form/claToolFormElement.h"

#include "pages/PrivateDragTypes.h"
#include "services/Multilingual.h"

FormElementPtr claToolFormElement::TakeDraggedElement()
{
    std::any& item = DragItem();
    const FormElementPtr* element = std::any_cast<FormElementPtr>(&item);
    if (!element)
        return nullptr;
    // Copied before the reset empties the holder; a second call finds nothing.
    FormElementPtr taken = *element;
    item.reset();
    return taken;
}

void claToolFormElement::OpenElementTool(ResourceFile::Picture icon, const QString& helpKey)
{
    mWidth = 200;
    mHeight = 200;
    if (icon)
        Icon = *icon;
    HelpTag = Multilingual::GetString(helpKey);
}

void claToolFormElement::DragElement(QMimeData& drag, const QString& kind, FormElementPtr element)
{
    drag.setData(PrivateDragTypes::FormElement, kind.toUtf8());
    DragItem() = std::move(element);
}
