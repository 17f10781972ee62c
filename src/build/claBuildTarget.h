#pragma once

#include <QString>

// The folders a build writes into: the one the user chose, which it replaces, and the
// randomly named ones of previews and publications inside the program's temporary folder.
class claBuildTarget
{
public:
    // Whether a build must not replace target: the root folder, the home folder or a folder
    // holding it, a folder holding the open project file, or the program's temporary folder or
    // one holding it. A target that does not exist is never refused.
    static bool IsRefused(const QString& target, const QString& projectFile);
    // What a build finds at target: a refused target, something there that the user must agree
    // to replace, or nothing in the way.
    enum class Found { Refused, AskToReplace, Ready };
    static Found Check(const QString& target, const QString& projectFile);
    // A new name inside the temporary folder: prefix and a random number of digits digits,
    // with leading zeros, naming nothing yet.
    static QString NewTemporaryFolder(const QString& prefix, int digits);
};
