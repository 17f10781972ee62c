#include "items/media/claPropertyEditCheckboxMedia.h"

#include "items/media/claItemMedia.h"
#include "platform/NilObjectException.h"

claPropertyEditCheckboxMedia::claPropertyEditCheckboxMedia(const DynPtr& dyn, const QString& caption,
                                                           const QString& checkboxKey)
    : claPropertyEditCheckbox(dyn, caption, checkboxKey, nullptr)
{
}

// No lower bound here: the item grows back to its minimum before it is next drawn.
bool claPropertyEditCheckboxMedia::Event_CheckboxAction(bool checked)
{
    claDynamicVariables& bag = ::Checked(Dyn);
    const int32_t change = checked ? claItemMedia::ControllerAllowance : -claItemMedia::ControllerAllowance;
    bag.SetValue(claItemMedia::HeightKey, bag.IntegerValue(claItemMedia::HeightKey) + change);
    return false;
}
