#pragma once

#include "inspector/claPropertyEditCheckbox.h"

class claPage;

// The check box of a page's news feed ("HasNewsFeed"). It refuses to turn the feed on while a
// direct child page has a feed of its own, and says so.
class claPropertyEditCheckboxPageFeed : public claPropertyEditCheckbox
{
public:
    claPropertyEditCheckboxPageFeed(const DynPtr& dyn, const QString& caption, const QString& checkboxKey,
                                    claProject* project, claPage* page);

    // Whether a page whose Parent is the page's Id has a news feed.
    static bool ChildHasNewsFeed(const claPage& page);

    claPage* Page;

protected:
    bool Event_CheckboxAction(bool value) override;
};
