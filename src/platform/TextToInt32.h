#pragma once

#include <QString>
#include <cstdint>

// Reads a whole number from typed text and never fails: surrounding white space is skipped,
// one sign is allowed, digits are read up to the first other character ("12px" gives 12,
// "3.7" gives 3), text without leading digits gives 0 and numbers beyond the Int32 range
// saturate at its bounds.
int32_t TextToInt32(QStringView text);
