#pragma once

#include "inspector/claPropertyEditPopup.h"

// The pop-up that chooses a page's template page ("TemplatePage"): none, then every template
// page of the project by name. A value naming a deleted template page is reset to none when
// the row is built. Given the project, a choice rebuilds the inspector, so the page's own
// layout rows appear or vanish at once.
class claPropertyEditPageTemplate : public claPropertyEditPopup
{
public:
    claPropertyEditPageTemplate(const DynPtr& dyn, const QString& caption, const QString& key, claProject* project,
                                const QString& checkboxKey);
};
