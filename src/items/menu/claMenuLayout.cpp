/*
 * Places menu entries in rows from left to right and answers the height they take, leaving the
 * drawing or writing to a callback. Walk picks the pages that are entries and hands their count to
 * WalkEntries, which does the wrapping. IsCurrent and LeadsTo compare an entry with the current
 * page, whose parent id Current has read beforehand.
 */
#include "items/menu/claMenuLayout.h"

#include "pages/claPage.h"

#include <algorithm>

int32_t claMenuLayout::Walk(const QList<std::shared_ptr<claPage>>& pages, const Level& level, const Place& place)
{
    // Points at the shared pointers inside pages, so the callback must not change that list during
    // the walk.
    QList<const std::shared_ptr<claPage>*> entries;
    for (const std::shared_ptr<claPage>& page : pages) {
        if (page->IsMenuEntryOf(level.FolderId, level.ShowBaseEntry))
            entries.append(&page);
    }
    return WalkEntries(entries.size(), level, [&](qsizetype entry, int32_t rowX, int32_t rowY) {
        return place(*entries.at(entry), rowX, rowY);
    });
}

// With 500 available, entries 200 wide and a gap of 10, the second entry ends at 410. The third
// would end at 420 + 200 = 620, so it opens a new row.
int32_t claMenuLayout::WalkEntries(qsizetype count, const Level& level, const PlaceAt& place)
{
    int32_t rowX = 0;
    int32_t rowY = 0;
    int32_t rowHeight = 0;
    for (qsizetype entry = 0; entry < count; ++entry) {
        // Also for a row's first entry: an entry wider than the level stands a gap lower.
        if (level.AvailableWidth < rowX + level.EntryWidth) {
            rowY += rowHeight + level.MarginHorizontal;
            rowHeight = 0;
            rowX = 0;
        }
        rowHeight = std::max(rowHeight, place(entry, rowX, rowY));
        rowX += level.EntryWidth + level.MarginVertical;
    }
    return count > 0 ? rowY + level.EntryHeight : 0;
}

claMenuLayout::Current::Current(const claPage* page)
    : Page(page)
    , Parent(page ? page->Bag().IntegerValue(claPage::ParentKey) : 0)
{
}

bool claMenuLayout::IsCurrent(const claPage& page, int32_t pageId, const Current& current, int32_t folderId,
                              bool highlightParent)
{
    if (!current.Page)
        return false;
    return &page == current.Page || (highlightParent && pageId != folderId && current.Parent == pageId);
}

bool claMenuLayout::LeadsTo(const claPage& page, int32_t pageId, const Current& current)
{
    return current.Page && (&page == current.Page || current.Parent == pageId);
}
