/*
 * Stamps each mouse release with one clock shared by all canvases, compares it with the release
 * stored before it, and raises the event that fits.
 */
#include "services/ui/claDoubleClickCanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <cstdlib>

claDoubleClickCanvas::claDoubleClickCanvas(QWidget* parent)
    : QWidget(parent)
{
}

bool claDoubleClickCanvas::IsDoubleClick(int x, int y, qint64 nowMs) const
{
    return mLastClickMs && nowMs - *mLastClickMs <= QApplication::doubleClickInterval()
           && std::abs(x - mLastClickX) <= Tolerance && std::abs(y - mLastClickY) <= Tolerance;
}

void claDoubleClickCanvas::MouseUpAt(int x, int y, qint64 nowMs)
{
    // Judged before the stored click is overwritten below; otherwise a release would be compared
    // with itself and count as double.
    const bool handled = IsDoubleClick(x, y, nowMs) && Event_DoubleClick(x, y);
    mLastClickMs = nowMs;
    mLastClickX = x;
    mLastClickY = y;
    if (!handled)
        Event_MouseUp(x, y);
}

void claDoubleClickCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const QPoint at = event->position().toPoint();
    MouseUpAt(at.x(), at.y(), clock.elapsed());
}
