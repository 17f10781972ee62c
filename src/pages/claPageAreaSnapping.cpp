// Snapping of dragged positions to the area's edges and centre, its items and the guides of
// its template chain. Positions are page pixels from the area's content corner.

#include "pages/claPageArea.h"

#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "platform/NumberUtils.h"
#include "services/App.h"

#include <QList>

namespace {

// The three targets of the area itself capture t - d but not t + d.
bool InHalfOpenWindow(double pos, double target, int32_t reach)
{
    return target - reach <= pos && pos < target + reach;
}

// Items and guides capture neither end of their window.
bool InOpenWindow(double pos, double target, int32_t reach)
{
    return target - reach < pos && pos < target + reach;
}

int32_t Distance(double pos, double target)
{
    return DoubleToInt32(pos - target);
}

}

bool claPageArea::SnappingOn() const
{
    const claPreferences& preferences = App::Preferences();
    if (!preferences.AlignmentGuidesUse)
        return false;
    const EditorHost* editor = Editor();
    const Qt::KeyboardModifiers keys = editor ? editor->KeyboardModifiers() : Qt::NoModifier;
    // Control inverts the preference; Shift suspends snapping except on an edge handle.
    if (preferences.AlignmentGuidesSnapIn == keys.testFlag(Qt::ControlModifier))
        return false;
    return !keys.testFlag(Qt::ShiftModifier) || ResizesAnEdge();
}

int32_t claPageArea::GetCorrectionPosX(int32_t pos, bool item) const
{
    return GetCorrectionPos(pos, item, true);
}

int32_t claPageArea::GetCorrectionPosY(int32_t pos, bool item) const
{
    return GetCorrectionPos(pos, item, false);
}

int32_t claPageArea::GetCorrectionPos(int32_t pos, bool item, bool horizontal) const
{
    if (!SnappingOn())
        return 0;
    const int32_t reach = App::Preferences().AlignmentGuidePrecision;
    const double extent = (horizontal ? DrawContentWidth : DrawContentHeight) / Zoom();
    if (InHalfOpenWindow(pos, 0, reach))
        return pos;
    if (!item && InHalfOpenWindow(pos, extent / 2, reach))
        return Distance(pos, extent / 2);
    if (InHalfOpenWindow(pos, extent, reach))
        return Distance(pos, extent);
    return item ? CorrectionToGuides(pos, horizontal) : CorrectionToItems(pos, horizontal);
}

// A dragged guide snaps to the leading edge, the middle or the trailing edge of the area's own
// items, the backmost item first.
int32_t claPageArea::CorrectionToItems(int32_t pos, bool horizontal) const
{
    const int32_t reach = App::Preferences().AlignmentGuidePrecision;
    for (const PageItemPtr& item : Item) {
        const claDynamicVariables& bag = item->Bag();
        const double start = bag.IntegerValue(horizontal ? LeftKey : TopKey);
        const double size = bag.IntegerValue(horizontal ? WidthKey : HeightKey);
        for (const double target : {start, start + size / 2, start + size})
            if (InOpenWindow(pos, target, reach))
                return Distance(pos, target);
    }
    return 0;
}

// An item edge snaps to the guides of its direction, the area's own first, then along the
// template chain while the preference asks for them.
int32_t claPageArea::CorrectionToGuides(int32_t pos, bool horizontal) const
{
    const int32_t reach = App::Preferences().AlignmentGuidePrecision;
    const bool throughChain = App::Preferences().AlignmentGuidesTemplate;
    QList<const claPageArea*> walked{this};
    for (const claPageArea* area = this; area; area = throughChain ? NextInChain(*area, walked) : nullptr)
        for (const auto& guide : area->AlignmentGuide)
            if (guide->Alignment == (horizontal ? 1 : 0) && InOpenWindow(pos, guide->Pos, reach))
                return Distance(pos, guide->Pos);
    return 0;
}
