/*
 * Stacks the sections by height, finds the one under a click and either toggles it or passes the
 * click to its rows. Open states live in the separate record Open, while row actions are counted
 * so that a rebuild can wait for them.
 */
#include "inspector/claProperties.h"

#include <utility>

void claProperties::DeleteAllRows()
{
    while (!Section.IsEmpty())
        Section.RemoveAt(Section.Count());
    Open.reset();
}

bool claProperties::IsSectionOpen(int32_t index) const
{
    return Open && Open->IsOpen(index);
}

int32_t claProperties::ContentHeight() const
{
    int32_t height = 0;
    for (int i = 1; i <= Section.Count(); ++i)
        height += Section(i)->GetHeight(IsSectionOpen(i));
    return height;
}

// Walks down the sections in canvas coordinates. With heights 100 and 60 and scrollY 30, the first
// covers -30 to 69 and the second 70 to 129, so y 80 hits the second.
claProperties::ClickResult claProperties::Click(int32_t x, int32_t y, int32_t width, int32_t scrollY, bool propertiesClose)
{
    int32_t top = -scrollY;
    for (int i = 1; i <= Section.Count(); ++i) {
        const bool open = IsSectionOpen(i);
        const int32_t height = Section(i)->GetHeight(open);
        if (top <= y && y < top + height) {
            if (open && y >= top + claPropertyEditSection::HeaderHeight)
                return RunRowAction([&] { return Section(i)->Action(x, y - top, width, top); }) ? ClickResult::ValueChanged
                                                                                               : ClickResult::Nothing;
            ChangeSelected(i, propertiesClose);
            return ClickResult::SectionToggled;
        }
        top += height;
    }
    return ClickResult::Nothing;
}

void claProperties::ChangeSelected(int32_t index, bool propertiesClose)
{
    // A section without an element in the record stays closed and leaves the others alone.
    if (!Open || index < 1 || index > claPropertiesOpen::MaxSection)
        return;
    // Read before CloseAll, which would otherwise lose the section's earlier state.
    const bool wasOpen = Open->IsOpen(index);
    if (!wasOpen && propertiesClose)
        Open->CloseAll();
    Open->SetOpen(index, !wasOpen);
}

void claProperties::OpenDefaultWhenNoneOpen()
{
    if (!Open)
        return;
    for (int i = 1; i <= Section.Count(); ++i) {
        if (IsSectionOpen(i))
            return;
    }
    // Also clears open marks in the record for sections that are not shown now.
    Open->CloseAll();
    Open->SetOpen(Open->Default, true);
}

bool claProperties::RunRowAction(const std::function<bool()>& action)
{
    bool result = false;
    ++mRowActions;
    try {
        result = action();
    } catch (...) {
        // The count must drop on an exception too, or later rebuilds would be postponed for good;
        // the waiting rebuild is discarded.
        --mRowActions;
        mPostponedRebuild = nullptr;
        throw;
    }
    if (--mRowActions == 0 && mPostponedRebuild)
        std::exchange(mPostponedRebuild, nullptr)();
    return result;
}

bool claProperties::PostponeRebuild(std::function<void()> rebuild)
{
    if (mRowActions == 0)
        return false;
    // A later request replaces an earlier one, so just the last runs.
    mPostponedRebuild = std::move(rebuild);
    return true;
}
