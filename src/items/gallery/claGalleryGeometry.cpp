/*
 * Holds the measures of a gallery's grid, read once from the item's values, so later changes to
 * the bag need a new object. A cell is border, padding and icon box; the steps add the gap to the
 * next cell. Place and Advance walk the grid cell by cell, while Columns and MinimumSize work out
 * its extent without walking.
 */
#include "items/gallery/claGalleryGeometry.h"

#include "items/gallery/claItemGallery.h"
#include "model/claDynamicVariables.h"
#include "platform/NumberUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Sums of stored values may leave the Int32 range; they saturate instead.
int32_t Sum(std::initializer_list<int64_t> values)
{
    // Adding in 64 bits first lets two values of 2000000000 end at 2147483647 instead of
    // overflowing.
    int64_t total = 0;
    for (const int64_t value : values)
        total += value;
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

} // namespace

claGalleryGeometry::claGalleryGeometry(const claDynamicVariables& bag)
    // A box under one pixel would fit every picture to nothing; it is taken as one pixel.
    : IconWidth(std::max(1, bag.IntegerValue(claItemGallery::IconWidthKey)))
    , IconHeight(std::max(1, bag.IntegerValue(claItemGallery::IconHeightKey)))
    , PaddingLeft(bag.IntegerValue(QStringLiteral("IconPaddingLeft")))
    , PaddingTop(bag.IntegerValue(QStringLiteral("IconPaddingTop")))
    , PaddingRight(bag.IntegerValue(QStringLiteral("IconPaddingRight")))
    , PaddingBottom(bag.IntegerValue(QStringLiteral("IconPaddingBottom")))
    , BorderLeft(bag.IntegerValue(QStringLiteral("IconBorderLeftWidth")))
    , BorderTop(bag.IntegerValue(QStringLiteral("IconBorderTopWidth")))
    , BorderRight(bag.IntegerValue(QStringLiteral("IconBorderRightWidth")))
    , BorderBottom(bag.IntegerValue(QStringLiteral("IconBorderBottomWidth")))
    , MarginVertical(bag.IntegerValue(claItemGallery::MarginVerticalKey))
    , MarginHorizontal(bag.IntegerValue(claItemGallery::MarginHorizontalKey))
{
}

int32_t claGalleryGeometry::CellWidth() const
{
    return Sum({BorderLeft, PaddingLeft, IconWidth, PaddingRight, BorderRight});
}

int32_t claGalleryGeometry::CellHeight() const
{
    return Sum({BorderTop, PaddingTop, IconHeight, PaddingBottom, BorderBottom});
}

int32_t claGalleryGeometry::ColumnStep() const
{
    // MarginVertical is the gap between columns. The step is at least 1 because Columns divides by
    // it and a negative gap could bring it to zero.
    return std::max(1, Sum({CellWidth(), MarginVertical}));
}

int32_t claGalleryGeometry::RowStep() const
{
    // MarginHorizontal is the gap between rows. Nothing divides by this step, so it has no lower
    // limit.
    return Sum({CellHeight(), MarginHorizontal});
}

// A cell fits while it ends within width; with the usual step (cell width plus the gap) this is
// floor((width + gap) / step).
int32_t claGalleryGeometry::Columns(int32_t width) const
{
    // With cells of 110, a step of 120 and width 350 this is floor(240 / 120) + 1 = 3; at width
    // 349 it is 2. A width below one cell gives 0 or less, raised to 1.
    const double columns = std::floor((double(width) - CellWidth()) / ColumnStep()) + 1;
    return std::max(1, DoubleToInt32(columns));
}

QSize claGalleryGeometry::FitPicture(QSize picture) const
{
    int32_t w = picture.width();
    int32_t h = picture.height();
    // Width is fitted first, then height on the result: 400 x 400 in a box of 100 x 50 becomes 100
    // x 100, then 50 x 50. Smaller pictures are not enlarged.
    if (IconWidth < w) {
        const double f = double(IconWidth) / w;
        w = IconWidth;
        // Keeps very flat pictures visible: 5000 x 10 at width 100 would be 0.2 high and becomes
        // 1.
        h = DoubleToInt32(std::max(f * h, 1.0));
    }
    if (IconHeight < h) {
        const double f = double(IconHeight) / h;
        h = IconHeight;
        w = DoubleToInt32(std::max(f * w, 1.0));
    }
    return QSize(w, h);
}

double claGalleryGeometry::PictureLeft(int32_t fittedWidth) const
{
    // Measured from the cell's outer edge, so the border counts: 1 + 5 + (100 - 75) / 2 = 18.5.
    return double(BorderLeft) + PaddingLeft + (double(IconWidth) - fittedWidth) / 2.0;
}

double claGalleryGeometry::PictureTop(int32_t fittedHeight) const
{
    return double(BorderTop) + PaddingTop + (double(IconHeight) - fittedHeight) / 2.0;
}

QSize claGalleryGeometry::MinimumSize(int32_t innerWidth, int32_t entries) const
{
    const int32_t columns = Columns(innerWidth);
    const double rows = std::ceil(double(entries) / columns);
    // Each row step includes a gap, so the one after the last row is taken off: 3 rows of 120 with
    // gap 10 need 350. Without entries one cell's height remains.
    const double height = std::max(double(CellHeight()), rows * RowStep() - double(MarginHorizontal));
    return QSize(std::max(1, CellWidth()), std::max(1, DoubleToInt32(height)));
}

QPoint claGalleryGeometry::Place(QPoint cursor, int32_t width) const
{
    // A cell at x 0 stays even when it is wider than the row, since a new row would not help it.
    if (cursor.x() > 0 && Sum({cursor.x(), CellWidth()}) > width)
        return QPoint(0, Sum({cursor.y(), RowStep()}));
    return cursor;
}

QPoint claGalleryGeometry::Advance(QPoint cell) const
{
    return QPoint(Sum({cell.x(), ColumnStep()}), cell.y());
}
