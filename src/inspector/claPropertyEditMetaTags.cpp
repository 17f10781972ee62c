#include "inspector/claPropertyEditMetaTags.h"

#include "parts/claMetaTags.h"
#include "parts/winEditMetaTags.h"

claPropertyEditMetaTags::claPropertyEditMetaTags(const DynPtr& dyn, const QString& caption, const QString& key)
    : claPropertyEditButton(dyn, caption, QString(), nullptr, QString())
    , Value(key)
{
}

bool claPropertyEditMetaTags::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    winEditMetaTags* dialog = winEditMetaTags::Instance();
    dialog->show();
    for (const QString& record : claMetaTags::Records(Dyn->StringValue(Value)))
        dialog->AddMetaTag(claMetaTags::Field(record, 1), claMetaTags::Field(record, 2),
                           claMetaTags::Field(record, 3) == QLatin1String("1"));
    const claDialogButton* pressed = dialog->ShowModal();
    const bool confirmed = pressed && pressed == dialog->ActionButton();
    if (confirmed)
        Dyn->SetValue(Value, dialog->MetaTagList());
    dialog->close();
    return confirmed;
}
