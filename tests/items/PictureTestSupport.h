#pragma once

#include "media/claMedia.h"
#include "pages/EditorHost.h"
#include "platform/BinaryStream.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

// Keeps a drawn picture in the folder PAVLUNE_SCREENSHOTS names, so a developer can look at it.
inline void KeepForLooking(const QImage& picture, const QString& name)
{
    const QString folder = qEnvironmentVariable("PAVLUNE_SCREENSHOTS");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(name));
}

// A picture whose pixel at (x, y) tells where it came from: red x, green y (both modulo 256),
// blue 0x80 + 16 * (x / 256) + y / 256.
inline QImage PatternPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x & 0xff, y & 0xff, 0x80 + 16 * (x >> 8) + (y >> 8)));
    return picture;
}

inline QByteArray Encoded(const QImage& picture, const char* format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// Puts one entry into a library as a stored media block does.
inline void AddPicture(claMedia& media, int32_t id, const QString& name, const QByteArray& bytes,
                       const QString& comment = QString())
{
    QByteArray block;
    BinaryStream writer(&block);
    writer.WriteInt32(1);
    writer.WriteInt32(id);
    writer.WritePString(name);
    writer.WritePString(comment);
    writer.WritePString(QStringLiteral("2020-01-02 03:04:05"));
    writer.WriteInt32(static_cast<int32_t>(bytes.size()));
    writer.WriteBytes(bytes);
    BinaryStream reader(&block);
    media.Load(reader);
}

// The canvas as the model sees it, counting what it is asked.
class CountingEditor : public EditorHost
{
public:
    void Refresh() override { ++Refreshes; }
    void UpdateSelection() override { ++SelectionUpdates; }
    int UndoSteps = 0;
    int SaveChanges = 0;
    int Refreshes = 0;
    int SelectionUpdates = 0;

protected:
    void Event_SetUndoStep() override { ++UndoSteps; }
    void Event_SetSaveChanges() override { ++SaveChanges; }
};
