/*
 * Keeps a side of the icon box usable after an edit: 0 or -5 is replaced by 1, larger values stay.
 */
#include "items/gallery/claPropertyEditTextIconSize.h"

#include "model/claDynamicVariables.h"

claPropertyEditTextIconSize::claPropertyEditTextIconSize(const DynPtr& dyn, const QString& caption, const QString& key)
    : claPropertyEditText(dyn, caption, key, TypeInteger, nullptr, QString())
{
}

void claPropertyEditTextIconSize::Event_TextChangeValue()
{
    if (Dyn->IntegerValue(Text) < 1)
        Dyn->SetValue(Text, int32_t(1));
}
