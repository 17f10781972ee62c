#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

// A page item's last drawings on the canvas: pictures of its rectangle, shown again while
// nothing they were drawn from has changed, one for each of the last few zooms, so that a
// scroll or a return to an earlier zoom draws nothing anew. A picture holds for the item's size,
// zoom, selection and the pixel ratio of the surface wherever the item stands, and until any
// model value changes (DictionaryChanges counts the changes of every bag, so the item's own
// values, its text's runs, font templates, media and design alike). It covers the whole
// rectangle, or for an item larger than the surface the part of it on the surface. A painter
// that is scaled or turned gets a direct drawing, and so does an item at its first painting
// after a change, so that dragging pays for no picture. An item that was drawn for its present
// state already and lies outside the part being painted is not drawn at all: a scroll paints
// only the strip it uncovers. All pictures together stay within a budget: the least recently
// shown give way first, and an item that does not fit is drawn directly. It also remembers
// what the item's last placement was computed from, as that too holds while nothing changed.
class claItemDrawingCache
{
public:
    // What a drawing depends on besides the model values.
    struct Key
    {
        QRect Rect;
        QRect Content;
        double Zoom = 0;
        bool Selected = false;
        bool operator==(const Key&) const = default;
    };
    // What the item's placement on the canvas was computed from.
    struct Placement
    {
        int32_t X = 0;
        int32_t Y = 0;
        double Zoom = 0;
        int32_t MinWidth = 0;
        int32_t MinHeight = 0;
        quint64 Changes = 0;
        bool operator==(const Placement&) const = default;
    };
    // Draws into a painter, answering false when the drawing may reach outside Key::Rect.
    using Drawing = std::function<bool(QPainter&)>;

    // The memory all pictures may take together.
    static constexpr int64_t BudgetBytes = 128 * 1024 * 1024;

    // The zooms an item keeps pictures for.
    static constexpr size_t KeptZooms = 3;

    claItemDrawingCache();
    ~claItemDrawingCache();
    claItemDrawingCache(const claItemDrawingCache&) = delete;
    claItemDrawingCache& operator=(const claItemDrawingCache&) = delete;

    // Shows the kept picture when it still holds for key, otherwise draws through draw (into
    // a new picture when that may be kept, directly into g otherwise).
    void Draw(QPainter& g, const Key& key, const Drawing& draw);
    // Forgets the pictures, as for an item drawn directly while it is edited.
    void Clear();
    // Whether the item was last placed from the same values, so its rectangles still hold.
    bool IsPlacedAs(const Placement& placement) const { return mPlacedValid && mPlaced == placement; }
    void SetPlacement(const Placement& placement)
    {
        mPlaced = placement;
        mPlacedValid = true;
    }
    // The memory all pictures take now.
    static int64_t BytesHeld();

private:
    // What a drawing holds for wherever the item stands.
    struct Stamp
    {
        QSize Size;
        QRect Content;
        double Zoom = 0;
        bool Selected = false;
        qreal PixelRatio = 0;
        quint64 Changes = 0;
        bool operator==(const Stamp&) const = default;
    };
    // The last drawing at one zoom: the part of the rectangle it covers (relative to the
    // rectangle) and its picture, none while it was only drawn directly.
    struct Drawn
    {
        Stamp Of;
        QRect Part;
        QImage Picture;
    };

    Drawn* DrawnAt(const Stamp& stamp);
    // Draws into a new picture of drawn's part of the item standing at at; false when it cannot be kept.
    bool Picture(const QPainter& g, const QPoint& at, Drawn& drawn, const Drawing& draw);
    void Forget(Drawn& drawn);
    bool MakeRoom(int64_t bytes);

    std::vector<Drawn> mDrawn;
    Placement mPlaced;
    bool mPlacedValid = false;
    quint64 mLastShown = 0;
};
