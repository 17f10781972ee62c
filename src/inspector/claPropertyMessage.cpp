/*
 * Draws the note and measures it in the same pass. The wrapped height depends on the width and
 * font, so until the first drawing Event_GetHeight can only answer with the icon's height.
 */
#include "inspector/claPropertyMessage.h"

#include "services/Pictures.h"
#include "inspector/InspectorDrawing.h"

#include <QPainter>

claPropertyMessage::claPropertyMessage(const QString& message)
    : Message(message)
{
}

int32_t claPropertyMessage::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width)
{
    const QImage& icon = InspectorDrawing::PictureOf(picPropertyMessage());
    g.drawImage(x - 1, y + 1, icon);
    g.setPen(Qt::black);
    InspectorDrawing::SetTextSize(g, 10);
    // Leaves at least one pixel to wrap in when the row is narrower than its icon.
    const int wrapWidth = std::max(1, width - icon.width() - 7);
    // The first baseline sits at y + 1 + 10: the box starts one ascent above it.
    const QRect box(x + icon.width() + 2, y + 1 + 10 - g.fontMetrics().ascent(), wrapWidth, 100000);
    const QRect used = g.fontMetrics().boundingRect(box, Qt::TextWordWrap, Message);
    g.drawText(box, Qt::TextWordWrap, Message);
    // An empty note counts as 0, so the icon alone sets the height.
    Height = Message.isEmpty() ? 0 : used.height();
    return Event_GetHeight();
}

int32_t claPropertyMessage::Event_GetHeight()
{
    return std::max(InspectorDrawing::PictureOf(picPropertyMessage()).height(), Height);
}
