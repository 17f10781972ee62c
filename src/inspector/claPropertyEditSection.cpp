/*
 * Stacks the rows of a section below its title and finds the row under a click by adding up the
 * same row heights. Drawing, measuring and hit testing each walk Properties in order, so a row has
 * to report a steady height. Active remembers the row last clicked or focused, from which
 * FocusNext goes on.
 */
#include "inspector/claPropertyEditSection.h"

#include "services/Pictures.h"
#include "inspector/InspectorDrawing.h"
#include "inspector/claPropertySeperator.h"

#include <QPainter>

namespace {
// Update and GetHeight must agree on an open section: with 40 pixels of rows, 23 + 40 + 3 and 21 +
// 5 + 40 both give 66.
constexpr int32_t SpaceBelowRowsDrawn = 3;
constexpr int32_t SpaceBelowRowsCounted = 5;
}

claPropertyEditSection::claPropertyEditSection(const QString& title)
    : Title(title)
    , Arrow(InspectorDrawing::BlackOfShape(InspectorDrawing::PictureOf(picPropertiesSection())))
    , ArrowSelected(InspectorDrawing::BlackOfShape(InspectorDrawing::PictureOf(picPropertiesSectionSelected())))
{
}

void claPropertyEditSection::AddSeperator()
{
    Properties.Append(std::make_shared<claPropertySeperator>(QString()));
}

int32_t claPropertyEditSection::Update(QPainter& g, int32_t top, int32_t width, bool open)
{
    const QImage& band = InspectorDrawing::PictureOf(picPropertiesSectionBack());
    g.drawImage(QRect(0, top - 1, width, band.height()), band);
    g.drawImage(1, top, open ? ArrowSelected : Arrow);
    g.setPen(Qt::black);
    InspectorDrawing::SetTextSize(g, 12);
    g.drawText(Arrow.width(), top + 12 + 2, Title);
    if (!open)
        return HeaderHeight;
    int32_t y = RowsDrawnTop;
    for (const auto& row : Properties) {
        // A row finds its host through this link, so it is set before the row draws.
        row->Parent = weak_from_this();
        y += row->CallUpdate(g, RowLeft, top + y, width - 2);
    }
    return y + SpaceBelowRowsDrawn;
}

int32_t claPropertyEditSection::GetHeight(bool open)
{
    if (!open)
        return HeaderHeight;
    int32_t height = HeaderHeight + SpaceBelowRowsCounted;
    for (const auto& row : Properties)
        height += row->CallGetHeight();
    return height;
}

bool claPropertyEditSection::Action(int32_t x, int32_t y, int32_t width, int32_t top)
{
    int32_t rowTop = RowsHitTop;
    for (int i = 1; i <= Properties.Count(); ++i) {
        const int32_t rowBottom = rowTop + Properties(i)->CallGetHeight();
        if (rowTop < y && y < rowBottom) {
            Active = i;
            Properties(i)->Parent = weak_from_this();
            // The row gets y relative to its own top, while top stays a position on the canvas.
            return Properties(i)->CallAction(x, y - rowTop, width, top + rowTop);
        }
        rowTop = rowBottom;
    }
    return false;
}

void claPropertyEditSection::FocusNext()
{
    const int count = Properties.Count();
    // Active counts from 1, with 0 for no row yet. With 4 rows and Active 2 the rows are tried in
    // the order 3, 4, 1, 2.
    int k = Active >= count ? 0 : Active;
    for (int tried = 0; tried < count; ++tried) {
        ++k;
        Properties(k)->Parent = weak_from_this();
        if (Properties(k)->CallSetFocus()) {
            Active = k;
            return;
        }
        if (k == count)
            k = 0;
    }
}
