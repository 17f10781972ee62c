/*
 * Chooses a reader by the file's suffix, not its content: "a.SWF" goes to the Flash header reader,
 * other names to the one shared reader that SetReader replaces.
 */
#include "items/media/MovieInfo.h"

#include "items/media/SwfMovieInfo.h"

#include <QFileInfo>

std::shared_ptr<MovieInfo>& MovieInfo::Reader()
{
    static std::shared_ptr<MovieInfo> reader;
    return reader;
}

void MovieInfo::SetReader(std::shared_ptr<MovieInfo> reader)
{
    Reader() = std::move(reader);
}

std::optional<QSize> MovieInfo::SizeOf(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("swf"), Qt::CaseInsensitive) == 0)
        return SwfMovieInfo().NaturalSize(path);
    return Reader() ? Reader()->NaturalSize(path) : std::nullopt;
}
