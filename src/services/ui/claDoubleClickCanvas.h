#pragma once

#include <QWidget>

#include <optional>

// A canvas that turns mouse-ups into double clicks: a mouse-up within the system's double-click
// interval of the previous mouse-up and within 5 pixels of it in X and in Y raises
// Event_DoubleClick; every other mouse-up, and one whose double click was left unhandled,
// raises Event_MouseUp. Each mouse-up is the reference for the next, so a triple click gives
// two double clicks. The first mouse-up of a new canvas is always a single click.
class claDoubleClickCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit claDoubleClickCanvas(QWidget* parent = nullptr);

    // The rule for a mouse-up at (x, y) at a time in milliseconds of a monotonic clock.
    void MouseUpAt(int x, int y, qint64 nowMs);

    static constexpr int Tolerance = 5;

protected:
    // A double click ended at (x, y); true when it is dealt with (no Event_MouseUp follows).
    virtual bool Event_DoubleClick(int, int) { return false; }
    virtual void Event_MouseUp(int, int) {}

    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool IsDoubleClick(int x, int y, qint64 nowMs) const;

    std::optional<qint64> mLastClickMs;
    int mLastClickX = 0;
    int mLastClickY = 0;
};
