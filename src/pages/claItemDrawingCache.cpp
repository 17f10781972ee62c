#include "pages/claItemDrawingCache.h"

#include "platform/DictionaryChanges.h"

#include <QPaintDevice>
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

QRect VisiblePart(const QPainter& g, const QRect& rect)
{
    QRect visible = rect.intersected(g.window());
    if (g.hasClipping())
        visible = visible.intersected(g.clipBoundingRect().toAlignedRect());
    return visible;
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
    if (!mValid)
        return;
    mValid = false;
    HeldBytes -= mPicture.sizeInBytes();
    mPicture = QImage();
    Kept().remove(this);
}

bool claItemDrawingCache::Holds(const Stamp& stamp) const
{
    return mValid && mStamp == stamp;
}

void claItemDrawingCache::Draw(QPainter& g, const Key& key, const Drawing& draw)
{
    if (!g.device() || !g.worldTransform().isIdentity()) {
        Clear();
        draw(g);
        return;
    }
    const Stamp stamp{key, VisiblePart(g, key.Rect), g.device()->devicePixelRatioF(), DictionaryChanges::Count()};
    if (!Holds(stamp)) {
        Clear();
        // While the item keeps changing (scrolling, zooming, dragging) a picture would be
        // drawn for nothing: one is made only when a painting finds what the last one drew.
        if (!mSeenValid || !(mSeen == stamp)) {
            mSeen = stamp;
            mSeenValid = true;
            draw(g);
            return;
        }
        // An item out of sight is still drawn once, into a pixel, for what its drawing lays out.
        const QSize pixels(std::max(1, qCeil(stamp.Visible.width() * stamp.PixelRatio)),
                           std::max(1, qCeil(stamp.Visible.height() * stamp.PixelRatio)));
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull() || !MakeRoom(picture.sizeInBytes())) {
            draw(g);
            return;
        }
        picture.setDevicePixelRatio(stamp.PixelRatio);
        picture.setDotsPerMeterX(qRound(g.device()->logicalDpiX() / MetresPerInch));
        picture.setDotsPerMeterY(qRound(g.device()->logicalDpiY() / MetresPerInch));
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHints(g.renderHints());
        p.setFont(g.font());
        p.setPen(g.pen());
        p.setBrush(g.brush());
        p.setOpacity(g.opacity());
        p.translate(-stamp.Visible.topLeft());
        const bool inside = draw(p);
        p.end();
        if (!inside) {
            draw(g);
            return;
        }
        Keep(std::move(picture), stamp);
    }
    mLastShown = ++LastShown;
    if (!mStamp.Visible.isEmpty())
        g.drawImage(mStamp.Visible.topLeft(), mPicture);
}

void claItemDrawingCache::Keep(QImage picture, const Stamp& stamp)
{
    mPicture = std::move(picture);
    mStamp = stamp;
    mValid = true;
    HeldBytes += mPicture.sizeInBytes();
    Kept().insert(this);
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
        cache->Clear();
    }
    return true;
}
