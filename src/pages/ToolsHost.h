#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtCore/qnamespace.h>

// What the tool palette asks of the canvas that shows it: its size and place in the window,
// a redraw, the mouse cursor, and the tooltip carrier that the palette moves over the pointed
// tool. The palette canvas of the document window implements it.
class ToolsHost
{
public:
    virtual ~ToolsHost() = default;

    virtual QSize CanvasSize() const = 0;
    // The canvas's top-left corner in its window's coordinates.
    virtual QPoint CanvasCorner() const = 0;
    // The window a tool's drag starts from.
    virtual QObject* Window() const = 0;
    // Has the canvas draw the palette again (through claTools::Event_Paint).
    virtual void Repaint() = 0;
    virtual void SetMouseCursor(Qt::CursorShape shape) = 0;
    // The tooltip carrier: its place in palette coordinates and the text it shows.
    virtual QRect HelpTagPlace() const = 0;
    virtual void SetHelpTagPlace(const QRect& place) = 0;
    virtual QString HelpTag() const = 0;
    virtual void SetHelpTag(const QString& text) = 0;
};
