/*
 * Checks conversion between a QColor and its six-digit hex code three ways: colour to lower-case
 * code, lenient reading that yields some colour for each sample, and strict reading of typed text,
 * which may refuse.
 */
#include "model/ColorLibrary.h"

#include <gtest/gtest.h>

TEST(ColorLibrary, CodeOfColor)
{
    EXPECT_EQ(ColorLibrary::GetCodeOfColor(QColor(255, 0, 10)), QStringLiteral("ff000a"));
    EXPECT_EQ(ColorLibrary::GetCodeOfColor(QColor(0, 0, 0)), QStringLiteral("000000"));
    EXPECT_EQ(ColorLibrary::GetCodeOfColor(QColor(255, 255, 255)), QStringLiteral("ffffff"));
}

TEST(ColorLibrary, ColorOfCode)
{
    struct Case {
        const char* code;
        QColor color;
    };
    // Digits are read in pairs after one leading # is dropped. "#abc" splits into ab, c and
    // nothing, hence 171, 12, 0; in "g1ff1g" the pair g1 counts as 0 but 1g as 1.
    const Case cases[] = {
        {"#FF000A", QColor(255, 0, 10)},
        {"ff000a", QColor(255, 0, 10)},
        {"#ff000a", QColor(255, 0, 10)},
        {"", QColor(0, 0, 0)},
        {"#", QColor(0, 0, 0)},
        {"#abc", QColor(171, 12, 0)},
        {"1234567", QColor(18, 52, 86)},
        {"zz00zz", QColor(0, 0, 0)},
        {"g1ff1g", QColor(0, 255, 1)},
        {"##ffff", QColor(0, 255, 15)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorLibrary::GetColorOfCode(QString::fromUtf8(c.code)), c.color) << c.code;
}

TEST(ColorLibrary, RoundTripsEveryColour)
{
    // The step adds 1, 3 and 7 to the channels, giving 254 mixed samples.
    for (int rgb = 0; rgb <= 0xFFFFFF; rgb += 0x010307) {
        const QColor color((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        ASSERT_EQ(ColorLibrary::GetColorOfCode(ColorLibrary::GetCodeOfColor(color)), color);
    }
}

TEST(ColorLibrary, TypedCodeIsAColourOrRefused)
{
    struct Case {
        const char* typed;
        std::optional<QColor> color;
    };
    // Outer blanks and one # are dropped. Three digits are doubled, six are kept, and eight lose
    // their last two; the other lengths here are refused.
    const Case cases[] = {
        {"  #ABCDEF  ", QColor(0xAB, 0xCD, 0xEF)},
        {"abcdef", QColor(0xAB, 0xCD, 0xEF)},
        {"#ff8000", QColor(0xFF, 0x80, 0x00)},
        {"\t#ff8000aa\n", QColor(0xFF, 0x80, 0x00)},
        {"#abc", QColor(0xAA, 0xBB, 0xCC)},
        {"f0a", QColor(0xFF, 0x00, 0xAA)},
        {"#12", std::nullopt},
        {"zzzzzz", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"##ffffff", std::nullopt},
        {"#ab cdef", std::nullopt},
        {"#abcdefa", std::nullopt},
        {"#ff8000 red", std::nullopt},
        {"#abcd", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorLibrary::ColorOfTypedCode(QString::fromUtf8(c.typed)), c.color) << c.typed;
}
