// The release that ends a gesture on a page area, the hover over its guides, the wheel, and
// the pointer entering and leaving the canvas.

#include "pages/claPageArea.h"

#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/claPage.h"
#include "platform/NumberUtils.h"
#include "services/App.h"

void claPageArea::Event_MouseUp(int32_t x, int32_t y)
{
    if (EditSelectedItem) {
        Selected(1)->CallMouseUp(x, y);
        return;
    }
    const bool guideChanged = ReleaseGuide(x, y);
    if (ActionSelect)
        SelectInsideBand();
    EditorHost* editor = Editor();
    if (editor && (ActionItemEdited || guideChanged)) {
        editor->CallSetUndoStep();
        editor->CallSetSaveChanges();
        editor->RefreshProperties();
    }
    ClearDragVariables();
    if (editor)
        editor->Refresh();
}

bool claPageArea::ReleaseGuide(int32_t x, int32_t y)
{
    const GuideGesture gesture = ActionGuide;
    ActionGuide = GuideGesture::None;
    const std::shared_ptr<claAlignmentGuide> guide = std::move(DragAlignmentGuide);
    DragAlignmentGuide = nullptr;
    if (!guide || gesture == GuideGesture::None)
        return false;
    if (x < claPage::RulerWidth || y < claPage::RulerWidth) {
        for (int32_t i = AlignmentGuide.Count(); i >= 1; --i)
            if (AlignmentGuide(i) == guide)
                AlignmentGuide.RemoveAt(i);
        if (EditorHost* editor = Editor())
            editor->SetMouseCursor(Qt::ArrowCursor);
        // A guide pulled out of a ruler and put back leaves the document as it was.
        return gesture == GuideGesture::Grabbed;
    }
    return gesture == GuideGesture::Created || guide->Pos != ActionGuideOldPos;
}

void claPageArea::SelectInsideBand()
{
    const int64_t left = std::min(ActionStartX, ActionSelectX);
    const int64_t right = std::max(ActionStartX, ActionSelectX);
    const int64_t top = std::min(ActionStartY, ActionSelectY);
    const int64_t bottom = std::max(ActionStartY, ActionSelectY);
    // Only items wholly inside the band count; an item it merely touches stays out.
    for (const PageItemPtr& item : Item) {
        const bool inside = left <= item->DrawX && int64_t(item->DrawX) + item->DrawWidth <= right
            && top <= item->DrawY && int64_t(item->DrawY) + item->DrawHeight <= bottom;
        if (inside)
            Selected.Append(item);
    }
    SelectionChanged();
}

void claPageArea::Event_MouseMove(int32_t x, int32_t y)
{
    if (EditSelectedItem) {
        Selected(1)->CallMouseMove(x, y);
        return;
    }
    DragAlignmentGuide = nullptr;
    EditorHost* editor = Editor();
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (GuidesEditable()) {
        // A guide is under the pointer only on its one-pixel line as drawn; the last one listed wins.
        const double zoom = Zoom();
        for (const auto& guide : AlignmentGuide) {
            if (guide->Alignment == 0 && int64_t(y) - DrawContentY == DoubleToInt32(guide->Pos * zoom)) {
                DragAlignmentGuide = guide;
                cursor = Qt::SplitVCursor;
            } else if (guide->Alignment == 1 && int64_t(x) - DrawContentX == DoubleToInt32(guide->Pos * zoom)) {
                DragAlignmentGuide = guide;
                cursor = Qt::SplitHCursor;
            }
        }
    }
    if (editor)
        editor->SetMouseCursor(cursor);
}

bool claPageArea::Event_MouseWheel(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY)
{
    return EditSelectedItem && Selected(1)->CallMouseWheel(x, y, deltaX, deltaY);
}

void claPageArea::Event_MouseEnter()
{
    if (EditSelectedItem)
        Selected(1)->CallMouseEnter();
}

void claPageArea::Event_MouseExit()
{
    if (EditSelectedItem)
        Selected(1)->CallMouseExit();
}
