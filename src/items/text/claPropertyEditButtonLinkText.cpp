/*
 * Sends both ways of changing a link, the button and its check box, to the item as one and the
 * same change of the link group.
 */
#include "items/text/claPropertyEditButtonLinkText.h"

#include "items/text/claItemText.h"
#include "platform/NilObjectException.h"
#include "text/claStyle.h"

claPropertyEditButtonLinkText::claPropertyEditButtonLinkText(const DynPtr& dyn, const QString& caption,
                                                             std::shared_ptr<claLink> link, claItemText* item,
                                                             const QString& checkboxKey)
    : claPropertyEditButtonLink(dyn, caption, std::move(link), QString(), nullptr, checkboxKey)
    , ItemText(item)
{
}

void claPropertyEditButtonLinkText::Event_LinkAction()
{
    ::Checked(ItemText).ApplySelectionStyle(claStyle::KeyLink);
}

// Unticking takes the same path, so a removed link is applied to the selection just as a new one
// is.
void claPropertyEditButtonLinkText::Event_LinkCheckBoxAction()
{
    ::Checked(ItemText).ApplySelectionStyle(claStyle::KeyLink);
}
