#pragma once

#include "items/form/claToolFormElement.h"

// The palette tool of the form in item edit mode that adds a new text field.
class claToolItemFormText : public claToolFormElement
{
protected:
    void Event_Open() override;
    void Event_Action(QMimeData& drag) override;
};
