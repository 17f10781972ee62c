#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <string>

// A parameterised case's name from a text that describes it: letters and digits stay, every
// other run of characters becomes one "_", and the case number goes in front so that equal
// texts stay apart. Names stay the same from build to build and say which case failed.
inline std::string CaseName(size_t index, const QString& text)
{
    std::string name = std::to_string(index);
    bool gap = true;
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && c.isLetterOrNumber()) {
            if (gap)
                name += '_';
            name += static_cast<char>(c.unicode());
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

// The name generator of a suite whose cases describe themselves through describe(param).
template <typename Param, typename Describe>
auto CaseNames(Describe describe)
{
    return [describe](const testing::TestParamInfo<Param>& info) { return CaseName(info.index, describe(info.param)); };
}
