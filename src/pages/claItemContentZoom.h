#pragma once

#include <QPoint>
#include <cstdint>

class QPainter;
class claPageItem;

// The canvas shows an item's content at the canvas zoom by scaling the painter, not by each
// kind scaling its own lengths: a kind lays its content out and draws it as at 100 %, from
// its content origin on the canvas, and the painter scales it about that origin. Points the
// kind compares with its layout are taken back the same way.
class claItemContentZoom
{
public:
    // Raises the kind's drawing for the content box laid out at zoom (the item's DrawContentX
    // and DrawContentY, its content size in page pixels, zoom 1 for the kind).
    static void Draw(QPainter& g, claPageItem& item, double zoom);
    // A canvas point in the coordinates the content was drawn in.
    static QPoint ToContent(const claPageItem& item, int32_t x, int32_t y);
    // The canvas zoom the item is shown at; 1 without a canvas.
    static double ZoomOf(const claPageItem& item);
    // The content box in page pixels: the stored size less the borders and paddings.
    static int32_t ContentWidth(const claPageItem& item);
    static int32_t ContentHeight(const claPageItem& item);
};
