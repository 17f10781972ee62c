#pragma once

#include <QString>
#include <cstdint>

// The CSS rule texts of the form's fields, each declaration ended by the model's line end.
namespace claFormExportRules {

// "width: W-4px;", the field's border and padding taken off the content width.
QString Width(int32_t width);
// "height: H-4px;".
QString Height(int32_t height);
// Font size, bottom margin, padding and the grey border of text fields and text areas.
QString Field(int32_t margin);
// The bottom margin and no padding: the blocks of check boxes and radio groups.
QString Block(int32_t margin);
QString Margin(int32_t margin);

}
