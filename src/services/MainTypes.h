#pragma once

#include "services/FileType.h"

#include <QList>

// The document types. Each accessor returns the same object on every call.
class MainTypes
{
public:
    // "All": any file.
    static const FileType& None();
    static const FileType& Project();
    static const FileType& Design();
    // A project or a design: the Open command's first choice.
    static const FileType& PavluneFile();

    // The types in the order they become known.
    static QList<const FileType*> All();
};
