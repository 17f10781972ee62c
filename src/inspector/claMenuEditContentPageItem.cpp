#include "inspector/claMenuEditContentPageItem.h"

#include "pages/claPageArea.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

namespace {

// A click position outside every item: the item starts editing as a whole.
constexpr int32_t Outside = -32000;

}

claMenuEditContentPageItem::claMenuEditContentPageItem(claPageArea* area, QObject* parent)
    : QAction(Multilingual::GetString(QStringLiteral("ContexualMenuEditContent")), parent)
    , Area(area)
{
    connect(this, &QAction::triggered, this, &claMenuEditContentPageItem::Event_Action);
}

bool claMenuEditContentPageItem::Event_Action()
{
    ::Checked(Area).StartEdit(Outside, Outside);
    return false;
}
