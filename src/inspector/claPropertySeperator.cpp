/*
 * Draws a line or a titled band, depending on whether the caption is empty. Drawing returns
 * Event_GetHeight, so layout and hit testing agree.
 */
#include "inspector/claPropertySeperator.h"

#include "services/Pictures.h"
#include "inspector/InspectorDrawing.h"
#include "inspector/InspectorHost.h"

#include <QPainter>

claPropertySeperator::claPropertySeperator(const QString& caption)
    : Caption(caption)
{
}

int32_t claPropertySeperator::Event_GetHeight()
{
    return Caption.isEmpty() ? 7 : 22;
}

int32_t claPropertySeperator::Event_Update(QPainter& g, int32_t, int32_t y, int32_t width)
{
    if (Caption.isEmpty()) {
        // In a row 7 pixels high this leaves three pixels above the line and three below.
        g.fillRect(0, y + 3, width + 2, 1, QColor(140, 140, 140));
    } else {
        const QImage& band = InspectorDrawing::PictureOf(picPropertiesSeperatorBack());
        // The section hands its rows a width 2 less than its own, so without a host width + 2
        // gives the full width again.
        const int canvasWidth = Host() ? Host()->CanvasWidth() : width + 2;
        g.drawImage(QRect(0, y + 3, canvasWidth, band.height()), band, QRect(0, 0, 1, band.height()));
        g.setPen(Qt::black);
        InspectorDrawing::SetTextSize(g, 10);
        g.drawText(4, y + 3 + 3 + 10, Caption);
    }
    return Event_GetHeight();
}
