/*
 * Builds the button row with an empty button caption, no project and no checkbox key; a click runs
 * the meta-tag dialog through EditText.
 */
#include "inspector/claPropertyEditMetaTags.h"

#include "inspector/InspectorDialogs.h"

claPropertyEditMetaTags::claPropertyEditMetaTags(const DynPtr& dyn, const QString& caption, const QString& key)
    : claPropertyEditButton(dyn, caption, QString(), nullptr, QString())
    , Value(key)
{
}

bool claPropertyEditMetaTags::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return EditText(InspectorDialogs::EditMetaTags, Value);
}
