#pragma once

#include <QColor>
#include "services/ResourceFile.h"

#include <QImage>
#include <QString>
#include <cstdint>

class QPainter;

// Drawing helpers shared by the inspector's sections and rows.
namespace InspectorDrawing {

// Sets the painter's font to the given text size in pixels.
void SetTextSize(QPainter& g, int size);
// The system's text colour for a live row, its disabled-text colour otherwise.
QColor TextColor(bool live);
// The system's dark bevel colour, for box outlines.
QColor DarkBevelColor();
// Baseline that centres one line of the painter's font in a box: top + size + (height - line height) / 2.
int32_t CentredBaseline(const QPainter& g, int32_t top, int32_t height, int size);
// Draws text on one line at x and baseline, shortened with an ellipsis to maxWidth.
void DrawFitted(QPainter& g, const QString& text, int32_t x, int32_t baseline, int32_t maxWidth);
// A black picture of the shape's size that shows where the shape is dark.
QImage BlackOfShape(const QImage& shape);
// A built-in picture; a missing one is a fault of the program, not of the user's data.
const QImage& PictureOf(const ResourceFile::Picture& picture);

}
