#pragma once

#include "inspector/claPropertyEditCheckbox.h"

// The show-controller row of the media item: showing the controller makes the item taller by
// the controller room, hiding it makes it shorter by as much. The change always stands.
class claPropertyEditCheckboxMedia : public claPropertyEditCheckbox
{
public:
    claPropertyEditCheckboxMedia(const DynPtr& dyn, const QString& caption, const QString& checkboxKey);

protected:
    bool Event_CheckboxAction(bool checked) override;
};
