#pragma once

#include "inspector/claPropertyEditButton.h"

class claPage;

// The inspector button that puts a page into area edit mode for its selected page area.
class claPropertyEditButtonContentPageArea : public claPropertyEditButton
{
public:
    explicit claPropertyEditButtonContentPageArea(claPage* page);

protected:
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;

private:
    claPage* Page;
};
