#pragma once

#include <QSize>
#include <QString>
#include <memory>
#include <optional>

// The natural size of a movie file: the size of the picture a player shows for it. Flash
// animations are read from their header here; every other file goes to the reader that the
// user interface installs at start-up (the core has no movie decoder).
class MovieInfo
{
public:
    virtual ~MovieInfo() = default;

    // The picture size in pixels; none for a file that shows no picture or cannot be read.
    virtual std::optional<QSize> NaturalSize(const QString& path) = 0;

    // The size of any file: SWF files from their header, others from the installed reader;
    // none without a reader.
    static std::optional<QSize> SizeOf(const QString& path);
    static void SetReader(std::shared_ptr<MovieInfo> reader);

private:
    static std::shared_ptr<MovieInfo>& Reader();
};
