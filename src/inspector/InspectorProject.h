#pragma once

#include "model/claDynamicVariables.h"
#include "platform/OneBasedList.h"

// What inspector rows need of the project whose objects they edit. The project implements it:
// UpdateSelection goes to the project's editor, which rebuilds inspector and palette.
class InspectorProject
{
public:
    virtual ~InspectorProject() = default;

    // The editor's rebuild of inspector and tool palette from the model.
    virtual void UpdateSelection() = 0;
    // The attribute bags of the project's template areas, in list order.
    virtual OneBasedList<DynPtr> TemplateAreaBags() const = 0;
};
