#pragma once

#include "pages/claTool.h"

// The palette tool that drags a shape onto a page area.
class claToolItemShape : public claTool
{
public:
    static constexpr int32_t DragWidth = 200;
    static constexpr int32_t DragHeight = 200;

protected:
    void Event_Open() override;
    void Event_Action(QMimeData& drag) override;
};
