/*
 * Parses in one pass over the trimmed text and clamps the magnitude as it grows, so digits of any
 * length cannot overflow the sum.
 */
#include "platform/TextToInt32.h"

#include <algorithm>
#include <limits>

int32_t TextToInt32(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+')) {
        negative = trimmed[i] == u'-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the Int32 range.
    constexpr int64_t limit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; i < trimmed.size() && trimmed[i] >= u'0' && trimmed[i] <= u'9'; ++i)
        magnitude = std::min(limit, magnitude * 10 + (trimmed[i].unicode() - u'0'));
    // The limit is 2147483648, one past the largest int32_t, so "-2147483648" keeps its exact
    // value, while "2147483648" becomes 2147483647 below.
    if (negative)
        return static_cast<int32_t>(-magnitude);
    return static_cast<int32_t>(std::min(magnitude, limit - 1));
}
