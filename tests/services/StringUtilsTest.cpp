/*
 * Checks backward search and reversal of strings, both of which must treat an emoji as one
 * character although QString stores it as two units.
 */
#include "services/StringUtils.h"

#include <gtest/gtest.h>

TEST(StringUtils, InStrReverse)
{
    struct Case {
        int start;
        const char* s;
        const char* find;
        int expected;
    };
    // Results count from 1, and 0 means not found. A match must end at or before start: from 5 in
    // "abcabc", the "bc" at 5 would end at 6, so 2 is returned. A start of -1 means the end, 99 is
    // cut to the length, and letter case is ignored.
    const Case cases[] = {
        {-1, "abcabc", "bc", 5}, {6, "abcabc", "bc", 5}, {5, "abcabc", "bc", 2},
        {4, "abcabc", "bc", 2},  {3, "abcabc", "bc", 2}, {2, "abcabc", "bc", 0},
        {-1, "ABCabc", "bc", 5}, {4, "ABCabc", "bc", 2}, {-1, "ab", "abc", 0},
        {2, "abcabc", "abc", 0}, {-1, "", "a", 0},       {0, "abcabc", "bc", 0},
        {-2, "abcabc", "bc", 0}, {-1, "a b c", " ", 4},  {3, "a b c", " ", 2},
        {99, "abcabc", "bc", 5}, {-1, "abc", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtils::InStrReverse(c.start, QString::fromUtf8(c.s), QString::fromUtf8(c.find)), c.expected)
            << c.start << " " << c.s << " " << c.find;
}

TEST(StringUtils, InStrReverseCountsCharactersNotBytes)
{
    EXPECT_EQ(StringUtils::InStrReverse(-1, QStringLiteral("äöäö"), QStringLiteral("ä")), 3);
    // Counted in QString's units the last x would be at 6.
    EXPECT_EQ(StringUtils::InStrReverse(-1, QStringLiteral("😀x😀x"), QStringLiteral("x")), 4);
}

TEST(StringUtils, Reverse)
{
    EXPECT_EQ(StringUtils::Reverse(QString()), QString());
    EXPECT_EQ(StringUtils::Reverse(QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_EQ(StringUtils::Reverse(QStringLiteral("ab")), QStringLiteral("ba"));
    EXPECT_EQ(StringUtils::Reverse(QStringLiteral("abc")), QStringLiteral("cba"));
    EXPECT_EQ(StringUtils::Reverse(QStringLiteral("äöü")), QStringLiteral("üöä"));
    // Swapping the emoji's two units would break it.
    EXPECT_EQ(StringUtils::Reverse(QStringLiteral("a😀b")), QStringLiteral("b😀a"));
}
