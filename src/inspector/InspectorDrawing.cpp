/*
 * Small helpers for fonts, palette colours, text placement and masked pictures, which keep no
 * state of their own; the colours are read from the application palette at each call.
 */
#include "inspector/InspectorDrawing.h"

#include "platform/NilObjectException.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

void InspectorDrawing::SetTextSize(QPainter& g, int size)
{
    QFont font = g.font();
    font.setPixelSize(size);
    g.setFont(font);
}

QColor InspectorDrawing::TextColor(bool live)
{
    return QGuiApplication::palette().color(live ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
}

QColor InspectorDrawing::DarkBevelColor()
{
    return QGuiApplication::palette().color(QPalette::Dark);
}

// Uses the painter's current font, so set the text size first. With top 10, height 20, size 12 and
// a line height of 15 the sum is 24.5, cut to 24.
int32_t InspectorDrawing::CentredBaseline(const QPainter& g, int32_t top, int32_t height, int size)
{
    const int lineHeight = g.fontMetrics().height();
    return static_cast<int32_t>(top + size + (height - lineHeight) / 2.0);
}

void InspectorDrawing::DrawFitted(QPainter& g, const QString& text, int32_t x, int32_t baseline, int32_t maxWidth)
{
    // A box narrower than nothing counts as width 0 instead of passing a negative width on.
    const QString shown = g.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, maxWidth));
    g.drawText(x, baseline, shown);
}

QImage InspectorDrawing::BlackOfShape(const QImage& shape)
{
    QImage black(shape.size(), QImage::Format_ARGB32);
    black.fill(Qt::black);
    return ResourceFile::WithMask(black, shape);
}

const QImage& InspectorDrawing::PictureOf(const ResourceFile::Picture& picture)
{
    return Checked(picture);
}
