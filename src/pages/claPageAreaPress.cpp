// The press on a page area and the hit test of its items.

#include "pages/claPageArea.h"

#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/claPage.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"
#include "services/App.h"

#include <optional>
#include <utility>

namespace {


// Held as a double so that (DrawWidth - Handle) / 2 keeps its half pixel; integer division would
// cut it off.
constexpr double Handle = claPageArea::HandleSize;

// Strictly between the two bounds: a point on an outline is outside.
bool Between(double low, double value, double high)
{
    return low < value && value < high;
}

// The left edges of the three handle columns and the top edges of the three handle rows of an
// item, half pixels kept; the middle row has no centre square.
struct HandleGrid
{
    // The outer squares lie outside the item and touch its outline. With DrawX 100 and DrawWidth
    // 40 the left column ends at 100, the middle one is centred on 120 and the right one starts at
    // 140. DrawX is widened before the width is added, so the sum cannot overflow.
    explicit HandleGrid(const claPageItem& item)
        : Columns{item.DrawX - Handle, item.DrawX + (item.DrawWidth - Handle) / 2, double(item.DrawX) + item.DrawWidth},
          Rows{item.DrawY - Handle, item.DrawY + (item.DrawHeight - Handle) / 2, double(item.DrawY) + item.DrawHeight}
    {
    }

    static bool HasSquare(int row, int column) { return row != 1 || column != 1; }
    bool InColumn(int column, double x) const { return Between(Columns[column], x, Columns[column] + Handle); }
    bool InRow(int row, double y) const { return Between(Rows[row], y, Rows[row] + Handle); }

    double Columns[3];
    double Rows[3];
};

// The row and column of the square under the point. Only the first row holding the point is
// tried, columns left to right, so squares that overlap on a small item always resolve alike.
std::optional<std::pair<int, int>> HandleUnder(const claPageItem& item, double x, double y)
{
    const HandleGrid grid(item);
    for (int row = 0; row < 3; ++row) {
        if (!grid.InRow(row, y))
            continue;
        for (int column = 0; column < 3; ++column)
            if (HandleGrid::HasSquare(row, column) && grid.InColumn(column, x))
                return std::pair(row, column);
        return std::nullopt;
    }
    return std::nullopt;
}

// Tries every square, without the first-row rule of HandleUnder, because the hit test only needs
// to know whether some handle is under the point, not which one.
bool InAnyHandle(const claPageItem& item, double x, double y)
{
    const HandleGrid grid(item);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (HandleGrid::HasSquare(row, column) && grid.InRow(row, y) && grid.InColumn(column, x))
                return true;
    return false;
}

bool Inside(const claPageItem& item, double x, double y)
{
    return Between(item.DrawX, x, double(item.DrawX) + item.DrawWidth)
        && Between(item.DrawY, y, double(item.DrawY) + item.DrawHeight);
}

}

EditorHost* claPageArea::Editor() const
{
    // Null while the area has no Base or the Base has no editor, so callers test the result before
    // using it.
    return Base ? Base->Editor : nullptr;
}

double claPageArea::Zoom() const
{
    const EditorHost* editor = Editor();
    // Without an editor canvas pixels and page pixels are the same.
    return editor ? editor->Zoom() : 1.0;
}

int32_t claPageArea::PagePixels(double canvasPixels) const
{
    // At zoom 2 a distance of 30 canvas pixels becomes 15 page pixels. The zoom must not be 0.
    return DoubleToInt32(canvasPixels / Zoom());
}

bool claPageArea::GuidesEditable() const
{
    // The preference is tested first, so Base is only looked at while guides are in use.
    return App::Preferences().AlignmentGuidesUse && !Checked(Base).Bag().BooleanValue(claProject::LockAlignmentGuidesKey);
}

bool claPageArea::AnySelectedLocked() const
{
    // One locked item is enough to hold back the whole selection, for dragging as well as for the
    // arrow and delete keys. An empty selection gives false.
    for (const PageItemPtr& item : Selected)
        if (item->Bag().BooleanValue(claPageItem::LockedKey))
            return true;
    return false;
}

PageItemPtr claPageArea::GetPageItemOfPosition(int32_t x, int32_t y) const
{
    PageItemPtr hit;
    // The loop runs to the end on purpose: a later item replaces an earlier hit, so if items 1 and
    // 3 both lie under the point, item 3 is returned. Handle squares count as part of the item,
    // also for items that are not selected.
    for (int32_t i = 1; i <= Item.Count(); ++i) {
        const PageItemPtr& item = Item(i);
        if (Inside(*item, x, y) || InAnyHandle(*item, x, y))
            hit = item;
    }
    return hit;
}

// Offers the press in a fixed order: the edited item, a ruler, a guide under the pointer, a resize
// handle, and last the selection. The first that applies decides what the following drag and
// release do.
bool claPageArea::Event_MouseDown(int32_t x, int32_t y)
{
    if (EditSelectedItem)
        return PressInEditedItem(x, y);
    bool taken = true;
    // A ruler press that is taken does not return here. It has put its new guide into
    // DragAlignmentGuide, so it runs on into the next block, where the gesture is already Created
    // and stays so.
    if (PressOnRuler(x, y, taken) && !taken)
        return false;
    if (DragAlignmentGuide) {
        // A guide without a gesture was found by the hover in Event_MouseMove. Its position is
        // kept so that ReleaseGuide can tell a moved guide from one that was only clicked.
        if (ActionGuide == GuideGesture::None) {
            ActionGuide = GuideGesture::Grabbed;
            ActionGuideOldPos = DragAlignmentGuide->Pos;
        }
        return true;
    }
    // Kept in canvas pixels; Event_MouseDrag measures from this point and converts the distance
    // afterwards.
    ActionStartX = x;
    ActionStartY = y;
    if (!GrabHandle(x, y))
        PressSelection(x, y);
    // Has to follow PressSelection, which may change the selection whose positions are recorded.
    SnapshotSelection();
    return true;
}

