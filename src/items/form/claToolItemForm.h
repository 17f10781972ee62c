#pragma once

#include "items/form/claItemForm.h"
#include "pages/claToolPageItem.h"
#include "services/Pictures.h"

// The palette tool that drags a form onto a page area.
class claToolItemForm : public claToolPageItem<claItemForm>
{
public:
    static constexpr int32_t DragWidth = 400;
    static constexpr int32_t DragHeight = 250;

    claToolItemForm()
        : claToolPageItem(QStringLiteral("Form"), QStringLiteral("FormToolForm"), &picToolIconForm, DragWidth, DragHeight)
    {
    }
};
