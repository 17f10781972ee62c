/*
 * Hands one checkbox key to the base row, which does the drawing, toggling and notifying.
 */
#include "inspector/claPropertyEditCheckbox.h"

claPropertyEditCheckbox::claPropertyEditCheckbox(const DynPtr& dyn, const QString& caption,
                                                 const QString& checkboxKey, claProject* project)
    : claPropertyEdit(dyn, caption, project, checkboxKey)
{
}
