/*
 * Builds small SWF files in memory and checks that the stage size is read from their header, or
 * that there is no size when the data is unusable. Swf() puts a header before the bit-packed
 * rectangle from FrameRectangle(), and a table of such files drives one parameterised test. The
 * other test asks MovieInfo by file path and installs a reader, which is shared state and has to
 * be removed at the end.
 */
#include "items/media/MovieInfo.h"
#include "items/media/SwfMovieInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The frame rectangle of a stage in twips, packed as the header holds it.
QByteArray FrameRectangle(int width, int height, int bits = 16)
{
    // Left, right, top, bottom, at 20 twips to the pixel: 550 by 400 gives 11000 and 8000.
    const QList<qint64> fields{0, qint64(width) * 20, 0, qint64(height) * 20};
    QByteArray bytes;
    quint64 pending = 0;
    int pendingBits = 0;
    // Writes the highest bit first and carries a partly filled byte over to the next call, as
    // fields do not end on byte borders.
    const auto put = [&](quint64 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            pending = (pending << 1) | ((value >> i) & 1u);
            if (++pendingBits == 8) {
                bytes.append(char(pending));
                pending = 0;
                pendingBits = 0;
            }
        }
    };
    // Five bits hold the field width, so 31 is the widest. With 16 the rectangle takes 5 + 4 * 16
    // = 69 bits: 9 bytes, the last one padded with three zero bits.
    put(bits, 5);
    for (qint64 field : fields)
        put(quint64(field) & ((quint64(1) << bits) - 1), bits);
    if (pendingBits)
        bytes.append(char(pending << (8 - pendingBits)));
    return bytes;
}

// A whole SWF file: signature, version, file length and a body that starts with the frame.
QByteArray Swf(const char* signature, const QByteArray& frame)
{
    const QByteArray body = frame + QByteArray::fromHex("000c0100") + QByteArray(40, '\x11');
    QByteArray header(signature);
    header.append(char(9));
    QByteArray length(4, '\0');
    // Counts the header and the uncompressed body, even when the body is then compressed.
    qToLittleEndian<quint32>(quint32(8 + body.size()), length.data());
    header += length;
    // The 8 header bytes stay uncompressed. qCompress puts a 4-byte length before the zlib stream,
    // which SWF does not have, so it is cut off.
    if (QByteArray(signature) == "CWS")
        return header + qCompress(body).mid(4);
    return header + body;
}

struct SwfCase
{
    const char* Name;
    QByteArray Bytes;
    std::optional<QSize> Size;
};

// CutInTheFrame keeps the 8 header bytes and 2 of the rectangle, which end inside its first field.
// CompressedGarbage passes its length because the literal contains zero bytes.
const SwfCase kSwfCases[] = {
    {"Plain", Swf("FWS", FrameRectangle(550, 400)), QSize(550, 400)},
    {"Compressed", Swf("CWS", FrameRectangle(320, 240)), QSize(320, 240)},
    {"WideFields", Swf("FWS", FrameRectangle(1280, 720, 31)), QSize(1280, 720)},
    {"LzmaIsNotRead", Swf("ZWS", FrameRectangle(550, 400)), std::nullopt},
    {"EmptyStage", Swf("FWS", FrameRectangle(0, 400)), std::nullopt},
    {"CutInTheFrame", Swf("FWS", FrameRectangle(550, 400)).left(10), std::nullopt},
    {"CompressedGarbage", QByteArray("CWS\x09\x40\x00\x00\x00", 8) + QByteArray(30, '\x7f'), std::nullopt},
    {"ShorterThanTheHeader", QByteArray("FWS"), std::nullopt},
    {"NoSwfAtAll", QByteArray("GIF89a and so on"), std::nullopt},
};

class SwfHeader : public testing::TestWithParam<SwfCase>
{
};

} // namespace

TEST_P(SwfHeader, GivesTheStageSizeInPixels)
{
    EXPECT_EQ(SwfMovieInfo::SizeOfHeader(GetParam().Bytes), GetParam().Size);
}

INSTANTIATE_TEST_SUITE_P(Files, SwfHeader, testing::ValuesIn(kSwfCases),
                         [](const testing::TestParamInfo<SwfCase>& info) { return std::string(info.param.Name); });

namespace {

class CountingReader : public MovieInfo
{
public:
    std::optional<QSize> NaturalSize(const QString&) override
    {
        ++Asked;
        return QSize(1, 2);
    }
    int Asked = 0;
};

} // namespace

TEST(MovieInfo, FlashFilesAreReadHereAndOthersByTheInstalledReader)
{
    QTemporaryDir folder;
    // The upper-case ending checks that Flash files are recognised whatever the case.
    const QString swf = folder.filePath(QStringLiteral("Intro.SWF"));
    QFile file(swf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Swf("CWS", FrameRectangle(468, 60)));
    file.close();
    EXPECT_EQ(MovieInfo::SizeOf(swf), QSize(468, 60));
    // No clip.mov exists: without a reader there is no size, and later the counting reader answers
    // without opening it.
    EXPECT_EQ(MovieInfo::SizeOf(folder.filePath(QStringLiteral("clip.mov"))), std::nullopt);
    auto reader = std::make_shared<CountingReader>();
    MovieInfo::SetReader(reader);
    EXPECT_EQ(MovieInfo::SizeOf(swf), QSize(468, 60));
    EXPECT_EQ(MovieInfo::SizeOf(folder.filePath(QStringLiteral("clip.mov"))), QSize(1, 2));
    EXPECT_EQ(reader->Asked, 1);
    MovieInfo::SetReader(nullptr);
}
