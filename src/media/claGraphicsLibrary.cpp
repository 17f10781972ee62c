#include "media/claGraphicsLibrary.h"

#include "services/ImageTypes.h"
#include "platform/DurableSaveFile.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"
#include "platform/SaveFileCommit.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int Opaque = 255;

bool IsKind(const QString& kind, const char* name)
{
    return kind.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// d + (s - d) x opacity / 255, rounded: drawing grey s through opacity onto grey d.
int Blend(int destination, int source, int opacity)
{
    return destination + static_cast<int>(std::lround((source - destination) * opacity / 255.0));
}

int MaskOf(QRgb pixel)
{
    return Opaque - qAlpha(pixel);
}

// The colour stays whole even under a fully transparent mask, so a later mask can bring it back.
QRgb WithMask(QRgb colour, int mask)
{
    return qRgba(qRed(colour), qGreen(colour), qBlue(colour), Opaque - mask);
}

// Whether the picture can be written into: a picture of its own (a shared one is copied first),
// not null because it could not be made or copied.
bool Writable(QImage& picture)
{
    return picture.bits() != nullptr;
}

// Scaling blends through premultiplied pixels, which loses the colour under a transparent
// mask; colour and mask are scaled apart, as opaque pictures, and joined again. Null when one
// of the pictures cannot be made.
QImage ScaledKeepingColour(const QImage& picture, int width, int height)
{
    QImage colour = picture;
    QImage mask = picture;
    if (!Writable(colour) || !Writable(mask))
        return {};
    for (int y = 0; y < picture.height(); ++y) {
        auto* colourLine = reinterpret_cast<QRgb*>(colour.scanLine(y));
        auto* maskLine = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = qAlpha(colourLine[x]);
            colourLine[x] |= 0xff000000u;
            maskLine[x] = qRgb(alpha, alpha, alpha);
        }
    }
    QImage result = colour.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage scaledMask = mask.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (scaledMask.isNull() || !Writable(result))
        return {};
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* maskLine = reinterpret_cast<const QRgb*>(scaledMask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = WithMask(line[x], Opaque - qRed(maskLine[x]));
    }
    return result;
}

// The colours of the picture without its alpha, as a JPEG keeps them.
QImage WithoutMask(const QImage& picture)
{
    QImage opaque = picture.convertToFormat(QImage::Format_ARGB32);
    if (!Writable(opaque))
        return {};
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            line[x] = qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
    return opaque.convertToFormat(QImage::Format_RGB32);
}

bool Write(QIODevice* device, const QString& kind, const QImage& picture)
{
    if (IsKind(kind, "jpg")) {
        QImageWriter writer(device, "JPEG");
        writer.setQuality(claGraphicsLibrary::JpegQuality);
        return writer.write(WithoutMask(picture));
    }
    if (IsKind(kind, "png")) {
        QImageWriter writer(device, "PNG");
        return writer.write(picture.convertToFormat(QImage::Format_ARGB32));
    }
    return false;
}

bool IsPngData(const QByteArray& data)
{
    return data.startsWith("\x89PNG\r\n\x1a\n");
}

QImage Decoded(QImageReader& reader, bool withMask)
{
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return picture.convertToFormat(withMask ? claGraphicsLibrary::PictureFormat : QImage::Format_RGB32);
}

}

bool claGraphicsLibrary::CanMake(qint64 width, qint64 height)
{
    return width >= 1 && height >= 1 && width <= MaxPicturePixels / height;
}

QImage claGraphicsLibrary::NewPicture(qint64 width, qint64 height, QImage::Format format)
{
    if (!CanMake(width, height))
        return {};
    QImage picture(static_cast<int>(width), static_cast<int>(height), format);
    picture.fill(Qt::transparent);
    return picture;
}

claGraphicsLibrary::claGraphicsLibrary()
    : Buffer(NewPicture(800, 600))
{
}

void claGraphicsLibrary::SetBufferSize(int32_t w, int32_t h)
{
    if (Buffer.width() < w || Buffer.height() < h) {
        Buffer = NewPicture(w, h);
        return;
    }
    if (!Writable(Buffer))
        return;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(Buffer.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = WithMask(line[x], 0);
    }
}

