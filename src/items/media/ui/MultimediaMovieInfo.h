#pragma once

#include "items/media/MovieInfo.h"

#include <chrono>

// The natural size of a movie as Qt Multimedia reports it: the resolution of the loaded media,
// else the size of the first decoded frame. It waits on a local event loop for at most the
// time-out, so a damaged or endless file cannot hang the editor.
class MultimediaMovieInfo : public MovieInfo
{
public:
    explicit MultimediaMovieInfo(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    std::optional<QSize> NaturalSize(const QString& path) override;

    // Chooses the FFmpeg backend unless the user chose one (the GStreamer backend fails without
    // its plug-ins, which a desktop need not have), then installs this reader. Must run before
    // anything else of Qt Multimedia.
    static void Install();

private:
    std::chrono::milliseconds Timeout;
};
