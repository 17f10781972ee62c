#pragma once

#include "services/ResourceFile.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <map>
#include <mutex>

// The application's one picture processor: encodes, decodes, opens, saves, copies, scales and
// crops pictures and makes mirrored, reflected and shadow pictures.
//
// A picture is a QImage; a null QImage stands for "no picture". Pictures made here are
// ARGB32 premultiplied and carry their mask as alpha: a mask grey v (0 opaque, 255 transparent)
// is alpha 255 - v. Scaling never smooths: every destination pixel comes from one source pixel.
// A picture kind is "png" (PNG with alpha) or "jpg" (JPEG, no alpha), letter case ignored.
//
// A picture an operation cannot make (too large, or memory short) is a null result, never a
// write into nothing; the caller reports it.
//
// Used from the GUI thread only (background jobs are cooperative step loops there), so the
// scratch picture is never shared by two operations at once.
class claGraphicsLibrary
{
public:
    claGraphicsLibrary();
    virtual ~claGraphicsLibrary() = default;

    // The source rectangle (left, top, source size / zoom) when zoom > 0, else the whole
    // source, drawn at width x height. Null for no source, a size below 1 or one that cannot be
    // made. A crop too large to hold gives a transparent picture. rotation is never
    // applied: the preview passes its stored rotation, but results are not rotated.
    virtual QImage ResizePicture(const QImage& source, int32_t width, int32_t height, int32_t left, int32_t top,
                                 double zoom, double rotation = 0);
    // Encoded bytes of the picture, empty for an unknown kind or no picture.
    virtual QByteArray PictureToBin(const QImage& picture, const QString& kind);
    // PNG bytes give a picture with alpha; bytes of other formats a picture without; else null.
    virtual QImage BinToPicture(const QByteArray& data);
    // A PNG file (told by its type) gives a picture with alpha, other files one without; null
    // when the file is no picture. An empty path is a missing file and throws.
    virtual QImage OpenAsPicture(const QString& file);
    // Writes the picture as a JPEG or PNG file; false (and nothing written) for an unknown kind
    // or when the file cannot be written.
    virtual bool SaveAsPicture(const QString& file, const QString& kind, const QImage& picture);
    // A side-by-side picture (image left, grey mask right) made into one masked picture of
    // half the width; for an odd width the last column is not used.
    virtual QImage GetPictureWidthMask(const QImage& picture);
    // GetPictureWidthMask of one of the program's own pictures, made once and shared: every item
    // of a kind shows the same icon, and a large project holds thousands of them. Throws for a
    // missing picture. Any thread may call it.
    QImage GetIconWidthMask(const ResourceFile::Picture& icon);
    // Mirrors the picture in place.
    virtual void FlipPicture(QImage& picture, bool horizontal, bool vertical);
    // The upside-down, fading reflection shown under a picture; percent is its strength. Null
    // when it cannot be made.
    virtual QImage GetReflection(const QImage& picture, int32_t percent);
    // An exact copy with mask; null for null or when it cannot be made.
    virtual QImage DuplicatePicture(const QImage& picture);
    // The soft shadow of the picture's outline, larger than it by size on every side. Null when
    // it cannot be made.
    virtual QImage GetShadow(const QImage& picture, const QColor& colour, int32_t size, int32_t opacity);

    // The most pixels one picture made here may hold: a 10000-pixel square, 400 MB at 32 bits,
    // many times what a page shows and what the 12-megapixel photos of a site need, shadows
    // included. A damaged file can ask for billions; more than this is never attempted.
    static constexpr qint64 MaxPicturePixels = 100'000'000;
    // Whether a picture of width x height may be made: at least a pixel each way, at most
    // MaxPicturePixels.
    static bool CanMake(qint64 width, qint64 height);
    // A new transparent picture; null when CanMake refuses the size or memory runs short. The
    // pictures this processor and the build's item exports make start here.
    static QImage NewPicture(qint64 width, qint64 height, QImage::Format format = PictureFormat);

    // JPEG quality on Qt's 0-100 scale: the middle of the scale, as a normal codec quality.
    static constexpr int JpegQuality = 50;
    // Not premultiplied: a pixel under a transparent mask keeps its colour when copied.
    static constexpr QImage::Format PictureFormat = QImage::Format_ARGB32;

protected:
    // Replaces the scratch picture by one of exactly w x h when it is narrower or lower than
    // that; otherwise makes its (0, 0, w, h) opaque and keeps it.
    void SetBufferSize(int32_t w, int32_t h);

    // The scratch picture; its content has no meaning between operations.
    QImage Buffer;

private:
    void BlurMask(QImage& mask, int32_t passes);

    std::mutex mIconMasksLock;
    // Keyed by the picture kept alive here, so no other picture can come to its address.
    std::map<ResourceFile::Picture, QImage> mIconMasks;
};
