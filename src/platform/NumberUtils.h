#pragma once

#include <cstdint>

// Double to Int32 without undefined behaviour: out-of-range values saturate, NaN gives 0.
int32_t DoubleToInt32(double value);

class QString;
// The number a text field starts with (blanks, a sign, a fraction or an exponent allowed),
// fraction dropped; 0 when there is none.
int32_t LeadingNumber(const QString& text);
