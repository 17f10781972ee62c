/*
 * Forwards each public call to the protected virtual event of the row kind, and finds the canvas
 * by way of the row's section.
 */
#include "inspector/claPropertyElement.h"

#include "inspector/claPropertyEditSection.h"

int32_t claPropertyElement::CallUpdate(QPainter& g, int32_t x, int32_t y, int32_t width)
{
    return Event_Update(g, x, y, width);
}

bool claPropertyElement::CallAction(int32_t x, int32_t y, int32_t width, int32_t top)
{
    return Event_Action(x, y, width, top);
}

void claPropertyElement::CallChangeValue(const QVariant& value)
{
    Event_ChangeValue(value);
}

void claPropertyElement::CallAddEnableItem(const std::shared_ptr<claPropertyEdit>& row)
{
    Event_AddEnableItem(row);
}

int32_t claPropertyElement::CallGetHeight()
{
    return Event_GetHeight();
}

bool claPropertyElement::CallSetFocus()
{
    return Event_SetFocus();
}

InspectorHost* claPropertyElement::Host() const
{
    // The link is weak because the section owns its rows; once the section is gone the result is
    // null, so callers test it.
    const auto section = Parent.lock();
    return section ? section->Parent : nullptr;
}
