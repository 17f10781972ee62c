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

const QString LockedKey = QStringLiteral("Locked");
const QString LockAlignmentGuidesKey = QStringLiteral("LockAlignmentGuides");

constexpr double Handle = claPageArea::HandleSize;

// Strictly between the two bounds: a point on an outline is outside.
bool Between(double low, double value, double high)
{
    return low < value && value < high;
}

enum class Row { Top, Middle, Bottom };
enum class Column { Left, Centre, Right };

// The handle square under the point, rows and columns tried in a fixed order so that squares
// that overlap on a small item resolve the same way every time.
std::optional<std::pair<Row, Column>> HandleUnder(const claPageItem& item, double x, double y)
{
    const double left = item.DrawX;
    const double top = item.DrawY;
    const double width = item.DrawWidth;
    const double height = item.DrawHeight;
    const double middleY = top + (height - Handle) / 2;
    const double middleX = left + (width - Handle) / 2;
    std::optional<Row> row;
    if (Between(top - Handle, y, top))
        row = Row::Top;
    else if (Between(middleY, y, middleY + Handle))
        row = Row::Middle;
    else if (Between(top + height, y, top + height + Handle))
        row = Row::Bottom;
    if (!row)
        return std::nullopt;
    if (Between(left - Handle, x, left))
        return std::pair(*row, Column::Left);
    if (*row != Row::Middle && Between(middleX, x, middleX + Handle))
        return std::pair(*row, Column::Centre);
    if (Between(left + width, x, left + width + Handle))
        return std::pair(*row, Column::Right);
    return std::nullopt;
}

// Whether any of the eight squares holds the point, whatever the order of the press.
bool InAnyHandle(const claPageItem& item, double x, double y)
{
    const double left = item.DrawX;
    const double top = item.DrawY;
    const double width = item.DrawWidth;
    const double height = item.DrawHeight;
    const double columns[] = {left - Handle, left + (width - Handle) / 2, left + width};
    const double rows[] = {top - Handle, top + (height - Handle) / 2, top + height};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if ((r != 1 || c != 1) && Between(columns[c], x, columns[c] + Handle) && Between(rows[r], y, rows[r] + Handle))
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
    return Base ? Base->Editor : nullptr;
}

double claPageArea::Zoom() const
{
    const EditorHost* editor = Editor();
    return editor ? editor->Zoom() : 1.0;
}

int32_t claPageArea::PagePixels(double canvasPixels) const
{
    return DoubleToInt32(canvasPixels / Zoom());
}

bool claPageArea::GuidesEditable() const
{
    return App::Preferences().AlignmentGuidesUse && !Checked(Base).Bag().BooleanValue(LockAlignmentGuidesKey);
}

bool claPageArea::AnySelectedLocked() const
{
    for (const PageItemPtr& item : Selected)
        if (item->Bag().BooleanValue(LockedKey))
            return true;
    return false;
}

PageItemPtr claPageArea::GetPageItemOfPosition(int32_t x, int32_t y) const
{
    PageItemPtr hit;
    for (int32_t i = 1; i <= Item.Count(); ++i) {
        const PageItemPtr& item = Item(i);
        if (Inside(*item, x, y) || InAnyHandle(*item, x, y))
            hit = item;
    }
    return hit;
}

bool claPageArea::Event_MouseDown(int32_t x, int32_t y)
{
    if (EditSelectedItem)
        return PressInEditedItem(x, y);
    bool taken = true;
    if (PressOnRuler(x, y, taken) && !taken)
        return false;
    if (DragAlignmentGuide) {
        if (ActionGuide == GuideGesture::None) {
            ActionGuide = GuideGesture::Grabbed;
            ActionGuideOldPos = DragAlignmentGuide->Pos;
        }
        return true;
    }
    ActionStartX = x;
    ActionStartY = y;
    if (!GrabHandle(x, y))
        PressSelection(x, y);
    SnapshotSelection();
    return true;
}

bool claPageArea::PressInEditedItem(int32_t x, int32_t y)
{
    claPageItem& item = *Selected(1);
    // The outline of the content rectangle counts as inside.
    const bool inside = x >= item.DrawContentX && int64_t(x) <= int64_t(item.DrawContentX) + item.DrawContentWidth
        && y >= item.DrawContentY && int64_t(y) <= int64_t(item.DrawContentY) + item.DrawContentHeight;
    if (inside || item.CallEditDeactivate(x, y))
        return item.CallMouseDown(x, y);
    return true;
}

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
    DragAlignmentGuide = std::make_shared<claAlignmentGuide>(pos, onTop ? 0 : 1);
    AlignmentGuide.Append(DragAlignmentGuide);
    ActionGuide = GuideGesture::Created;
    if (editor)
        editor->SetMouseCursor(onTop ? Qt::SplitVCursor : Qt::SplitHCursor);
    return true;
}

bool claPageArea::GrabHandle(int32_t x, int32_t y)
{
    if (Selected.Count() != 1 || Selected(1)->Bag().BooleanValue(LockedKey))
        return false;
    const auto handle = HandleUnder(*Selected(1), x, y);
    if (!handle)
        return false;
    bool* const flags[3][3] = {
        {&ActionResizeTopLeft, &ActionResizeTop, &ActionResizeTopRight},
        {&ActionResizeLeft, nullptr, &ActionResizeRight},
        {&ActionResizeBottomLeft, &ActionResizeBottom, &ActionResizeBottomRight},
    };
    *flags[int(handle->first)][int(handle->second)] = true;
    return true;
}

void claPageArea::PressSelection(int32_t x, int32_t y)
{
    const PageItemPtr hit = GetPageItemOfPosition(x, y);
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
        ActionSelect = true;
        ActionSelectX = x;
        ActionSelectY = y;
    } else if (!found) {
        DeselectAll();
        Selected.Append(hit);
        SelectionChanged();
        found = true;
    }
    ActionDrag = found && !AnySelectedLocked();
}

void claPageArea::SnapshotSelection()
{
    for (const PageItemPtr& item : Selected) {
        const claDynamicVariables& bag = item->Bag();
        ActionOldLeft.Append(bag.IntegerValue(claPageItem::LeftKey));
        ActionOldTop.Append(bag.IntegerValue(claPageItem::TopKey));
        ActionOldWidth.Append(bag.IntegerValue(claPageItem::WidthKey));
        ActionOldHeight.Append(bag.IntegerValue(claPageItem::HeightKey));
    }
}
