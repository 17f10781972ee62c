/*
 * Draws an item's content at the canvas zoom while the item itself works in unzoomed page pixels,
 * and turns pointer positions back into those pixels. Draw and ToContent must stay exact opposites
 * around the same origin, DrawContentX and DrawContentY, or clicks would miss what is painted.
 */
#include "pages/claItemContentZoom.h"

#include "model/claBorder.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/claPageItem.h"
#include "platform/NumberUtils.h"

#include <QPainter>

namespace {

// The size under sizeKey less the four insets under insetKeys: keys made once, as every paint
// and build of every item asks.
int32_t InnerSize(const claPageItem& item, const QString& sizeKey, const QString (&insetKeys)[4])
{
    // Summed as double so that extreme values cannot overflow int32_t on the way. A width of 200
    // with borders of 1 and paddings of 10 leaves 178.
    double size = item.Bag().IntegerValue(sizeKey);
    for (const QString& key : insetKeys)
        size -= item.Bag().IntegerValue(key);
    return DoubleToInt32(size);
}

}

void claItemContentZoom::Draw(QPainter& g, claPageItem& item, double zoom)
{
    const int32_t x = item.DrawContentX;
    const int32_t y = item.DrawContentY;
    g.save();
    // The three steps scale around the content's corner, which stays in place: with x = 100 and
    // zoom 2, position 130 is painted at 160.
    g.translate(x, y);
    g.scale(zoom, zoom);
    g.translate(-x, -y);
    if (zoom != 1.0)
        g.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter already scales, so the item is told a zoom of 1.0; the real zoom would be
    // applied twice.
    item.CallUpdate(g, x, y, ContentWidth(item), ContentHeight(item), 1.0);
    g.restore();
}

QPoint claItemContentZoom::ToContent(const claPageItem& item, int32_t x, int32_t y)
{
    const double zoom = ZoomOf(item);
    // Undoes Draw's scaling: 100 + (160 - 100) / 2 = 130.
    const auto back = [zoom](int32_t pos, int32_t origin) { return DoubleToInt32(origin + (double(pos) - origin) / zoom); };
    return QPoint(back(x, item.DrawContentX), back(y, item.DrawContentY));
}

double claItemContentZoom::ZoomOf(const claPageItem& item)
{
    const double zoom = item.Base && item.Base->Editor ? item.Base->Editor->Zoom() : 1.0;
    // ToContent divides by this value, so zero and negative zooms count as 1.0.
    return zoom > 0 ? zoom : 1.0;
}

int32_t claItemContentZoom::ContentWidth(const claPageItem& item)
{
    // Border names 0 and 1 count towards the width, 2 and 3 towards the height.
    static const QString insets[] = {claBorder::WidthNames[0], QStringLiteral("PaddingLeft"),
                                     QStringLiteral("PaddingRight"), claBorder::WidthNames[1]};
    return InnerSize(item, claPageItem::WidthKey, insets);
}

int32_t claItemContentZoom::ContentHeight(const claPageItem& item)
{
    static const QString insets[] = {claBorder::WidthNames[2], QStringLiteral("PaddingTop"),
                                     QStringLiteral("PaddingBottom"), claBorder::WidthNames[3]};
    return InnerSize(item, claPageItem::HeightKey, insets);
}
