/*
 * Finds a movie's size by loading it in a QMediaPlayer while a local event loop runs. The status
 * and frame handlers fill size and end the loop; the timer can end it first, which leaves size
 * empty and the result none. Install makes this class the reader behind MovieInfo.
 */
#include "items/media/ui/MultimediaMovieInfo.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

std::optional<QSize> Valid(const QSize& size)
{
    // A missing resolution converts to a QSize of -1 by -1, so it counts as none here, as does 0
    // by 0.
    return size.width() > 0 && size.height() > 0 ? std::optional<QSize>(size) : std::nullopt;
}

std::optional<QSize> ReportedResolution(const QMediaPlayer& player)
{
    if (auto size = Valid(player.metaData().value(QMediaMetaData::Resolution).toSize()))
        return size;
    for (const QMediaMetaData& track : player.videoTracks())
        if (auto size = Valid(track.value(QMediaMetaData::Resolution).toSize()))
            return size;
    return std::nullopt;
}

} // namespace

MultimediaMovieInfo::MultimediaMovieInfo(std::chrono::milliseconds timeout)
    : Timeout(timeout)
{
}

void MultimediaMovieInfo::Install()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    MovieInfo::SetReader(std::make_shared<MultimediaMovieInfo>());
}

// Sizes come from the loaded media; only a file that reports none is played muted until its
// first frame arrives.
std::optional<QSize> MultimediaMovieInfo::NaturalSize(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    // The loop is the context of both connections and of the timer. It is destroyed before sink
    // and player, so no handler runs during their teardown or after the return.
    QEventLoop loop;
    // Calling quit does nothing on a loop that is not running yet, so done remembers a finish that
    // came from inside setSource.
    bool done = false;
    const auto finish = [&] {
        done = true;
        loop.quit();
    };
    std::optional<QSize> size;
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::EndOfMedia) {
            finish();
        } else if (status == QMediaPlayer::LoadedMedia) {
            size = ReportedResolution(player);
            if (size || !player.hasVideo())
                finish();
            else
                player.play();
        }
    });
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &loop, [&](const QVideoFrame& frame) {
        size = Valid(frame.size());
        if (size)
            finish();
    });
    QTimer::singleShot(Timeout, &loop, &QEventLoop::quit);
    player.setSource(QUrl::fromLocalFile(path));
    // The status may have settled while the source was set.
    if (!done)
        loop.exec();
    player.stop();
    return size;
}
