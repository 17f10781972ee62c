#pragma once

#include "services/FileType.h"

#include <QList>

// The picture types. Each accessor returns the same object on every call.
class ImageTypes
{
public:
    static const FileType& Gif();
    static const FileType& Jpg();
    static const FileType& Png();
    static const FileType& Favicon();
    // Any picture the program places on a page: JPEG, PNG or GIF.
    static const FileType& Image();
    // Any picture that serves as a site icon: ICO, PNG or GIF.
    static const FileType& Icon();

    // The types in the order they become known.
    static QList<const FileType*> All();
};
