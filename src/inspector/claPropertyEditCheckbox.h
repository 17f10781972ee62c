#pragma once

#include "inspector/claPropertyEdit.h"

// A row whose checkbox is its whole editor: it switches the Boolean under the checkbox key.
class claPropertyEditCheckbox : public claPropertyEdit
{
public:
    claPropertyEditCheckbox(const DynPtr& dyn, const QString& caption, const QString& checkboxKey,
                            claProject* project);

protected:
    bool IsCheckboxOnly() const override { return true; }
};
