/*
 * Turns a gallery's list of picture ids into files and markup. Export first makes the thumbnails,
 * then walks the entries in order, moving a cursor over the grid and writing a thumbnail file, a
 * gallery page and a preview box for each entry that has a picture. Only decoding and scaling go
 * to worker threads; reading the library, writing files, adding styles and reporting errors stay
 * on the calling thread. The object holds references, so the item, file and website must outlive
 * it.
 */
#include "items/gallery/claGalleryExport.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "items/gallery/claGalleryGeometry.h"
#include "items/gallery/claGalleryPage.h"
#include "items/gallery/claItemGallery.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "model/EndOfLine.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claProject.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>

namespace {

// A whole number without a fraction, a half with one decimal.
QString Decimal(double value)
{
    // Centring halves whole numbers, so one decimal is enough: 12.0 gives "12" and 12.5 gives
    // "12.5".
    return QString::number(value, 'f', value == static_cast<double>(static_cast<int64_t>(value)) ? 0 : 1);
}

// Holds all that a worker needs by value, so that no worker touches the item or the library.
struct ThumbnailJob
{
    int32_t Id = 0;
    QByteArray Bytes;
    claGalleryGeometry Grid;
};

// Runs on a worker thread. The reader scales while it decodes (a JPEG is decoded at a fraction of
// its size), so a photo is never held whole in memory.
claGalleryExport::Thumbnail MakeThumbnail(const ThumbnailJob& job)
{
    // QBuffer wants a non-const array and the job is const; the copy shares its data, so no bytes
    // are duplicated here.
    QByteArray bytes = job.Bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize original = reader.size();
    // An empty result, here or after a failed read, makes MakeThumbnails use the damaged-file
    // picture.
    if (!original.isValid())
        return {};
    // Must come before read(), which decodes to this size.
    reader.setScaledSize(job.Grid.FitPicture(original));
    const QImage thumbnail = reader.read();
    if (thumbnail.isNull())
        return {};
    return {thumbnail.convertToFormat(claGraphicsLibrary::PictureFormat), original};
}

// The workers only for two photos or more: handing work over and waiting for it to come back
// costs a wake-up of a worker, and under load more than a small gallery's work.
QList<claGalleryExport::Thumbnail> ThumbnailsOf(const QList<ThumbnailJob>& jobs)
{
    if (jobs.size() < 2) {
        QList<claGalleryExport::Thumbnail> made;
        for (const ThumbnailJob& job : jobs)
            made.append(MakeThumbnail(job));
        return made;
    }
    // Results come back in the order of the jobs; MakeThumbnails pairs them by index.
    return QtConcurrent::blockingMapped<QList<claGalleryExport::Thumbnail>>(jobs, MakeThumbnail);
}

} // namespace

claGalleryExport::claGalleryExport(claItemGallery& item, claHtmlFile& file, claCreateWebsite& website)
    : Item(item)
    , File(file)
    , Website(website)
    , Library(Checked(Checked(item.Base).Media))
{
}

void claGalleryExport::Export(int32_t width)
{
    const int32_t number = Website.ObjectCounterIncrese();
    const QString pageFile = Checked(File.File).OutputFile;
    // Number 3 gives gallery_3_pages, beside the page's own output file.
    const QString folder = QDir(QFileInfo(pageFile).path()).filePath(QStringLiteral("gallery_%1_pages").arg(number));
    const bool hasFolder = Website.IsRealFolder(folder);
    // The build goes on without the folder: only the gallery pages are left out, while thumbnails
    // and links are still written.
    if (!hasFolder)
        Website.AddError(Multilingual::GetString(QStringLiteral("GalleryBuildErrorFolder"), folder));
    const claGalleryGeometry grid = Item.Geometry();
    const QHash<int32_t, Thumbnail> thumbnails = MakeThumbnails();
    const QString suffix = App::Preferences().CodeFileSuffix;
    QPoint cursor(0, 0);
    // Entries are counted from 1, and the same number names the gallery page.
    for (int32_t i = 1; i <= Item.SourceId.Count(); ++i) {
        const int32_t id = Item.SourceId(i);
        const QPoint cell = grid.Place(cursor, width);
        cursor = cell;
        // An entry without a picture takes no cell but keeps its number: ids 7, 0, 9 give page_1
        // and page_3 in neighbouring cells.
        if (id == 0)
            continue;
        // MakeThumbnails inserts an entry for every non-zero id of the item, so the lookup finds
        // one.
        const Thumbnail& thumbnail = thumbnails[id];
        const QString thumbnailFile = WriteThumbnail(id, thumbnail);
        // Named by position, not by id, so a picture used twice gets two pages although both share
        // one thumbnail.
        const QString galleryPage = QDir(folder).filePath(QStringLiteral("page_%1.").arg(i) + suffix);
        if (hasFolder)
            claGalleryPage(Item, Website).Export(galleryPage, id, thumbnail.Original, pageFile, i);
        const QString wrapper = WrapperStyle(cell, grid);
        WritePreviewBox(galleryPage, thumbnailFile, id, wrapper, IconStyle(thumbnail.Picture.size(), grid));
        // Only steps to the right; whether the next cell still fits in the row is decided by Place
        // in the next round.
        cursor = grid.Advance(cell);
    }
}

