#pragma once

#include "pages/claTool.h"

// The palette tool that drags a visitor counter onto a page area.
class claToolItemCounter : public claTool
{
public:
    static constexpr int32_t DragWidth = 81;
    static constexpr int32_t DragHeight = 27;

protected:
    void Event_Open() override;
    void Event_Action(QMimeData& drag) override;
};
