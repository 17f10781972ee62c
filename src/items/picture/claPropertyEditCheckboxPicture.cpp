/*
 * Drops the item's cached picture on a toggle in either direction, so that the next drawing has to
 * build it again.
 */
#include "items/picture/claPropertyEditCheckboxPicture.h"

#include "items/picture/claItemPicture.h"
#include "platform/NilObjectException.h"

// The item is kept as a plain pointer and must outlive this editor.
claPropertyEditCheckboxPicture::claPropertyEditCheckboxPicture(const DynPtr& dyn, const QString& caption,
                                                               const QString& checkboxKey, claItemPicture* item,
                                                               claProject* project)
    : claPropertyEditCheckbox(dyn, caption, checkboxKey, project)
    , Item(item)
{
}

bool claPropertyEditCheckboxPicture::Event_CheckboxAction(bool)
{
    ::Checked(Item).BufferPicture = QImage();
    return false;
}