bool claPageArea::PressInEditedItem(int32_t x, int32_t y)
{
    claPageItem& item = *Selected(1);
    // The outline of the content rectangle counts as inside.
    const bool inside = x >= item.DrawContentX && int64_t(x) <= int64_t(item.DrawContentX) + item.DrawContentWidth
        && y >= item.DrawContentY && int64_t(y) <= int64_t(item.DrawContentY) + item.DrawContentHeight;
    // The item is asked through CallEditDeactivate only for a press outside its content, and
    // answering true keeps the press with the item. Otherwise editing ends and the press counts as
    // taken.
    if (inside || item.CallEditDeactivate(x, y))
        return item.CallMouseDown(x, y);
    StopEdit(x, y);
    return true;
}

// The result tells whether the press was on a ruler, and taken whether it may create a guide. Off
// the rulers taken is left untouched.
bool claPageArea::PressOnRuler(int32_t x, int32_t y, bool& taken)
{
    const bool onTop = y < claPage::RulerWidth;
    if (!onTop && x >= claPage::RulerWidth)
        return false;
    EditorHost* editor = Editor();
    taken = GuidesEditable();
    if (!taken) {
        if (editor)
            editor->Beep();
        return true;
    }
    // Where the rulers meet the top one wins: the guide is horizontal.
    const int32_t pos = onTop ? PagePixels(double(y) - DrawContentY) : PagePixels(double(x) - DrawContentX);
    // The list and DragAlignmentGuide share one guide, so dragging moves the listed one. The
    // position counts from the content corner and can be negative: at zoom 2 with DrawContentY 60,
    // a press at y 0 gives -30.
    DragAlignmentGuide = std::make_shared<claAlignmentGuide>(pos, onTop ? 0 : 1);
    AlignmentGuide.Append(DragAlignmentGuide);
    ActionGuide = GuideGesture::Created;
    if (editor)
        editor->SetMouseCursor(onTop ? Qt::SplitVCursor : Qt::SplitHCursor);
    return true;
}

bool claPageArea::GrabHandle(int32_t x, int32_t y)
{
    // Handles can be grabbed only on a single unlocked item; in other cases false lets the press
    // go on to the selection.
    if (Selected.Count() != 1 || Selected(1)->Bag().BooleanValue(claPageItem::LockedKey))
        return false;
    const auto handle = HandleUnder(*Selected(1), x, y);
    if (!handle)
        return false;
    // Indexed by the row and column from HandleUnder. The null in the centre is not reached,
    // because HasSquare rules that square out.
    bool* const flags[3][3] = {
        {&ActionResizeTopLeft, &ActionResizeTop, &ActionResizeTopRight},
        {&ActionResizeLeft, nullptr, &ActionResizeRight},
        {&ActionResizeBottomLeft, &ActionResizeBottom, &ActionResizeBottomRight},
    };
    *flags[handle->first][handle->second] = true;
    return true;
}

void claPageArea::PressSelection(int32_t x, int32_t y)
{
    const PageItemPtr hit = GetPageItemOfPosition(x, y);
    // Positions count from 1, so 0 means that the item is not selected or that nothing was hit.
    const int32_t index = hit ? Selected.IndexOf(hit) : 0;
    bool found = index > 0;
    const EditorHost* editor = Editor();
    const bool shift = editor && editor->KeyboardModifiers().testFlag(Qt::ShiftModifier);
    if (shift) {
        if (found)
            Selected.RemoveAt(index);
        else if (hit)
            Selected.Append(hit);
        SelectionChanged();
    } else if (!hit) {
        DeselectAll();
        SelectionChanged();
        // The band starts with no extent at the press point, so a release without a drag has a
        // valid band to work with.
        ActionSelect = true;
        ActionSelectX = x;
        ActionSelectY = y;
    } else if (!found) {
        // Only an unselected item replaces the selection. Pressing one that is already selected
        // keeps the others, so that several can be dragged together.
        DeselectAll();
        Selected.Append(hit);
        SelectionChanged();
        // Lets the press that selects an item also start dragging it.
        found = true;
    }
    ActionDrag = found && !AnySelectedLocked();
}

void claPageArea::SnapshotSelection()
{
    // Entry i of each list belongs to Selected(i), which the move and resize code relies on.
    // Values are only appended, so the lists must be empty when a press begins.
    for (const PageItemPtr& item : Selected) {
        const claDynamicVariables& bag = item->Bag();
        ActionOldLeft.Append(bag.IntegerValue(claPageItem::LeftKey));
        ActionOldTop.Append(bag.IntegerValue(claPageItem::TopKey));
        ActionOldWidth.Append(bag.IntegerValue(claPageItem::WidthKey));
        ActionOldHeight.Append(bag.IntegerValue(claPageItem::HeightKey));
    }
}
