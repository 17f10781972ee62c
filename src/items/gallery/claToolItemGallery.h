#pragma once

#include "pages/claTool.h"

// The palette tool that drags a new gallery onto a page area.
class claToolItemGallery : public claTool
{
protected:
    void Event_Open() override;
    void Event_Action(QMimeData& drag) override;
};
