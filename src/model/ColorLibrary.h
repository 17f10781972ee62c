#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Colours as the six lower-case hexadecimal digits used in CSS, HTML and colour fields.
namespace ColorLibrary {
QString GetCodeOfColor(const QColor& color);
// Accepts a code with or without one leading "#"; never fails.
QColor GetColorOfCode(const QString& code);
// A code the user typed: blanks around it and one leading "#" allowed, then three digits
// (shorthand), six, or eight (the last two, an alpha, ignored). Anything else is no colour.
std::optional<QColor> ColorOfTypedCode(const QString& typed);
}
