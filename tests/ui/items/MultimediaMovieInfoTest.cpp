/*
 * Checks that a movie's natural size is read from the file's content, and that a file without a
 * readable picture yields no size instead of a long wait. The table pairs a file name with a
 * function that makes its bytes; the parameterised test writes them to a temporary folder and
 * times the reader on them.
 */
#include "items/media/ui/MultimediaMovieInfo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const QString kSampleMovie = QStringLiteral(PAVLUNE_TEST_DIR "/samples/clip_320x240.mp4");

QByteArray SampleBytes()
{
    QFile file(kSampleMovie);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short mono WAV sound of silence: a file that plays but shows no picture.
QByteArray SilentWav()
{
    const QByteArray samples(8000, '\0');
    QByteArray wav("RIFF");
    const auto put32 = [&wav](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 4);
    };
    const auto put16 = [&wav](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 2);
    };
    // The RIFF length leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header and 8000 of samples give 8036.
    put32(36 + samples.size());
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    // 8000 samples a second of 2 bytes each; the 8000 bytes of data thus last half a second.
    put32(16000);
    put16(2);
    put16(16);
    wav += "data";
    put32(samples.size());
    return wav + samples;
}

struct MovieCase
{
    const char* Name;
    const char* FileName;
    // A function and not the bytes, so the sample file is read when the case runs, not while
    // static data is set up.
    QByteArray (*Bytes)();
    std::optional<QSize> Size;
};

const MovieCase kMovieCases[] = {
    {"GeneratedMp4", "clip.mp4", &SampleBytes, QSize(320, 240)},
    {"CutInItsHeader", "cut.mp4", [] { return SampleBytes().left(100); }, std::nullopt},
    {"CutAfterItsHeaderKeepsTheSize", "cut.mp4", [] { return SampleBytes().left(1500); }, QSize(320, 240)},
    {"Garbage", "broken.mov", [] { return QByteArray(4000, '\x5a'); }, std::nullopt},
    {"EmptyFile", "empty.mp4", [] { return QByteArray(); }, std::nullopt},
    {"SoundOnly", "silence.wav", &SilentWav, std::nullopt},
};

class MovieSize : public testing::TestWithParam<MovieCase>
{
};

} // namespace

TEST_P(MovieSize, ComesFromTheFileOrIsNoneWithinTheTimeOut)
{
    const MovieCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8(c.FileName));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.Bytes());
    file.close();
    MultimediaMovieInfo reader(std::chrono::seconds(10));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(reader.NaturalSize(path), c.Size);
    // One second under the reader's 10-second limit, so a case that ends by running into that
    // limit fails.
    EXPECT_LT(clock.elapsed(), 9000);
}

INSTANTIATE_TEST_SUITE_P(Files, MovieSize, testing::ValuesIn(kMovieCases),
                         [](const testing::TestParamInfo<MovieCase>& info) { return std::string(info.param.Name); });

TEST(MultimediaMovieInfo, AMissingFileHasNoSize)
{
    EXPECT_EQ(MultimediaMovieInfo().NaturalSize(QStringLiteral("/no/such/folder/clip.mp4")), std::nullopt);
}

TEST(MultimediaMovieInfo, IsTheProgramsReader)
{
    EXPECT_EQ(MovieInfo::SizeOf(kSampleMovie), QSize(320, 240));
}
