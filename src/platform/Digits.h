#pragma once

#include <QLatin1String>
#include <cstdint>

// A whole number's decimal digits as QString::number writes them, held without a string of their
// own: the keys and rules a large build makes by the million have numbers in them.
class Digits
{
public:
    explicit Digits(int64_t value);

    QLatin1String Text() const { return QLatin1String(mText, mLength); }

private:
    // The longest: "-9223372036854775808".
    char mText[20];
    qsizetype mLength = 0;
};
