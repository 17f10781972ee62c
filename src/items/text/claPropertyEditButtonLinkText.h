#pragma once

#include "inspector/claPropertyEditButtonLink.h"

class claItemText;

// The link button of a text being edited: the link, or its removal by the check box, is
// applied to the selected runs at once.
class claPropertyEditButtonLinkText : public claPropertyEditButtonLink
{
public:
    claPropertyEditButtonLinkText(const DynPtr& dyn, const QString& caption, std::shared_ptr<claLink> link,
                                  claItemText* item, const QString& checkboxKey);

    claItemText* ItemText;

protected:
    void Event_LinkAction() override;
    void Event_LinkCheckBoxAction() override;
};
