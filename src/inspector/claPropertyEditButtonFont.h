#pragma once

#include "inspector/claPropertyEditButton.h"

#include <memory>

class Dictionary;
class claFont;
class claProject;

// The inspector row whose button edits a font in the font dialog. A confirmed dialog has written
// the font's keys, and the row reports the change. After every run, confirmed or not, the row
// raises its own Action event (Event_FontAction), where a subclass applies the recorded groups.
class claPropertyEditButtonFont : public claPropertyEditButton
{
public:
    claPropertyEditButtonFont(const DynPtr& dyn, const QString& caption, std::shared_ptr<claFont> font,
                              claProject* project, const QString& checkboxKey);

    // Appends the font row of font to section: captioned "FontPropertyFontStyle", over the font's
    // bag and project, without check box.
    static void AppendTo(claPropertyEditSection& section, const std::shared_ptr<claFont>& font);

    std::shared_ptr<claFont> Font;
    // The record of changed groups handed to the dialog; none records nothing.
    std::shared_ptr<Dictionary> FontChanged;

protected:
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
    // The row's Action event.
    virtual void Event_FontAction() {}
};
