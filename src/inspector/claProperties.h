#pragma once

#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertiesOpen.h"

#include <functional>

// The inspector content: its sections from top to bottom and the shown object's open state.
// Holds the layout of the sections and the routing of clicks, so both run without a canvas.
class claProperties
{
public:
    enum class ClickResult { Nothing, SectionToggled, ValueChanged };

    OneBasedList<SectionPtr> Section;
    // The shown object's record; none after DeleteAllRows until a builder sets it.
    std::shared_ptr<claPropertiesOpen> Open;

    void DeleteAllRows();
    bool IsSectionOpen(int32_t index) const;
    // Height of all sections as they stand.
    int32_t ContentHeight() const;
    // A click at canvas x, y with the content scrolled by scrollY: toggles the section whose
    // header (or closed body) is hit, or passes the click to the open section's rows.
    ClickResult Click(int32_t x, int32_t y, int32_t width, int32_t scrollY, bool propertiesClose);
    // Opens or closes a section; with propertiesClose, opening one closes all others.
    void ChangeSelected(int32_t index, bool propertiesClose);
    // After a rebuild: when none of the sections is open, only the default one is.
    void OpenDefaultWhenNoneOpen();

    // Every row action runs through here. A rebuild asked for while one runs waits until the
    // outermost has returned and then runs once, so no row or section is destroyed while it acts.
    bool RunRowAction(const std::function<bool()>& action);
    // Asked by whoever rebuilds the rows: true when a row action runs, which then runs rebuild
    // after it; false when the caller is to rebuild now.
    bool PostponeRebuild(std::function<void()> rebuild);

private:
    int mRowActions = 0;
    std::function<void()> mPostponedRebuild;
};
