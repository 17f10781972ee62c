/*
 * Passes a new bullet picture, or a change of its check box, on to the text item by having it
 * apply the paragraph type key to the selection.
 */
#include "items/text/claPropertyEditFileTextList.h"

#include "items/text/claItemText.h"
#include "platform/NilObjectException.h"
#include "text/claStyle.h"

claPropertyEditFileTextList::claPropertyEditFileTextList(const DynPtr& dyn, const QString& caption, const QString& key,
                                                         claMedia* media, const QString& fileTypes, claItemText* item,
                                                         claProject* project, const QString& checkboxKey)
    : claPropertyEditFile(dyn, caption, key, media, fileTypes, project, checkboxKey)
    , ItemText(item)
{
}

void claPropertyEditFileTextList::Event_FileAction(const QString&)
{
    ::Checked(ItemText).ApplySelectionStyle(claStyle::KeyTextType);
}

// The new state is not read here; the call is the same as for a chosen file.
bool claPropertyEditFileTextList::Event_FileCheckboxAction(bool)
{
    ::Checked(ItemText).ApplySelectionStyle(claStyle::KeyTextType);
    return false;
}
