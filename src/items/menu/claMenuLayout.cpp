#include "items/menu/claMenuLayout.h"

#include "pages/claPage.h"

#include <algorithm>

namespace {


int32_t ParentOf(const claPage& page)
{
    return page.Bag().IntegerValue(claPage::ParentKey);
}

}

int32_t claMenuLayout::Walk(const QList<std::shared_ptr<claPage>>& pages, const Level& level, const Place& place)
{
    int32_t rowX = 0;
    int32_t rowY = 0;
    int32_t rowHeight = 0;
    bool anyEntry = false;
    for (const std::shared_ptr<claPage>& page : pages) {
        if (!IsEntry(*page, level.FolderId, level.ShowBaseEntry))
            continue;
        anyEntry = true;
        // Also for a row's first entry: an entry wider than the level stands a gap lower.
        if (level.AvailableWidth < rowX + level.EntryWidth) {
            rowY += rowHeight + level.MarginHorizontal;
            rowHeight = 0;
            rowX = 0;
        }
        rowHeight = std::max(rowHeight, place(page, rowX, rowY));
        rowX += level.EntryWidth + level.MarginVertical;
    }
    return anyEntry ? rowY + level.EntryHeight : 0;
}

bool claMenuLayout::IsEntry(const claPage& page, int32_t folderId, bool showBaseEntry)
{
    return page.Bag().BooleanValue(claPage::HasMenuTitleKey)
        && (ParentOf(page) == folderId || (showBaseEntry && page.Id() == folderId));
}

bool claMenuLayout::IsCurrent(const claPage& page, const claPage* current, int32_t folderId, bool highlightParent)
{
    if (!current)
        return false;
    return &page == current || (highlightParent && page.Id() != folderId && ParentOf(*current) == page.Id());
}

bool claMenuLayout::LeadsTo(const claPage& page, const claPage* current)
{
    return current && (&page == current || ParentOf(*current) == page.Id());
}
