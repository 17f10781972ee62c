/*
 * Checks a committed id before the base class can store it. An acceptable id takes the normal
 * path; any other leaves the key untouched.
 */
#include "inspector/claPropertyEditTextHtmlId.h"

#include "build/claElementIds.h"
#include "inspector/InspectorHost.h"

claPropertyEditTextHtmlId::claPropertyEditTextHtmlId(const DynPtr& dyn, const QString& caption, const QString& key,
                                                     claProject* project, const QStringList& taken)
    : claPropertyEditText(dyn, caption, key, TypeText, project, QString())
    , Taken(taken)
{
}

void claPropertyEditTextHtmlId::Event_EditorChangeValue(const QVariant& value)
{
    if (claElementIds::IsAcceptable(value.toString(), Taken)) {
        claPropertyEditText::Event_EditorChangeValue(value);
        return;
    }
    if (InspectorHost* host = Host()) {
        // The base class closes the field only on the accepted path, so a refusal closes it here.
        host->HideInlineEdit();
        host->Beep();
    }
}
