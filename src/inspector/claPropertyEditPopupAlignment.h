#pragma once

#include "inspector/claPropertyEditPopup.h"

// A pop-up row with the choices left (0), centre (1) and right (2).
class claPropertyEditPopupAlignment : public claPropertyEditPopup
{
public:
    claPropertyEditPopupAlignment(const DynPtr& dyn, const QString& caption, const QString& key,
                                  claProject* project, const QString& checkboxKey);
};
