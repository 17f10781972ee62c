/*
 * Handles a click on the folder check box: it vetoes the change while the page still has children,
 * and otherwise clears the feed flag on switching off and has the editor bring its page list up to
 * date.
 */
#include "pages/claPropertyEditHasSubPages.h"

#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/claPage.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/Multilingual.h"

claPropertyEditHasSubPages::claPropertyEditHasSubPages(const DynPtr& dyn, const QString& caption, const QString& key,
                                                       claProject* project, claPage* page)
    : claPropertyEditCheckbox(dyn, caption, key, project), Page(page)
{
}

bool claPropertyEditHasSubPages::HasChild(const claPage& page)
{
    const int32_t id = page.Id();
    // Only direct children are compared; that is enough, since a deeper page hangs below one of
    // them.
    for (const auto& other : ::Checked(page.Base).Page)
        if (other->Bag().IntegerValue(claPage::ParentKey) == id)
            return true;
    return false;
}

bool claPropertyEditHasSubPages::Event_CheckboxAction(bool value)
{
    claPage& page = ::Checked(Page);
    // Tested before anything is written, so a refused click leaves the feed flag and the page list
    // as they were.
    if (HasChild(page)) {
        App::Error(Multilingual::GetString(QStringLiteral("PageDeleteAllSubPages")));
        return true;
    }
    if (!value)
        page.Bag().SetValue(claPage::HasNewsFeedKey, false);
    if (EditorHost* editor = ::Checked(page.Base).Editor)
        editor->UpdatePagesList();
    return false;
}
