#pragma once

#include "items/form/claToolFormElement.h"

// The palette tool of the form in item edit mode that adds a new selection.
class claToolItemFormSelect : public claToolFormElement
{
protected:
    void Event_Open() override;
    void Event_Action(QMimeData& drag) override;
};
