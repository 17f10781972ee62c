/*
 * Passes the text's own change marks to the font button and, after the font dialog, has the item
 * apply them to the selection.
 */
#include "items/text/claPropertyEditButtonFontText.h"

#include "items/text/claItemText.h"
#include "platform/NilObjectException.h"

claPropertyEditButtonFontText::claPropertyEditButtonFontText(const DynPtr& dyn, const QString& caption,
                                                             std::shared_ptr<claFont> font, claItemText* item,
                                                             std::shared_ptr<Dictionary> changed, claProject* project,
                                                             const QString& checkboxKey)
    : claPropertyEditButtonFont(dyn, caption, std::move(font), project, checkboxKey)
    , ItemText(item)
{
    // Set in the body because the member is inherited and can't be initialized in the list above.
    FontChanged = std::move(changed);
}

void claPropertyEditButtonFontText::Event_FontAction()
{
    ::Checked(ItemText).ApplySelectionStyle(QString());
}
