#include "inspector/claPropertyEditButtonContentPageItem.h"

#include "pages/claPageArea.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

namespace {

// A click position outside every item: the item starts editing as a whole.
constexpr int32_t Outside = -32000;

}

claPropertyEditButtonContentPageItem::claPropertyEditButtonContentPageItem(claPageArea* area)
    : claPropertyEditButton(nullptr, Multilingual::GetString(QStringLiteral("ContexualMenuEditContent")),
                            Multilingual::GetString(QStringLiteral("ButtonEdit")), nullptr, QString())
    , Area(area)
{
}

bool claPropertyEditButtonContentPageItem::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    // Entering item edit mode rebuilds the inspector itself; the row changed no stored value.
    ::Checked(Area).StartEdit(Outside, Outside);
    return false;
}
