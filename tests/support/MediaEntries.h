#pragma once

#include "media/claMedia.h"
#include "platform/BinaryStream.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QPair>

// The PNG bytes of a red picture of that size.
inline QByteArray RedPng(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Puts entries (id, bytes) into a media library the way a stored media block does,
// each named by namePattern with its id ("file<id>.bin" unless told).
inline void AddMediaEntries(claMedia& media, const QList<QPair<int32_t, QByteArray>>& entries,
                            const QString& namePattern = QStringLiteral("file%1.bin"))
{
    QByteArray block;
    BinaryStream writer(&block);
    writer.WriteInt32(static_cast<int32_t>(entries.size()));
    for (const auto& [id, bytes] : entries) {
        writer.WriteInt32(id);
        writer.WritePString(namePattern.arg(id));
        writer.WritePString(QString());
        writer.WritePString(QStringLiteral("2020-01-02 03:04:05"));
        writer.WriteInt32(static_cast<int32_t>(bytes.size()));
        writer.WriteBytes(bytes);
    }
    BinaryStream reader(&block);
    media.Load(reader);
}
