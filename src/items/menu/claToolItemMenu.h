#pragma once

#include "pages/claTool.h"

// The palette tool that drags a new navigation menu, 200 x 360 pixels, onto a page area.
class claToolItemMenu : public claTool
{
protected:
    void Event_Open() override;
    void Event_Action(QMimeData& drag) override;
};
