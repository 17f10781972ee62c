#pragma once

#include <QPainter>
#include <QWidget>

// The dotted frame a control drawn by the program shows while it has the keyboard focus.
inline void DrawFocusFrame(QPainter& painter, const QWidget& control)
{
    if (!control.hasFocus())
        return;
    painter.setPen(QPen(control.palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(control.rect().adjusted(1, 1, -2, -2));
}
