#pragma once

#include "pages/claTool.h"

// The palette tool that adds a page area to the shown page: its drag is as wide as that page
// and 600 pixels high, and carries no object; the page makes the area at the drop.
class claToolPageArea : public claTool
{
public:
    static constexpr int32_t AreaHeight = 600;
    static inline const QByteArray DragText = QByteArrayLiteral("Pagearea");

protected:
    void Event_Open() override;
    void Event_SetSize() override;
    void Event_Action(QMimeData& drag) override;
};
