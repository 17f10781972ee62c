#pragma once

#include <QList>
#include <QRect>

// Restored window geometry and the screens there are now: a window whose title bar would lie
// on no screen (one removed since the geometry was stored) comes back onto the first screen.
class ScreenPlacement
{
public:
    // The geometry to use: unchanged while the band of its title bar meets an available
    // screen area, else moved (and shrunk where needed) into the first area.
    static QRect Place(const QRect& geometry, const QList<QRect>& available);
    // The same against the available areas of the screens connected now.
    static QRect OnScreens(const QRect& geometry);
};
