/*
 * A menu action that calls StartEdit on its page when triggered. It holds a plain pointer, so the
 * page must still exist at that moment.
 */
#include "inspector/claMenuEditContentPageArea.h"

#include "pages/claPage.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

claMenuEditContentPageArea::claMenuEditContentPageArea(claPage* page, QObject* parent)
    : QAction(Multilingual::GetString(QStringLiteral("ContexualMenuEditContent")), parent)
    , Page(page)
{
    connect(this, &QAction::triggered, this, &claMenuEditContentPageArea::Event_Action);
}

void claMenuEditContentPageArea::Event_Action()
{
    ::Checked(Page).StartEdit();
}
