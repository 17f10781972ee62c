#pragma once

#include "inspector/claPropertyEditCheckbox.h"

class claItemPicture;

// The check box of the picture item's processed export: a toggle makes the item render its
// picture anew.
class claPropertyEditCheckboxPicture : public claPropertyEditCheckbox
{
public:
    claPropertyEditCheckboxPicture(const DynPtr& dyn, const QString& caption, const QString& checkboxKey,
                                   claItemPicture* item, claProject* project);

protected:
    bool Event_CheckboxAction(bool value) override;

private:
    claItemPicture* Item;
};
