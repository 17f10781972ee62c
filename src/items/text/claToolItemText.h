#pragma once

#include "pages/claTool.h"

// The palette tool that drags a text item onto a page area.
class claToolItemText : public claTool
{
public:
    static constexpr int32_t DragWidth = 318;
    static constexpr int32_t DragHeight = 170;

protected:
    void Event_Open() override;
    void Event_Action(QMimeData& drag) override;
};
