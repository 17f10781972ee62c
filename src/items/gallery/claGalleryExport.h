#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

class claCreateWebsite;
class claGalleryGeometry;
class claHtmlFile;
class claItemGallery;
class claMedia;

// Writes one gallery into a built page: a thumbnail of every picture into the media folder, one
// gallery page per picture into the gallery's pages folder, and, inside the item, the grid of
// thumbnails linking to those pages. Files that cannot be written are build errors; the markup
// refers to them all the same.
class claGalleryExport
{
public:
    claGalleryExport(claItemGallery& item, claHtmlFile& file, claCreateWebsite& website);

    // width: the item's content width, which the grid's rows break at.
    void Export(int32_t width);

    // One picture of the gallery made ready for the build.
    struct Thumbnail
    {
        QImage Picture;     // the thumbnail at its fitted size
        QSize Original;     // the size of the whole picture
    };
    // The thumbnails of the distinct ids, made in parallel: decoding and scaling the pictures is
    // most of a gallery's build, and they do not depend on one another. A picture that does not
    // decode gets the library's damaged-file picture.
    QHash<int32_t, Thumbnail> MakeThumbnails();

private:
    // The pages folder beside the page, "" (with a build error) when it cannot be made.
    QString PagesFolder();
    // The thumbnail's file in the media folder; "" and a build error when it could not be made.
    QString WriteThumbnail(int32_t id, const Thumbnail& thumbnail);
    QString WrapperStyle(QPoint cell, const claGalleryGeometry& grid);
    QString IconStyle(QSize fitted, const claGalleryGeometry& grid) const;
    void WritePreviewBox(const QString& galleryPage, const QString& thumbnailFile, int32_t id, const QString& wrapper,
                         const QString& icon);

    claItemGallery& Item;
    claHtmlFile& File;
    claCreateWebsite& Website;
    claMedia& Library;
};
