#include "platform/Digits.h"

#include <QString>
#include <gtest/gtest.h>
#include <limits>

// The digits stand where QString::number stood, in style sheets and keys that must not change.
TEST(Digits, AreWhatQStringNumberWrites)
{
    for (const int64_t value : {int64_t{0}, int64_t{7}, int64_t{-5}, int64_t{1234567},
                                int64_t{std::numeric_limits<int32_t>::min()}, std::numeric_limits<int64_t>::min(),
                                std::numeric_limits<int64_t>::max()})
        EXPECT_EQ(QString(Digits(value).Text()), QString::number(value)) << value;
}
