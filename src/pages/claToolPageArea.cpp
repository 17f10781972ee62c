#include "pages/claToolPageArea.h"

#include "pages/EditorHost.h"
#include "pages/claPage.h"
#include "pages/claTools.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claToolPageArea::Event_Open()
{
    Icon = Checked(picToolIconArea());
    HelpTag = Multilingual::GetString(QStringLiteral("AreaToolPageArea"));
}

void claToolPageArea::Event_SetSize()
{
    // The width the page is laid out with at the press (its template page's when it has one),
    // so the new area fits the page and a changed width counts from the next drag on.
    const std::shared_ptr<claPage> page = Checked(Checked(Parent).Editor).ShownPage();
    mWidth = Checked(page).GeometryPage().Bag().IntegerValue(claPage::WidthKey);
    mHeight = AreaHeight;
}

void claToolPageArea::Event_Action(QMimeData& drag)
{
    drag.setData(PrivateDragTypes::PageArea, DragText);
}
