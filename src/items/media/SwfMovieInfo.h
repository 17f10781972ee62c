#pragma once

#include "items/media/MovieInfo.h"

#include <QByteArray>

// Reads the stage size of a Flash animation from its header: the frame rectangle in twips,
// stored plainly ("FWS") or zlib-compressed ("CWS"). LZMA-compressed files ("ZWS") and
// anything damaged give no size.
class SwfMovieInfo : public MovieInfo
{
public:
    std::optional<QSize> NaturalSize(const QString& path) override;
    // The stage size of the file's bytes.
    static std::optional<QSize> SizeOfHeader(const QByteArray& bytes);

private:
    // The bytes after the 8-byte file header, uncompressed; empty when they cannot be had.
    static QByteArray Body(const QByteArray& bytes);
    static std::optional<QSize> SizeOfFrameRectangle(const QByteArray& body);
};
