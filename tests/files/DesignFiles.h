/*
 * Builds in memory the opening bytes of a project or design file, and plain one-colour pictures,
 * so that a test can feed a reader without saving a whole project first.
 */
#pragma once

#include "files/claDocumentHeader.h"
#include "media/claGraphicsLibrary.h"
#include "platform/BinaryStream.h"
#include "services/App.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

// The start of a project or design file: header, format version and information block.
inline QByteArray DesignFileStart(int32_t version, const QString& information, const QImage& preview = QImage())
{
    QByteArray bytes;
    BinaryStream stream(&bytes);
    stream.WritePString(claDocumentHeader::HeaderText());
    stream.WriteInt32(version);
    // The byte count goes ahead of the picture because a reader needs it to know where the picture
    // ends and the information text begins.
    const QByteArray picture = App::GraphicsLibrary().PictureToBin(preview, QStringLiteral("png"));
    stream.WriteInt32(static_cast<int32_t>(picture.size()));
    stream.WriteBytes(picture);
    stream.WritePString(information);
    return bytes;
}

inline QImage Swatch(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}
