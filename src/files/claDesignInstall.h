#pragma once

#include <QString>

// Installing a design that is opened from elsewhere: the file moves into the Designs folder
// under a name no design there has yet.
class claDesignInstall
{
public:
    // The file's own name when the folder holds nothing of that name, else the first free
    // base + " " + n + ".pvd" (n = 1, 2, ...), base being the name up to its first ".".
    static QString NewName(const QString& designsFolder, const QString& fileName);
    // Moves the file straight into the folder under NewName, never over an existing file.
    // The installed file's path, or "" when the move failed (the file then stays where it was).
    static QString Install(const QString& file, const QString& designsFolder);
    // Whether the file lies directly in the folder, however either path reaches it (through a
    // link, "./" or ".."); names that differ in letter case are two folders where the file
    // system says so.
    static bool IsInFolder(const QString& file, const QString& folder);
};