QHash<int32_t, claGalleryExport::Thumbnail> claGalleryExport::MakeThumbnails()
{
    const claGalleryGeometry grid = Item.Geometry();
    QList<ThumbnailJob> jobs;
    // Collects each id once, in order of first appearance: 7, 0, 7, 9 gives jobs for 7 and 9. The
    // bytes are fetched here, before any worker starts.
    for (const int32_t id : Item.SourceId)
        if (id != 0 && std::none_of(jobs.cbegin(), jobs.cend(), [id](const ThumbnailJob& job) { return job.Id == id; }))
            jobs.append({id, Library.GetMedia(id), grid});
    const QList<Thumbnail> made = ThumbnailsOf(jobs);
    QHash<int32_t, Thumbnail> thumbnails;
    for (int k = 0; k < jobs.size(); ++k) {
        Thumbnail thumbnail = made[k];
        if (thumbnail.Picture.isNull()) {
            // Missing or undecodable: the library's damaged-file picture stands in.
            const QImage damaged = Library.GetPicture(jobs[k].Id);
            const QSize fitted = grid.FitPicture(damaged.size());
            thumbnail = {App::GraphicsLibrary().ResizePicture(damaged, fitted.width(), fitted.height(), 0, 0, 0, 0),
                         damaged.size()};
        }
        thumbnails.insert(jobs[k].Id, thumbnail);
    }
    return thumbnails;
}

QString claGalleryExport::WriteThumbnail(int32_t id, const Thumbnail& thumbnail)
{
    const QImage& picture = thumbnail.Picture;
    if (picture.isNull()) {
        claSitePages::Of(Website).AddPictureNotMade(File, Item, Item.Geometry().FitPicture(thumbnail.Original));
        return QString();
    }
    // Keeps the name up to its first dot: "beach.old.jpg" becomes "beach_pi".
    const QString base = Library.GetName(id).section(QLatin1Char('.'), 0, 0) + QStringLiteral("_pi");
    const QString name = Library.GetUniquePictureName(base, picture, QStringLiteral("png"));
    const QString folder = Website.GetMediaFolder();
    try {
        // The path is built from the name that Write returns, not from the one asked for.
        return QDir(folder).filePath(
            Website.GeneratedFiles.Write(folder, name, App::GraphicsLibrary().PictureToBin(picture, QStringLiteral("png"))));
    } catch (const BuildWriteError& error) {
        Website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorFileWrite"), error.File, error.Reason));
        // The path that failed is returned, so the image tag still refers to it.
        return error.File;
    }
}

QString claGalleryExport::WrapperStyle(QPoint cell, const claGalleryGeometry& grid)
{
    const claDynamicVariables& bag = Item.Bag();
    // Grid cells start at 0,0 inside the item's padding, so that padding is added: padding 10 and
    // cell x 120 give left 130. The icon padding is part of width and height (5 + 100 + 5 = 110),
    // hence padding 0. The border is not, since CSS adds it outside the width.
    const QString css = QStringLiteral("position:absolute;") + EndOfLine()
        + QStringLiteral("left:%1px;").arg(bag.IntegerValue(QStringLiteral("PaddingLeft")) + cell.x()) + EndOfLine()
        + QStringLiteral("top:%1px;").arg(bag.IntegerValue(QStringLiteral("PaddingTop")) + cell.y()) + EndOfLine()
        + QStringLiteral("padding:0px;") + EndOfLine()
        + QStringLiteral("width:%1px;").arg(grid.PaddingLeft + grid.IconWidth + grid.PaddingRight) + EndOfLine()
        + QStringLiteral("height:%1px;").arg(grid.PaddingTop + grid.IconHeight + grid.PaddingBottom) + EndOfLine()
        + QStringLiteral("float:left;") + EndOfLine() + Item.IconBackground->Export(File, Website)
        + Item.IconBorder->Export();
    return css;
}

// The thumbnail sits centred in the icon box; the wrapper's size makes the thumbnail padding.
QString claGalleryExport::IconStyle(QSize fitted, const claGalleryGeometry& grid) const
{
    // With padding 5, a box 100 high and a thumbnail 75 high, the top margin is 5 + 12.5 = 17.5.
    // The border is left out because margins count from inside it.
    const double top = grid.PaddingTop + (double(grid.IconHeight) - fitted.height()) / 2.0;
    const double left = grid.PaddingLeft + (double(grid.IconWidth) - fitted.width()) / 2.0;
    return QStringLiteral("width:%1px;").arg(fitted.width()) + EndOfLine()
        + QStringLiteral("height:%1px;").arg(fitted.height()) + EndOfLine() + QStringLiteral("border-width:0px;")
        + QStringLiteral("margin:") + Decimal(top) + QStringLiteral("px 0px 0px ") + Decimal(left) + QStringLiteral("px;");
}

void claGalleryExport::WritePreviewBox(const QString& galleryPage, const QString& thumbnailFile, int32_t id,
                                       const QString& wrapper, const QString& icon)
{
    claStylesheets& style = Checked(File.Style);
    // Relies on Export having checked File.File. Both addresses below are made relative to this
    // page.
    const QString pageFile = File.File->OutputFile;
    File.Write(QStringLiteral("<div class=\"") + style.AddStyle(QStringLiteral("gallery_preview_wrapper"), wrapper)
               + QStringLiteral("\">"));
    File.Write(QStringLiteral("<a href=\"") + Website.GetAddressToFile(pageFile, galleryPage)
               + QStringLiteral("\"><img src=\"") + Website.GetAddressToFile(pageFile, thumbnailFile)
               + QStringLiteral("\" alt=\"") + Website.GetHtmlString(Library.GetComment(id)) + QStringLiteral("\" class=\"")
               + style.AddStyle(QStringLiteral("gallery_preview_icon"), icon) + QStringLiteral(" gallery\" /></a>"));
    File.Write(QStringLiteral("</div>"));
}
