/*
 * Checks whether enough of a window's top band lies on one of the given areas and otherwise moves
 * the window to the first one, which OnScreens makes the primary screen's.
 */
#include "platform/ui/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Enough of the top edge to take hold of the window and drag it.
constexpr int GripHeight = 20;
constexpr int GripWidth = 40;

}

QRect ScreenPlacement::Place(const QRect& geometry, const QList<QRect>& available)
{
    if (available.isEmpty())
        return geometry;
    const QRect grip(geometry.left(), geometry.top(), geometry.width(), std::min(geometry.height(), GripHeight));
    for (const QRect& area : available) {
        const QRect seen = area.intersected(grip);
        // Each area must show enough by itself: a 1000 wide window with 30 pixels on one area is
        // not held there, as 40 are needed. A narrower window must show its full width.
        if (seen.width() >= std::min(GripWidth, grip.width()) && !seen.isEmpty())
            return geometry;
    }
    const QRect& area = available.first();
    QRect placed(area.topLeft(), geometry.size().boundedTo(area.size()));
    return placed;
}

QRect ScreenPlacement::OnScreens(const QRect& geometry)
{
    QList<QRect> available;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        available << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            available << screen->availableGeometry();
    return Place(geometry, available);
}
