#pragma once

#include <QPainter>
#include <QWidget>

// The dotted frame a control drawn by the program shows around area while it has the keyboard
// focus.
inline void DrawFocusFrame(QPainter& painter, const QWidget& control, const QRect& area)
{
    if (!control.hasFocus())
        return;
    painter.setPen(QPen(control.palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(1, 1, -2, -2));
}

// The frame around the whole control.
inline void DrawFocusFrame(QPainter& painter, const QWidget& control)
{
    DrawFocusFrame(painter, control, control.rect());
}
