#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>

class QPainter;

// A page item's last drawing on the canvas: a picture of the visible part of its rectangle,
// shown again while nothing it was drawn from has changed. It is drawn anew when any model
// value changed (DictionaryChanges counts the changes of every bag, so the item's own
// values, its text's runs, font templates, media and design alike), and when its place, size,
// zoom, selection, the visible part or the pixel ratio of the surface differ. A painter that
// is scaled or turned gets a direct drawing, and so does an item at its first painting after
// a change, so that scrolling and zooming pay for no picture. All pictures together stay
// within a budget: the least recently shown give way first, and an item that does not fit is
// drawn directly. It also remembers what the item's last placement was computed from, as that
// too holds while nothing changed.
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

    claItemDrawingCache();
    ~claItemDrawingCache();
    claItemDrawingCache(const claItemDrawingCache&) = delete;
    claItemDrawingCache& operator=(const claItemDrawingCache&) = delete;

    // Shows the kept picture when it still holds for key, otherwise draws through draw (into
    // a new picture when that may be kept, directly into g otherwise).
    void Draw(QPainter& g, const Key& key, const Drawing& draw);
    // Forgets the picture, as for an item drawn directly while it is edited.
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
    struct Stamp
    {
        Key Of;
        QRect Visible;
        qreal PixelRatio = 0;
        quint64 Changes = 0;
        bool operator==(const Stamp&) const = default;
    };

    bool Holds(const Stamp& stamp) const;
    void Keep(QImage picture, const Stamp& stamp);
    static bool MakeRoom(int64_t bytes);

    QImage mPicture;
    Stamp mStamp;
    // What the last direct drawing was drawn for.
    Stamp mSeen;
    bool mSeenValid = false;
    Placement mPlaced;
    bool mPlacedValid = false;
    bool mValid = false;
    quint64 mLastShown = 0;
};
