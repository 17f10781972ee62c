#pragma once

#include <array>
#include <cstdint>

// Which inspector sections of one object are open. Owned by the object, kept in memory only,
// so its sections come back as they were when the user returns to it.
class claPropertiesOpen
{
public:
    static constexpr int32_t MaxSection = 10;

    explicit claPropertiesOpen(int32_t defaultSection);

    int32_t Default;

    // Sections outside 1 to 10 have no element: they count as closed and cannot be opened.
    bool IsOpen(int32_t section) const;
    void SetOpen(int32_t section, bool open);
    void CloseAll();

private:
    std::array<bool, MaxSection + 1> mOpen{};
};
