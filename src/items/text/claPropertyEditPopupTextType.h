#pragma once

#include "inspector/claPropertyEditPopup.h"

class claItemText;

// The paragraph type of the selected paragraphs: normal, headlines 1 to 6, the list kinds.
class claPropertyEditPopupTextType : public claPropertyEditPopup
{
public:
    claPropertyEditPopupTextType(const DynPtr& dyn, const QString& caption, const QString& key, claItemText* item,
                                 claProject* project, const QString& checkboxKey);

    claItemText* ItemText;

protected:
    bool Event_PopupAction(const QVariant& tag) override;
};
