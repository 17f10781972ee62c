#pragma once

#include "inspector/claPropertyEditText.h"

// The number row of one side of the gallery's icon box: it stores one pixel and up, as a box of
// no pixels would fit every picture to nothing.
class claPropertyEditTextIconSize : public claPropertyEditText
{
public:
    claPropertyEditTextIconSize(const DynPtr& dyn, const QString& caption, const QString& key);

protected:
    void Event_TextChangeValue() override;
};
