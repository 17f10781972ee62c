/*
 * Offers a button row that starts editing on its page. With an empty checkbox key neither drawing
 * nor clicking reads the bag, which is null here, and the false result keeps the base row from
 * asking for a rebuild.
 */
#include "inspector/claPropertyEditButtonContentPageArea.h"

#include "pages/claPage.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

claPropertyEditButtonContentPageArea::claPropertyEditButtonContentPageArea(claPage* page)
    : claPropertyEditButton(nullptr, Multilingual::GetString(QStringLiteral("ContexualMenuEditContent")),
                            Multilingual::GetString(QStringLiteral("ButtonEdit")), nullptr, QString())
    , Page(page)
{
}

bool claPropertyEditButtonContentPageArea::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    // Entering the area changes the editor's state, not a stored value.
    ::Checked(Page).StartEdit();
    return false;
}
