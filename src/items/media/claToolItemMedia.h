#pragma once

#include "pages/claTool.h"

// The palette tool that drags a new media item of 250 x 170 pixels onto a page area.
class claToolItemMedia : public claTool
{
protected:
    void Event_Open() override;
    void Event_Action(QMimeData& drag) override;
};
