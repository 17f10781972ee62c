#include "pages/claItemDrawingCache.h"

#include "platform/DictionaryChanges.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace {

// Metres per inch, for giving a picture the resolution of the surface it stands for.
constexpr double MetresPerInch = 0.0254;

// Pictures are made and shown while painting, on the thread of the user interface only.
QSet<claItemDrawingCache*>& Kept()
{
    static QSet<claItemDrawingCache*> kept;
    return kept;
}

int64_t HeldBytes = 0;
quint64 LastShown = 0;

// The part of rect a picture covers, relative to rect: all of it, unless it is larger than the
// surface.
QRect PicturedPart(const QPainter& g, const QRect& rect)
{
    const QRect window = g.window();
    const bool fits = int64_t(rect.width()) * rect.height() <= int64_t(window.width()) * window.height();
    return (fits ? rect : rect.intersected(window)).translated(-rect.topLeft());
}

// Whether any of rect is being painted: on the surface, within the part of it that is asked
// for and within the painter's clip.
bool IsPainted(const QPainter& g, const QRect& rect)
{
    if (!rect.intersects(g.window()) || (g.hasClipping() && !g.clipRegion().intersects(rect)))
        return false;
    const QPaintEngine* engine = g.paintEngine();
    if (!engine || engine->systemClip().isEmpty())
        return true;
    return engine->systemClip().intersects(g.deviceTransform().mapRect(QRectF(rect)).toAlignedRect());
}

} // namespace

claItemDrawingCache::claItemDrawingCache() = default;

claItemDrawingCache::~claItemDrawingCache()
{
    Clear();
}

int64_t claItemDrawingCache::BytesHeld()
{
    return HeldBytes;
}

void claItemDrawingCache::Clear()
{
    for (Drawn& drawn : mDrawn)
        Forget(drawn);
    mDrawn.clear();
}

void claItemDrawingCache::Forget(Drawn& drawn)
{
    HeldBytes -= drawn.Picture.sizeInBytes();
    drawn.Picture = QImage();
    if (std::none_of(mDrawn.begin(), mDrawn.end(), [](const Drawn& d) { return !d.Picture.isNull(); }))
        Kept().remove(this);
}

claItemDrawingCache::Drawn* claItemDrawingCache::DrawnAt(const Stamp& stamp)
{
    // A change of the model or of the surface leaves no drawing valid.
    if (!mDrawn.empty() && (mDrawn.front().Of.Changes != stamp.Changes || mDrawn.front().Of.PixelRatio != stamp.PixelRatio))
        Clear();
    const auto found = std::find_if(mDrawn.begin(), mDrawn.end(), [&stamp](const Drawn& d) { return d.Of == stamp; });
    if (found == mDrawn.end())
        return nullptr;
    // The most recently shown first.
    std::rotate(mDrawn.begin(), found, found + 1);
    return &mDrawn.front();
}

void claItemDrawingCache::Draw(QPainter& g, const Key& key, const Drawing& draw)
{
    if (!g.device() || !g.worldTransform().isIdentity()) {
        Clear();
        draw(g);
        return;
    }
    const Stamp stamp{key.Rect.size(), key.Content.translated(-key.Rect.topLeft()), key.Zoom, key.Selected,
                      g.device()->devicePixelRatioF(), DictionaryChanges::Count()};
    const QRect part = PicturedPart(g, key.Rect);
    Drawn* drawn = DrawnAt(stamp);
    // What this state draws was drawn before, and none of it is wanted now.
    if (drawn && !IsPainted(g, key.Rect))
        return;
    // While the item keeps changing (dragging, resizing) a picture would be made for nothing:
    // one is made only when a painting finds what the last one drew.
    if (!drawn || drawn->Part != part) {
        if (!drawn) {
            // One drawing a zoom, and of the last few zooms only.
            auto replaced = std::find_if(mDrawn.begin(), mDrawn.end(), [&stamp](const Drawn& d) { return d.Of.Zoom == stamp.Zoom; });
            if (replaced == mDrawn.end() && mDrawn.size() >= KeptZooms)
                replaced = mDrawn.end() - 1;
            if (replaced != mDrawn.end()) {
                Forget(*replaced);
                mDrawn.erase(replaced);
            }
            mDrawn.insert(mDrawn.begin(), Drawn{stamp, part, QImage()});
        } else {
            Forget(*drawn);
            drawn->Part = part;
        }
        draw(g);
        return;
    }
    const QPoint at = key.Rect.topLeft() + part.topLeft();
    if (drawn->Picture.isNull() && !Picture(g, at, *drawn, draw)) {
        draw(g);
        return;
    }
    mLastShown = ++LastShown;
    if (!part.isEmpty())
        g.drawImage(at, drawn->Picture);
}

bool claItemDrawingCache::Picture(const QPainter& g, const QPoint& at, Drawn& drawn, const Drawing& draw)
{
    const qreal ratio = drawn.Of.PixelRatio;
    const QSize pixels(std::max(1, qCeil(drawn.Part.width() * ratio)), std::max(1, qCeil(drawn.Part.height() * ratio)));
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull() || !MakeRoom(picture.sizeInBytes()))
        return false;
    picture.setDevicePixelRatio(ratio);
    picture.setDotsPerMeterX(qRound(g.device()->logicalDpiX() / MetresPerInch));
    picture.setDotsPerMeterY(qRound(g.device()->logicalDpiY() / MetresPerInch));
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHints(g.renderHints());
    p.setFont(g.font());
    p.setPen(g.pen());
    p.setBrush(g.brush());
    p.setOpacity(g.opacity());
    p.translate(-at);
    const bool inside = draw(p);
    p.end();
    if (!inside)
        return false;
    drawn.Picture = std::move(picture);
    HeldBytes += drawn.Picture.sizeInBytes();
    Kept().insert(this);
    return true;
}

bool claItemDrawingCache::MakeRoom(int64_t bytes)
{
    if (bytes > BudgetBytes)
        return false;
    if (HeldBytes + bytes <= BudgetBytes)
        return true;
    std::vector<claItemDrawingCache*> byAge(Kept().begin(), Kept().end());
    std::sort(byAge.begin(), byAge.end(),
              [](const claItemDrawingCache* a, const claItemDrawingCache* b) { return a->mLastShown < b->mLastShown; });
    for (claItemDrawingCache* cache : byAge) {
        if (HeldBytes + bytes <= BudgetBytes)
            break;
        // The pictures of the item being drawn stay: the drawing in hand is one of them.
        if (cache != this)
            cache->Clear();
    }
    return HeldBytes + bytes <= BudgetBytes;
}
