// The drag of a press on a page area: a guide, a move or a resize of the selection, or the
// rubber band. Every event works from the press snapshot, so nothing accumulates. Mouse
// distances are turned into page pixels at the current zoom before they meet stored values.

#include "pages/claPageArea.h"

#include "pages/EditorHost.h"
#include "platform/NumberUtils.h"

#include <algorithm>

namespace {

// Int32 arithmetic of stored values and mouse distances, done in Double so it cannot overflow.
int32_t Sum(double value)
{
    return DoubleToInt32(value);
}

}

void claPageArea::Event_MouseDrag(int32_t x, int32_t y)
{
    if (EditSelectedItem) {
        Selected(1)->CallMouseDrag(x, y);
        return;
    }
    EditorHost* editor = Editor();
    if (DragAlignmentGuide) {
        DragGuide(x, y);
        if (editor)
            editor->Refresh();
        return;
    }
    const int32_t dx = PagePixels(double(x) - ActionStartX);
    const int32_t dy = PagePixels(double(y) - ActionStartY);
    const Correction correction = ActionDrag ? MoveCorrection(dx, dy) : Correction();
    const int32_t count = std::min(Selected.Count(), ActionOldLeft.Count());
    for (int32_t i = 1; i <= count; ++i) {
        if (ActionDrag)
            MoveItem(i, dx, dy, correction);
        else
            ResizeItem(i, dx, dy);
    }
    if (ActionSelect) {
        ActionSelectX = x;
        ActionSelectY = y;
    }
    if (editor) {
        if (ActionItemEdited)
            editor->RefreshProperties();
        editor->Refresh();
    }
}

void claPageArea::DragGuide(int32_t x, int32_t y)
{
    claAlignmentGuide& guide = *DragAlignmentGuide;
    if (guide.Alignment == 0) {
        const int32_t pos = PagePixels(double(y) - DrawContentY);
        guide.Pos = Sum(double(pos) - GetCorrectionPosY(pos, false));
    } else if (guide.Alignment == 1) {
        const int32_t pos = PagePixels(double(x) - DrawContentX);
        guide.Pos = Sum(double(pos) - GetCorrectionPosX(pos, false));
    }
}

// Every selected item offers its snap per axis (left, right, then centre; top, bottom, then
// middle); the first selected item with a target in reach moves the whole selection, which
// keeps its shape.
claPageArea::Correction claPageArea::MoveCorrection(int32_t dx, int32_t dy) const
{
    Correction correction;
    if (dx == 0 && dy == 0)
        return correction;
    const auto snap = [this](int32_t start, double size, bool horizontal) {
        const auto correct = [&](double pos) { return GetCorrectionPos(Sum(pos), true, horizontal); };
        int32_t result = correct(start);
        if (result == 0)
            result = correct(double(start) + Sum(size));
        if (result == 0)
            result = correct(Sum(double(start) + size / 2.0));
        return result;
    };
    for (int32_t i = 1; i <= std::min(Selected.Count(), ActionOldLeft.Count()); ++i) {
        const claDynamicVariables& bag = Selected(i)->Bag();
        if (correction.X == 0)
            correction.X = snap(Sum(double(ActionOldLeft(i)) + dx), bag.IntegerValue(WidthKey), true);
        if (correction.Y == 0)
            correction.Y = snap(Sum(double(ActionOldTop(i)) + dy), bag.IntegerValue(HeightKey), false);
    }
    return correction;
}

void claPageArea::MoveItem(int32_t index, int32_t dx, int32_t dy, Correction correction)
{
    claDynamicVariables& bag = Selected(index)->Bag();
    const int32_t left = Sum(double(ActionOldLeft(index)) + dx - correction.X);
    const int32_t top = Sum(double(ActionOldTop(index)) + dy - correction.Y);
    bag.SetValue(LeftKey, left);
    bag.SetValue(TopKey, top);
    if (left != ActionOldLeft(index) || top != ActionOldTop(index))
        ActionItemEdited = true;
}

bool claPageArea::ResizesAnEdge() const
{
    return ActionResizeLeft || ActionResizeTop || ActionResizeRight || ActionResizeBottom;
}

void claPageArea::ResizeItem(int32_t index, int32_t dx, int32_t dy)
{
    const bool left = ActionResizeLeft || ActionResizeTopLeft || ActionResizeBottomLeft;
    const bool top = ActionResizeTop || ActionResizeTopLeft || ActionResizeTopRight;
    const bool right = ActionResizeRight || ActionResizeTopRight || ActionResizeBottomRight;
    const bool bottom = ActionResizeBottom || ActionResizeBottomLeft || ActionResizeBottomRight;
    if (!left && !top && !right && !bottom)
        return;
    claPageItem& item = *Selected(index);
    claDynamicVariables& bag = item.Bag();
    const double oldLeft = ActionOldLeft(index);
    const double oldTop = ActionOldTop(index);
    const double oldWidth = ActionOldWidth(index);
    const double oldHeight = ActionOldHeight(index);
    int32_t a0 = dx;
    int32_t a1 = dy;
    // Shift on a corner keeps the proportions; the width decides, the vertical movement is
    // ignored. An item without width has no proportions to keep.
    const EditorHost* editor = Editor();
    const bool shift = editor && editor->KeyboardModifiers().testFlag(Qt::ShiftModifier);
    if (shift && !ResizesAnEdge() && oldWidth > 0) {
        const double ratio = (oldWidth + dx) / oldWidth;
        a0 = Sum(oldWidth * ratio - oldWidth);
        const int32_t m = Sum(oldHeight * ratio - oldHeight);
        a1 = ActionResizeTopLeft || ActionResizeBottomRight ? m : Sum(-double(m));
    }
    if (a0 != 0 || a1 != 0)
        ActionItemEdited = true;
    // The opposite side stays where it was at the press; the minimum keeps the item from flipping.
    if (left) {
        const int32_t w = Sum(std::max<double>(item.MinWidth, oldWidth - a0));
        const int32_t width = Sum(double(w) + GetCorrectionPosX(Sum(oldLeft + oldWidth - w), true));
        bag.SetValue(WidthKey, width);
        bag.SetValue(LeftKey, Sum(oldLeft + oldWidth - width));
    }
    if (top) {
        const int32_t h = Sum(std::max<double>(item.MinHeight, oldHeight - a1));
        const int32_t height = Sum(double(h) + GetCorrectionPosY(Sum(oldTop + oldHeight - h), true));
        bag.SetValue(HeightKey, height);
        bag.SetValue(TopKey, Sum(oldTop + oldHeight - height));
    }
    if (right) {
        const int32_t w = Sum(std::max<double>(item.MinWidth, oldWidth + a0));
        bag.SetValue(WidthKey, Sum(double(w) - GetCorrectionPosX(Sum(oldLeft + w), true)));
    }
    if (bottom) {
        const int32_t h = Sum(std::max<double>(item.MinHeight, oldHeight + a1));
        bag.SetValue(HeightKey, Sum(double(h) - GetCorrectionPosY(Sum(oldTop + h), true)));
    }
}