QImage claGraphicsLibrary::ResizePicture(const QImage& source, int32_t width, int32_t height, int32_t left,
                                         int32_t top, double zoom, double)
{
    if (source.isNull() || width < 1 || height < 1)
        return {};
    QRect from = source.rect();
    if (zoom > 0)
        from = QRect(left, top, DoubleToInt32(source.width() / zoom), DoubleToInt32(source.height() / zoom));
    if (!CanMake(width, height))
        return {};
    // copy() fills what lies beyond the source with transparent pixels. A crop too large to
    // hold shows the source as less than a pixel: all transparent.
    if (!CanMake(from.width(), from.height()))
        return NewPicture(width, height);
    const QImage cropped = source.convertToFormat(PictureFormat).copy(from);
    if (cropped.isNull())
        return {};
    return ScaledKeepingColour(cropped, width, height);
}

QImage claGraphicsLibrary::DuplicatePicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage copy = picture.convertToFormat(PictureFormat);
    copy.detach();
    return copy;
}

QByteArray claGraphicsLibrary::PictureToBin(const QImage& picture, const QString& kind)
{
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Write(&buffer, kind, picture))
        return {};
    return bytes;
}

QImage claGraphicsLibrary::BinToPicture(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const bool png = IsPngData(data);
    QImageReader reader(&buffer, png ? "PNG" : QByteArray());
    return Decoded(reader, png);
}

QImage claGraphicsLibrary::OpenAsPicture(const QString& file)
{
    if (file.isEmpty())
        throw NilObjectException("no picture file");
    QImageReader reader(file);
    const bool png = FileType::IsOfType(file, ImageTypes::Png().Name());
    return Decoded(reader, png);
}

bool claGraphicsLibrary::SaveAsPicture(const QString& file, const QString& kind, const QImage& picture)
{
    if (picture.isNull() || !(IsKind(kind, "jpg") || IsKind(kind, "png")))
        return false;
    DurableSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!Write(&out, kind, picture)) {
        out.CancelWriting();
        return false;
    }
    return CommitSaveFile(out).isEmpty();
}

QImage claGraphicsLibrary::GetIconWidthMask(const ResourceFile::Picture& icon)
{
    const QImage& picture = Checked(icon);
    const std::lock_guard lock(mIconMasksLock);
    QImage& mask = mIconMasks[icon];
    if (mask.isNull())
        mask = GetPictureWidthMask(picture);
    return mask;
}

QImage claGraphicsLibrary::GetPictureWidthMask(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const int half = picture.width() / 2;
    const int height = picture.height();
    // Both halves are read as if drawn onto white, as a masked source would be.
    QImage flat = NewPicture(picture.width(), height, QImage::Format_RGB32);
    QImage result = NewPicture(half, height);
    if (flat.isNull() || result.isNull())
        return {};
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < half; ++x)
            out[x] = WithMask(in[x] | 0xff000000u, qGray(in[half + x]));
    }
    return result;
}

void claGraphicsLibrary::FlipPicture(QImage& picture, bool horizontal, bool vertical)
{
    if (picture.isNull() || !(horizontal || vertical))
        return;
    picture.mirror(horizontal, vertical);
}

QImage claGraphicsLibrary::GetReflection(const QImage& picture, int32_t percent)
{
    if (picture.isNull())
        return {};
    const int rows = static_cast<int>(std::max(0.3 * picture.height(), 1.0));
    QImage reflection = picture.convertToFormat(PictureFormat).copy(0, picture.height() - rows, picture.width(), rows);
    if (!Writable(reflection))
        return {};
    FlipPicture(reflection, false, true);
    const int step = static_cast<int>(percent * 2.55 / rows);
    for (int y = 0; y < rows; ++y) {
        const int g = std::clamp(step * (rows - y), 0, Opaque);
        auto* line = reinterpret_cast<QRgb*>(reflection.scanLine(y));
        for (int x = 0; x < reflection.width(); ++x)
            line[x] = WithMask(line[x], Blend(MaskOf(line[x]), Opaque, Opaque - g));
    }
    return reflection;
}

