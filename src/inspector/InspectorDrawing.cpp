#include "inspector/InspectorDrawing.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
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
    return QApplication::palette().color(live ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
}

QColor InspectorDrawing::DarkBevelColor()
{
    return QApplication::palette().color(QPalette::Dark);
}

int32_t InspectorDrawing::CentredBaseline(const QPainter& g, int32_t top, int32_t height, int size)
{
    const int lineHeight = g.fontMetrics().height();
    return static_cast<int32_t>(top + size + (height - lineHeight) / 2.0);
}

void InspectorDrawing::DrawFitted(QPainter& g, const QString& text, int32_t x, int32_t baseline, int32_t maxWidth)
{
    const QString shown = g.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, maxWidth));
    g.drawText(x, baseline, shown);
}

QPixmap InspectorDrawing::BlackOfShape(const QPixmap& shape)
{
    if (shape.isNull())
        return {};
    const QImage source = shape.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage black(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            // Dark and opaque shows black; white or transparent lets the band through.
            const int coverage = (255 - qGray(pixel)) * qAlpha(pixel) / 255;
            black.setPixel(x, y, qRgba(0, 0, 0, coverage));
        }
    }
    return QPixmap::fromImage(black);
}

QPixmap InspectorDrawing::Picture(int id)
{
    static QHash<int, QPixmap> loaded;
    auto found = loaded.find(id);
    if (found == loaded.end())
        found = loaded.insert(id, QPixmap(QStringLiteral(":/pictures/%1.png").arg(id)));
    return found.value();
}
