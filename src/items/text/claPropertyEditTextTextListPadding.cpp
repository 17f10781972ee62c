/*
 * Makes an integer row whose changed value has the text item apply the whole paragraph type to its
 * selection, not a key for the indent alone.
 */
#include "items/text/claPropertyEditTextTextListPadding.h"

#include "items/text/claItemText.h"
#include "platform/NilObjectException.h"
#include "text/claStyle.h"

claPropertyEditTextTextListPadding::claPropertyEditTextTextListPadding(const DynPtr& dyn, const QString& caption,
                                                                       const QString& key, claItemText* item,
                                                                       claProject* project, const QString& checkboxKey)
    : claPropertyEditText(dyn, caption, key, TypeInteger, project, checkboxKey)
    , ItemText(item)
{
}

// Hands on the key only; the number entered is not passed along.
void claPropertyEditTextTextListPadding::Event_TextChangeValue()
{
    ::Checked(ItemText).ApplySelectionStyle(claStyle::KeyTextType);
}