QImage claGraphicsLibrary::GetShadow(const QImage& picture, const QColor& colour, int32_t size, int32_t opacity)
{
    if (picture.isNull())
        return {};
    size = std::max(size, 0);
    const qint64 width = picture.width() + 2 * qint64(size);
    const qint64 height = picture.height() + 2 * qint64(size);
    QImage mask = NewPicture(width, height, QImage::Format_Grayscale8);
    QImage shadow = NewPicture(width, height);
    const QImage source = picture.convertToFormat(PictureFormat);
    if (mask.isNull() || shadow.isNull() || source.isNull())
        return {};
    const int g = std::clamp(static_cast<int>(255 - opacity * 2.55), 0, Opaque);

    // Pixels take only 256 values on each side, so both conversions are tables.
    std::array<uchar, 256> silhouette;
    std::array<QRgb, 256> shade;
    for (int v = 0; v <= Opaque; ++v) {
        silhouette[v] = static_cast<uchar>(Blend(Opaque, g, v));
        shade[v] = WithMask(colour.rgb() | 0xff000000u, v);
    }
    mask.fill(Opaque);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = mask.scanLine(size + y) + size;
        for (int x = 0; x < source.width(); ++x)
            out[x] = silhouette[qAlpha(in[x])];
    }
    BlurMask(mask, size);

    for (int y = 0; y < shadow.height(); ++y) {
        const uchar* in = mask.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < shadow.width(); ++x)
            out[x] = shade[in[x]];
    }
    return shadow;
}

// Each pass blends the right, left, lower and upper neighbour of each pixel, as the pass before
// left them, into the pixel at weight 128/255. Beyond the right and lower edge the mask reads
// white; the left and upper edge have no neighbour there. A 12-megapixel picture runs this tens
// of times, so the pass works on the raw bytes and blends through a table of every difference.
// A pass reads only what the pass before left, so it writes into a second buffer, and its rows
// blend apart: a large mask's in bands on every core.
void claGraphicsLibrary::BlurMask(QImage& mask, int32_t passes)
{
    if (passes <= 0)
        return;
    constexpr int Weight = 128;
    constexpr int MostBands = 64;
    constexpr qsizetype PixelsWorthWorkers = 360 * 360;
    std::array<int, 2 * Opaque + 1> step;
    for (int difference = -Opaque; difference <= Opaque; ++difference)
        step[difference + Opaque] = Blend(0, difference, Weight);
    const auto blend = [&step](int destination, int source) { return destination + step[source - destination + Opaque]; };

    const int width = mask.width();
    const int height = mask.height();
    const qsizetype stride = mask.bytesPerLine();
    uchar* bits = mask.bits();
    const size_t size = static_cast<size_t>(stride) * height;
    std::vector<uchar> second(size);
    const std::vector<uchar> white(width, Opaque);
    uchar* from = bits;
    uchar* to = second.data();
    const auto blurRows = [&](const std::pair<int, int>& band) {
        for (int y = band.first; y < band.second; ++y) {
            const uchar* row = from + y * stride;
            const uchar* below = y + 1 < height ? row + stride : white.data();
            const uchar* above = y > 0 ? row - stride : nullptr;
            uchar* line = to + y * stride;
            for (int x = 0; x < width; ++x) {
                int m = blend(row[x], x + 1 < width ? row[x + 1] : Opaque);
                if (x > 0)
                    m = blend(m, row[x - 1]);
                m = blend(m, below[x]);
                if (above)
                    m = blend(m, above[x]);
                line[x] = static_cast<uchar>(m);
            }
        }
    };
    QList<std::pair<int, int>> bands;
    const int bandHeight = std::max(1, (height + MostBands - 1) / MostBands);
    for (int y = 0; y < height; y += bandHeight)
        bands.append({y, std::min(height, y + bandHeight)});
    // A small mask blurs on this thread: handing a pass to the workers and waiting for it costs
    // wake-ups that take longer than the pass.
    const bool onWorkers = qsizetype(width) * height >= PixelsWorthWorkers;
    for (int pass = 0; pass < passes; ++pass) {
        if (onWorkers)
            QtConcurrent::blockingMap(bands, blurRows);
        else
            blurRows({0, height});
        std::swap(from, to);
    }
    if (from != bits)
        std::copy(from, from + size, bits);
}
