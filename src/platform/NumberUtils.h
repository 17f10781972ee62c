#pragma once

#include <cstdint>

// Double to Int32 without undefined behaviour: out-of-range values saturate, NaN gives 0.
int32_t DoubleToInt32(double value);
