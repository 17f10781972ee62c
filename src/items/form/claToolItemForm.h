#pragma once

#include "pages/claTool.h"

// The palette tool that drags a new form item of 400 by 250 pixels onto a page area.
class claToolItemForm : public claTool
{
protected:
    void Event_Open() override;
    void Event_Action(QMimeData& drag) override;
};
