#pragma once

#include "pages/claPage.h"
#include "pages/claPageArea.h"

#include <cstdint>

class claPagesList;
class claProject;

// The page buttons of the document window: add, duplicate and remove the page, template page
// or template area of the page list's selected row. Each changes the list's project, rebuilds
// the list selecting the new row (after a removal the row above), records a whole-project undo
// step titled "DocumentUndoPages" and answers whether it changed anything, so the window marks
// the document changed.
class claPageOperations
{
public:
    // The buttons' enabled state for the selected row: duplicate needs a row other than a group
    // row; remove also spares the start page. Add is always possible.
    static bool CanDuplicate(const claPagesList& list);
    static bool CanRemove(const claPagesList& list);

    // A new page beside the selected page or inside the selected folder (the start page row
    // when none is selected), or a new template of the selected row's kind.
    static bool Add(claPagesList& list);
    // A copy under a default name: a page with its whole branch, the start page alone.
    static bool Duplicate(claPagesList& list);
    // Removes the selected page with every page below it, or the selected template.
    static bool Remove(claPagesList& list);

    // The model steps of the buttons.
    // A new page under the selected page's folder: the selected page itself when it is a
    // folder page or the start page (so a page added there always gets Parent 1), else its parent.
    static PagePtr AddPage(claProject& project, int32_t selectedId);
    static PagePtr AddTemplatePage(claProject& project);
    // A new template area of 600 by 600 pixels.
    static PageAreaPtr AddTemplateArea(claProject& project);
    // A copy of page id beside it under the default page name, with copies of its whole branch
    // below it (sub-pages keep their names); the start page is copied alone among the top-level pages.
    static PagePtr DuplicatePage(claProject& project, int32_t id);
    static PagePtr DuplicateTemplatePage(claProject& project, int32_t id);
    static PageAreaPtr DuplicateTemplateArea(claProject& project, int32_t id);
};
