#pragma once

#include <QList>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <memory>

class claPage;

// The walk that lays out one level of a navigation menu, shared by the editor drawing and the
// build: which pages are entries, in which order, and where each stands in rows that wrap at
// the available width. The rest (looks, current entries, sub-levels) is the caller's.
class claMenuLayout
{
public:
    struct Level
    {
        // Id of the page whose child pages are the entries.
        int32_t FolderId = 0;
        // The folder page itself is an entry too, at its own place in the page list.
        bool ShowBaseEntry = false;
        int32_t EntryWidth = 0;
        int32_t EntryHeight = 0;
        int32_t AvailableWidth = 0;
        // The gap below a row, and the gap after each entry of a row.
        int32_t MarginHorizontal = 0;
        int32_t MarginVertical = 0;
    };
    // Places one entry at rowX, rowY (from the level's corner) and answers how tall the entry
    // makes its row: the entry height, or more with an inline sub-menu below it.
    using Place = std::function<int32_t(const std::shared_ptr<claPage>& page, int32_t rowX, int32_t rowY)>;
    // Place for the entry numbered entry (from 0) of a level's entries.
    using PlaceAt = std::function<int32_t(qsizetype entry, int32_t rowX, int32_t rowY)>;

    // Walks pages in their order and places every entry among them. pages are the project's
    // pages, or any part of them in the same order holding every entry of the level. The result
    // is the level's height: the top of the last row plus the entry height, 0 without entries.
    static int32_t Walk(const QList<std::shared_ptr<claPage>>& pages, const Level& level, const Place& place);
    // Walk over the level's entries alone, count of them found before, in their order.
    static int32_t WalkEntries(qsizetype count, const Level& level, const PlaceAt& place);

    // The shown or written page (none: no entry is current) and its parent, read once a level.
    struct Current
    {
        explicit Current(const claPage* page);
        const claPage* Page = nullptr;
        int32_t Parent = 0;
    };
    // The entry of page, whose id is pageId, is current: it is the current page, or, with
    // highlightParent, the current page's direct parent other than the folder page.
    static bool IsCurrent(const claPage& page, int32_t pageId, const Current& current, int32_t folderId,
                          bool highlightParent);
    // Whether the current page is page (of pageId) or a direct child of it, the condition of an
    // inline sub-menu.
    static bool LeadsTo(const claPage& page, int32_t pageId, const Current& current);
};
