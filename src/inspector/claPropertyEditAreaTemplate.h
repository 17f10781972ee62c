#pragma once

#include "inspector/claPropertyEditPopup.h"

// The template area of a page area: offers every template area whose chain does not lead back
// to the edited area, so a choice never closes a cycle of templates.
class claPropertyEditAreaTemplate : public claPropertyEditPopup
{
public:
    claPropertyEditAreaTemplate(const DynPtr& dyn, const QString& caption, const QString& key,
                                claProject* project, const QString& checkboxKey);

private:
    bool ReachesEditedArea(const DynPtr& candidate, const OneBasedList<DynPtr>& areas) const;
};
