/*
 * Turns numeric ids into resource paths, reads what lies there and derives pictures with
 * transparency. The getters build on the path functions, and a failed read gives a null picture or
 * no bytes. The two functions that add transparency work on a converted copy, so the image passed
 * in stays as it was.
 */
#include "services/ResourceFile.h"

#include <QFile>

QString ResourceFile::PicturePath(int id)
{
    return QStringLiteral(":/pictures/%1.png").arg(id);
}

QString ResourceFile::SoundPath(int id)
{
    return QStringLiteral(":/sounds/%1.wav").arg(id);
}

QString ResourceFile::ResourcePath(const QString& kind, int id)
{
    // The one raw resource is the transparent pixel, a GIF file.
    return QStringLiteral(":/pictures/%1/%2.gif").arg(kind.toLower()).arg(id);
}

ResourceFile::Picture ResourceFile::GetPicture(int id)
{
    QImage image(PicturePath(id));
    if (image.isNull())
        return nullptr;
    // ARGB32 gives each picture an alpha channel, whatever format the PNG had.
    return std::make_shared<const QImage>(image.convertToFormat(QImage::Format_ARGB32));
}

QByteArray ResourceFile::GetResource(const QString& kind, int id)
{
    QFile file(ResourcePath(kind, id));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QImage ResourceFile::WithMask(const QImage& picture, const QImage& mask)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    if (!result.bits())
        return {};
    const int width = qMin(result.width(), mask.width());
    const int height = qMin(result.height(), mask.height());
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The mask's grey replaces the old alpha: grey 0 gives 255, grey 100 gives 155 and
            // grey 255 gives 0.
            const int opacity = 255 - qGray(mask.pixel(x, y));
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), opacity);
        }
    }
    return result;
}

QImage ResourceFile::WithWhiteClear(const QImage& picture)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    if (!result.bits())
        return {};
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        // Alpha is left out of the comparison, so white of any opacity is cleared, while 0xFFFFFE
        // stays.
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = qRgba(255, 255, 255, 0);
    }
    return result;
}
