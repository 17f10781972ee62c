/*
 * Pins how TextToInt32 turns text into a 32-bit number: outer blanks and one leading sign are
 * accepted, reading stops at the first character that is no digit, text without leading digits
 * gives 0, and 2147483648 is held at the upper limit, 2147483647.
 */
#include "platform/TextToInt32.h"

#include <gtest/gtest.h>
#include <limits>

TEST(TextToInt32, NeverFailsOnAnyText)
{
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"15", 15},
        {"-5", -5},
        {"+7", 7},
        {"  42  ", 42},
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {"12px", 12},
        {"3.7", 3},
        {"2147483647", max},
        {"2147483648", max},
        {"99999999999999999999", max},
        {"-2147483648", min},
        {"-2147483649", min},
        {"-99999999999999999999", min},
        {"--3", 0},
        {"0x10", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToInt32(QString::fromUtf8(c.text)), c.expected) << c.text;
}
