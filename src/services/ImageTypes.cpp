/*
 * Defines the picture types as static objects, each built on first use and kept until the program
 * ends. The pointers from All therefore stay valid, and FileType searches them after the document
 * types.
 */
#include "services/ImageTypes.h"

namespace {

// The texts must be Latin-1, and extensions are separated by ";".
FileType Picture(const char* name, const char* extensions, const char* macType)
{
    return FileType(QString::fromLatin1(name), QString::fromLatin1(extensions), QString::fromLatin1(macType),
                    QStringLiteral("????"));
}

} // namespace

const FileType& ImageTypes::Gif()
{
    static const FileType type = Picture("GIF Image", "gif", "GIFf");
    return type;
}

const FileType& ImageTypes::Jpg()
{
    static const FileType type = Picture("JPG Image", "jpg;jpeg", "JPEG");
    return type;
}

const FileType& ImageTypes::Png()
{
    static const FileType type = Picture("PNG Image", "png", "PNGf");
    return type;
}

const FileType& ImageTypes::Favicon()
{
    static const FileType type = Picture("Favicon", "ico", "ICO ");
    return type;
}

const FileType& ImageTypes::Image()
{
    static const FileType type = Picture("Image", "jpg;jpeg;png;gif", "????");
    return type;
}

const FileType& ImageTypes::Icon()
{
    static const FileType type = Picture("Icon", "ico;png;gif", "????");
    return type;
}

QList<const FileType*> ImageTypes::All()
{
    // Single formats stand before the combined types, so "a.png" is reported as "PNG Image" and
    // "a.ico" as "Favicon", not as "Image" or "Icon".
    return {&Gif(), &Jpg(), &Png(), &Favicon(), &Image(), &Icon()};
}
