/*
 * Keeps one open flag per section number, with the default section opened on construction.
 * CloseAll closes that one too, and Default itself stays unchanged.
 */
#include "inspector/claPropertiesOpen.h"

claPropertiesOpen::claPropertiesOpen(int32_t defaultSection)
    : Default(defaultSection)
{
    SetOpen(defaultSection, true);
}

bool claPropertiesOpen::IsOpen(int32_t section) const
{
    return section >= 1 && section <= MaxSection && mOpen[section];
}

void claPropertiesOpen::SetOpen(int32_t section, bool open)
{
    if (section >= 1 && section <= MaxSection)
        mOpen[section] = open;
}

void claPropertiesOpen::CloseAll()
{
    mOpen.fill(false);
}
