#pragma once

#include "inspector/claPropertyEditCheckbox.h"

class claPage;

// The check box that makes a page a folder page ("HasSubPages") or a file page. It refuses
// either change while another page names this page as its parent, and a file page loses its
// news feed.
class claPropertyEditHasSubPages : public claPropertyEditCheckbox
{
public:
    claPropertyEditHasSubPages(const DynPtr& dyn, const QString& caption, const QString& key, claProject* project,
                               claPage* page);

    // Whether any page of the project names the page as its parent.
    static bool HasChild(const claPage& page);

protected:
    bool Event_CheckboxAction(bool value) override;

private:
    claPage* Page;
};
