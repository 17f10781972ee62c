#include "pages/claItemContentZoom.h"

#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/claPageItem.h"
#include "platform/NumberUtils.h"

#include <QPainter>
#include <initializer_list>

namespace {

int32_t InnerSize(const claPageItem& item, const QString& sizeKey, std::initializer_list<const char*> insetKeys)
{
    double size = item.Bag().IntegerValue(sizeKey);
    for (const char* key : insetKeys)
        size -= item.Bag().IntegerValue(QLatin1String(key));
    return DoubleToInt32(size);
}

}

void claItemContentZoom::Draw(QPainter& g, claPageItem& item, double zoom)
{
    const int32_t x = item.DrawContentX;
    const int32_t y = item.DrawContentY;
    g.save();
    g.translate(x, y);
    g.scale(zoom, zoom);
    g.translate(-x, -y);
    if (zoom != 1.0)
        g.setRenderHint(QPainter::SmoothPixmapTransform);
    item.CallUpdate(g, x, y, ContentWidth(item), ContentHeight(item), 1.0);
    g.restore();
}

QPoint claItemContentZoom::ToContent(const claPageItem& item, int32_t x, int32_t y)
{
    const double zoom = ZoomOf(item);
    const auto back = [zoom](int32_t pos, int32_t origin) { return DoubleToInt32(origin + (double(pos) - origin) / zoom); };
    return QPoint(back(x, item.DrawContentX), back(y, item.DrawContentY));
}

double claItemContentZoom::ZoomOf(const claPageItem& item)
{
    const double zoom = item.Base && item.Base->Editor ? item.Base->Editor->Zoom() : 1.0;
    return zoom > 0 ? zoom : 1.0;
}

int32_t claItemContentZoom::ContentWidth(const claPageItem& item)
{
    return InnerSize(item, claPageItem::WidthKey, {"BorderLeftWidth", "PaddingLeft", "PaddingRight", "BorderRightWidth"});
}

int32_t claItemContentZoom::ContentHeight(const claPageItem& item)
{
    return InnerSize(item, claPageItem::HeightKey, {"BorderTopWidth", "PaddingTop", "PaddingBottom", "BorderBottomWidth"});
}
