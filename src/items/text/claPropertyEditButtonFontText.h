#pragma once

#include "inspector/claPropertyEditButtonFont.h"

class claItemText;

// The font button of a text being edited: after the font dialog, confirmed or not, the groups
// the dialog marked are applied to the selected text.
class claPropertyEditButtonFontText : public claPropertyEditButtonFont
{
public:
    claPropertyEditButtonFontText(const DynPtr& dyn, const QString& caption, std::shared_ptr<claFont> font,
                                  claItemText* item, std::shared_ptr<Dictionary> changed, claProject* project,
                                  const QString& checkboxKey);

    claItemText* ItemText;

protected:
    void Event_FontAction() override;
};
