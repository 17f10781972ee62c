/*
 * Writes a number's decimal digits into the object's own buffer.
 */
#include "platform/Digits.h"

#include <charconv>
#include <iterator>

Digits::Digits(int64_t value)
{
    mLength = std::to_chars(std::begin(mText), std::end(mText), value).ptr - mText;
}
