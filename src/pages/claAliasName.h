#pragma once

#include <QString>
#include <cstdint>

class claPage;
class claProject;

// Names of alias pages. The build copies an alias page's file into the site under the page's
// name as it stands, so the name is one plain file-name component (not empty, no "/", "\",
// NUL or control characters, not "." or "..", at most 255 bytes of UTF-8) and no sibling
// writes a file or folder of the same name, letter case ignored.
class claAliasName
{
public:
    static constexpr int MaximumBytes = 255;

    // The name of the file or folder a page becomes among its siblings: an alias page's and a
    // folder page's Name, a file page's Name and the code file suffix.
    static QString OutputName(const claPage& page);
    // Whether name suits the alias page id under parent.
    static bool IsValid(const claProject& project, const QString& name, int32_t id, int32_t parent);
    // A valid name for a new alias page under parent made from a file's name: characters a
    // name may not hold become "_", a name too long is shortened before its extension, and a
    // name taken gets "_n" before its extension, n the smallest free number from 1.
    static QString Repair(const claProject& project, const QString& fileName, int32_t parent);
};
