/*
 * Inspector checkbox that checks, when ticked, whether a child page already has a news feed. If
 * one has, it shows an error and answers true; otherwise it answers false.
 */
#include "pages/claPropertyEditCheckboxPageFeed.h"

#include "services/App.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

claPropertyEditCheckboxPageFeed::claPropertyEditCheckboxPageFeed(const DynPtr& dyn, const QString& caption,
                                                                 const QString& checkboxKey, claProject* project,
                                                                 claPage* page)
    : claPropertyEditCheckbox(dyn, caption, checkboxKey, project), Page(page)
{
}

bool claPropertyEditCheckboxPageFeed::ChildHasNewsFeed(const claPage& page)
{
    const int32_t id = page.Id();
    // Looks at direct children only; a feed on a grandchild is not found.
    for (const auto& other : ::Checked(page.Base).Page)
        if (other->Bag().IntegerValue(claPage::ParentKey) == id && other->Bag().BooleanValue(claPage::HasNewsFeedKey))
            return true;
    return false;
}

bool claPropertyEditCheckboxPageFeed::Event_CheckboxAction(bool value)
{
    // Unticking returns before Page is checked or the pages are searched.
    if (!value || !ChildHasNewsFeed(::Checked(Page)))
        return false;
    App::Error(Multilingual::GetString(QStringLiteral("PageDeleteAllNewsfeed")));
    return true;
}
