#pragma once

#include <QString>

// The stored reference of an alias page's external file: its absolute path and, on a second
// line, its path relative to the project file, so the reference survives moving the project
// together with the file.
class claPageAlias
{
public:
    // The reference text of a file; without a project file only the absolute path.
    static QString Make(const QString& filePath, const QString& projectFile);
    // The existing file or folder a reference names (absolute path first, then relative to the project
    // file), or "" when neither exists.
    static QString Resolve(const QString& reference, const QString& projectFile);
};
