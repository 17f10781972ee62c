#pragma once

#include <QColor>
#include <QString>

// Colours as the six lower-case hexadecimal digits used in CSS, HTML and colour fields.
namespace ColorLibrary {
QString GetCodeOfColor(const QColor& color);
// Accepts a code with or without one leading "#"; never fails.
QColor GetColorOfCode(const QString& code);
}
