#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>

class claDynamicVariables;

// The grid a gallery lays its thumbnails out in: equal cells (border, padding, icon box), filled
// row by row from the top left of the content. The canvas, the built page and the item's minimum
// size share it, so all three break rows at the same places. A row always holds at least one
// cell, and the column step is at least one pixel, whatever the stored values are.
class claGalleryGeometry
{
public:
    // Reads the "Icon" part values and the margins of a gallery's bag.
    explicit claGalleryGeometry(const claDynamicVariables& bag);
    claGalleryGeometry() = default;

    int32_t CellWidth() const;
    int32_t CellHeight() const;
    int32_t ColumnStep() const;
    int32_t RowStep() const;
    // The cells a row of width holds.
    int32_t Columns(int32_t width) const;
    // The size a picture is shown at: fitted into the icon box, never enlarged, no side below 1.
    QSize FitPicture(QSize picture) const;
    // Where a fitted picture sits inside its cell: centred in the icon box (halves kept).
    double PictureLeft(int32_t fittedWidth) const;
    double PictureTop(int32_t fittedHeight) const;
    // The smallest content size for entries in a content of innerWidth.
    QSize MinimumSize(int32_t innerWidth, int32_t entries) const;
    // The place of the next cell from the cursor: the cursor itself, or the start of the next row
    // when the cell would end beyond width and the row already holds a cell.
    QPoint Place(QPoint cursor, int32_t width) const;
    // The cursor after a cell placed at cell.
    QPoint Advance(QPoint cell) const;

    int32_t IconWidth = 120;
    int32_t IconHeight = 120;
    int32_t PaddingLeft = 0;
    int32_t PaddingTop = 0;
    int32_t PaddingRight = 0;
    int32_t PaddingBottom = 0;
    int32_t BorderLeft = 0;
    int32_t BorderTop = 0;
    int32_t BorderRight = 0;
    int32_t BorderBottom = 0;
    // The gap between two cells of a row.
    int32_t MarginVertical = 10;
    // The gap between two rows.
    int32_t MarginHorizontal = 10;
};
