#pragma once

#include "items/form/claFormElement.h"
#include "pages/claTool.h"
#include "services/ResourceFile.h"

// The base of the form's element tools: a 200 by 200 drag of the form-element type carrying
// the kind's name, with a new element of the kind waiting in DragItem().
class claToolFormElement : public claTool
{
public:
    // The element a form-element drag brings, taken out of DragItem(); none when it holds no element.
    static FormElementPtr TakeDraggedElement();

protected:
    // Sets the size, icon and help text of the kind.
    void OpenElementTool(ResourceFile::Picture icon, const QString& helpKey);
    // The kind's name under the drag type and element as the dragged object.
    static void DragElement(QMimeData& drag, const QString& kind, FormElementPtr element);
};
