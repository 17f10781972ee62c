/*
 * Turns Qt's mouse events into calls of the Event_ handlers, which show the link's state by its
 * text colour. From an accepted press until the release, mPressed keeps enter and leave events
 * from changing the colour, so the drag handler alone picks it. A release inside the label opens
 * its text as an address.
 */
#include "app/claStaticTextLink.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

claStaticTextLink::claStaticTextLink(QWidget* parent)
    : QLabel(parent)
{
    SetTextColor(kNormalColor);
    Event_Open();
}

bool claStaticTextLink::IsInside(int x, int y) const
{
    // The edges count as outside: in a label 309 wide, x runs from 1 to 308.
    return x > 0 && x < width() && y > 0 && y < height();
}

void claStaticTextLink::Event_Open()
{
    setCursor(Qt::PointingHandCursor);
}

void claStaticTextLink::Event_MouseEnter()
{
    SetTextColor(kHoverColor);
}

void claStaticTextLink::Event_MouseExit()
{
    SetTextColor(kNormalColor);
}

bool claStaticTextLink::Event_MouseDown(int, int)
{
    SetTextColor(kPressedColor);
    return true;
}

void claStaticTextLink::Event_MouseDrag(int x, int y)
{
    SetTextColor(IsInside(x, y) ? kPressedColor : kNormalColor);
}

void claStaticTextLink::Event_MouseUp(int x, int y)
{
    if (IsInside(x, y))
        QDesktopServices::openUrl(QUrl(text()));
    SetTextColor(kNormalColor);
}

void claStaticTextLink::enterEvent(QEnterEvent*)
{
    if (!mPressed)
        Event_MouseEnter();
}

void claStaticTextLink::leaveEvent(QEvent*)
{
    if (!mPressed)
        Event_MouseExit();
}

void claStaticTextLink::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // When a derived handler returns false, the event is left to the parent widget and no drag or
    // release handler follows.
    mPressed = Event_MouseDown(at.x(), at.y());
    event->setAccepted(mPressed);
}

void claStaticTextLink::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (mPressed)
        Event_MouseDrag(at.x(), at.y());
}

void claStaticTextLink::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!mPressed)
        return;
    mPressed = false;
    Event_MouseUp(at.x(), at.y());
}

void claStaticTextLink::SetTextColor(QRgb color)
{
    mTextColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(color));
    setPalette(palette);
}
