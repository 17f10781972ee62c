/*
 * Fills a popup with the paragraph types and, when the user picks one, has the text item apply the
 * paragraph type key to its selection.
 */
#include "items/text/claPropertyEditPopupTextType.h"

#include "items/text/claItemText.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "text/claStyle.h"

namespace {

void AddType(claPropertyEditPopup& popup, int32_t tag, const char* key)
{
    popup.AddRow(tag, Multilingual::GetString(QLatin1String(key)));
}

} // namespace

claPropertyEditPopupTextType::claPropertyEditPopupTextType(const DynPtr& dyn, const QString& caption,
                                                           const QString& key, claItemText* item, claProject* project,
                                                           const QString& checkboxKey)
    : claPropertyEditPopup(dyn, caption, key, project, checkboxKey)
    , ItemText(item)
{
    AddType(*this, 0, "TextPropertyTextTypeNormal");
    AddSeperator();
    // The headline level doubles as the row's tag and as the end of its caption key: level 3 gets
    // tag 3 and the text of TextPropertyTextTypeH3. The list kinds go on from 7, so no tag is used
    // twice.
    for (int32_t level = 1; level <= 6; ++level)
        AddRow(level, Multilingual::GetString(QStringLiteral("TextPropertyTextTypeH%1").arg(level)));
    AddSeperator();
    AddType(*this, 7, "TextPropertyTextTypeListNone");
    AddType(*this, 8, "TextPropertyTextTypeListNumbers");
    AddType(*this, 9, "TextPropertyTextTypeListPoints");
    AddType(*this, 10, "TextPropertyTextTypeListCircle");
    AddType(*this, 11, "TextPropertyTextTypeListSquare");
    AddType(*this, 12, "TextPropertyTextTypeListBullet");
}

// The picked tag is not read here: the call names the key to apply, not its value.
bool claPropertyEditPopupTextType::Event_PopupAction(const QVariant&)
{
    ::Checked(ItemText).ApplySelectionStyle(claStyle::KeyTextType);
    return false;
}
