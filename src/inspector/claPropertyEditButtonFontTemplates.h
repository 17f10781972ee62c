#pragma once

#include "inspector/claPropertyEditButton.h"

#include <memory>

class claFontTemplates;

// The project inspector's row whose button opens the font templates dialog. The dialog changes the
// templates in place, so the row always reports a change once it has closed.
class claPropertyEditButtonFontTemplates : public claPropertyEditButton
{
public:
    claPropertyEditButtonFontTemplates(const DynPtr& dyn, const QString& caption,
                                       std::shared_ptr<claFontTemplates> templates, const QString& checkboxKey);

    // Appends the font templates row to section, captioned "FontTemplatesPropertyFontTemplates".
    static void AppendTo(claPropertyEditSection& section, const std::shared_ptr<claFontTemplates>& templates);

    std::shared_ptr<claFontTemplates> FontTemplates;

protected:
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
};
