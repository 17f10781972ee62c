#pragma once

#include "inspector/claPropertyEditButton.h"

class claPageArea;

// The inspector button that puts a page area's single selected item into item edit mode.
class claPropertyEditButtonContentPageItem : public claPropertyEditButton
{
public:
    explicit claPropertyEditButtonContentPageItem(claPageArea* area);

protected:
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;

private:
    claPageArea* Area;
};
