// The overlay of a page area: selection marks, alignment guides with the label of the guide
// in hand, the rubber band, then the items' own top layers. Nothing is clipped.

#include "pages/claPageArea.h"

#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "platform/NumberUtils.h"
#include "services/App.h"
#include "services/Pictures.h"

#include <QPainter>

#include <algorithm>

namespace {

// The selection styles of the canvas used here.
enum SelectionStyle { EditedItemBands = 0, ItemFrame = 1, LockedItemFrame = 3, RubberBand = 4 };

constexpr QRgb GuideColor = 0x0000FF;
constexpr QRgb GuideLabelColor = 0x9D9D9D;
constexpr int32_t GuideLabelSize = 9;
// The label sits just below a horizontal guide beside the left ruler, or just right of a
// vertical guide below the top ruler.
constexpr int32_t LabelPictureAt = 18;
constexpr int32_t LabelGap = 2;
constexpr int32_t LabelTextIndent = 2;

}

void claPageArea::UpdateTop(QPainter& g, int32_t x, int32_t y, int32_t, int32_t, double zoom)
{
    DrawSelectionMarks(g);
    if (App::Preferences().AlignmentGuidesUse) {
        DrawGuides(g, x, y, zoom);
        DrawGuideLabel(g, x, y, zoom);
    }
    DrawRubberBand(g);
    for (int32_t i = 1; i <= Item.Count(); ++i) {
        const claPageItem& item = *Item(i);
        Item(i)->CallUpdateTop(g, item.DrawContentX, item.DrawContentY, item.DrawContentWidth, item.DrawContentHeight, zoom);
    }
}

void claPageArea::DrawSelectionMarks(QPainter& g) const
{
    EditorHost* editor = Editor();
    if (!editor)
        return;
    for (const PageItemPtr& item : Selected) {
        const int32_t style = EditSelectedItem ? EditedItemBands
            : item->Bag().BooleanValue(claPageItem::LockedKey) ? LockedItemFrame : ItemFrame;
        editor->DrawSelection(g, item->DrawX, item->DrawY, item->DrawWidth, item->DrawHeight, style);
    }
}

// The guides of the area and, while the preference asks for them, of its template chain, all
// from this area's content corner. A guide's position is in page pixels.
void claPageArea::DrawGuides(QPainter& g, int32_t x, int32_t y, double zoom) const
{
    const EditorHost* editor = Editor();
    const int32_t width = editor ? editor->CanvasWidth() : 0;
    const int32_t height = editor ? editor->CanvasHeight() : 0;
    const bool throughChain = App::Preferences().AlignmentGuidesTemplate;
    QList<const claPageArea*> walked{this};
    for (const claPageArea* area = this; area; area = throughChain ? NextInChain(*area, walked) : nullptr) {
        for (const auto& guide : area->AlignmentGuide) {
            const int32_t offset = DoubleToInt32(guide->Pos * zoom);
            if (guide->Alignment == 0)
                g.fillRect(0, DoubleToInt32(double(y) + offset), width, 1, QColor(GuideColor));
            else if (guide->Alignment == 1)
                g.fillRect(DoubleToInt32(double(x) + offset), 0, 1, height, QColor(GuideColor));
        }
    }
}

void claPageArea::DrawGuideLabel(QPainter& g, int32_t x, int32_t y, double zoom) const
{
    if (!DragAlignmentGuide)
        return;
    const claAlignmentGuide& guide = *DragAlignmentGuide;
    const bool horizontal = guide.Alignment == 0;
    if (!horizontal && guide.Alignment != 1)
        return;
    QFont font = g.font();
    font.setPixelSize(GuideLabelSize);
    g.setFont(font);
    g.setPen(QColor(GuideLabelColor));
    const int32_t line = DoubleToInt32(double(horizontal ? y : x) + DoubleToInt32(guide.Pos * zoom));
    const int32_t left = horizontal ? LabelPictureAt : DoubleToInt32(double(line) + LabelGap);
    const int32_t top = horizontal ? DoubleToInt32(double(line) + LabelGap) : LabelPictureAt;
    if (const ResourceFile::Picture picture = picAlignmentGuidePos())
        g.drawImage(left, top, *picture);
    // The baseline stands one pixel below the text size under the picture's top.
    g.drawText(left + LabelTextIndent, top + GuideLabelSize + 1, QString::number(guide.Pos));
}

void claPageArea::DrawRubberBand(QPainter& g) const
{
    EditorHost* editor = Editor();
    if (!ActionSelect || !editor)
        return;
    const int32_t left = std::min(ActionStartX, ActionSelectX);
    const int32_t top = std::min(ActionStartY, ActionSelectY);
    editor->DrawSelection(g, left, top, DoubleToInt32(double(std::max(ActionStartX, ActionSelectX)) - left),
                          DoubleToInt32(double(std::max(ActionStartY, ActionSelectY)) - top), RubberBand);
}
