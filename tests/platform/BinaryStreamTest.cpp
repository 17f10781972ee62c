/*
 * Checks BinaryStream, which reads and writes big-endian numbers, booleans, raw bytes and
 * length-prefixed texts over a byte array or a device. Reading past the end or with a bad length
 * throws LoadError, and a refused write throws WriteError. Over a read-only device the stream
 * reads blocks ahead and asks the size once, so several tests repeat the plain ones on such a
 * device. They also pin what read-ahead must hide: the reported position, where the device is
 * left, and the order in which stream and device are destroyed.
 */
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "platform/WriteError.h"

#include <QFile>

#include <QBuffer>
#include <memory>
#include <gtest/gtest.h>

TEST(BinaryStream, WritesBigEndianValues)
{
    QByteArray bytes;
    BinaryStream stream(&bytes);
    stream.WriteInt32(600);
    stream.WriteInt32(-2);
    stream.WriteDouble(1.0);
    stream.WriteBoolean(true);
    stream.WritePString(QStringLiteral("Width"));
    // 600 is 0x258, -2 is fffffffe in two's complement and 1.0 is 3ff0000000000000 as an IEEE
    // double. The text is its length 05 and then its five bytes; the split literal is joined
    // before the hex is read.
    EXPECT_EQ(bytes, QByteArray::fromHex("00000258" "fffffffe" "3ff0000000000000" "01" "05576964746" "8"));
}

TEST(BinaryStream, ReadsBackWhatItWrote)
{
    QByteArray bytes;
    {
        BinaryStream out(&bytes);
        out.WriteInt32(-123456);
        out.WriteDouble(-2.5);
        out.WriteBoolean(false);
        out.WritePString(QStringLiteral("Größe"));
        out.WriteBytes("raw");
    }
    BinaryStream in(&bytes);
    EXPECT_EQ(in.ReadInt32(), -123456);
    EXPECT_EQ(in.ReadDouble(), -2.5);
    EXPECT_FALSE(in.ReadBoolean());
    // Five letters but seven UTF-8 bytes, so the length byte has to count bytes and not
    // characters.
    EXPECT_EQ(in.ReadPString(), QStringLiteral("Größe"));
    EXPECT_EQ(in.ReadBytes(3), QByteArray("raw"));
    EXPECT_TRUE(in.AtEnd());
}

TEST(BinaryStream, PStringIsCutOnAWholeCharacter)
{
    // 127 two-byte letters and one more: 256 bytes, cut to 254 rather than splitting the 128th.
    const QString text = QString(128, QChar(0x00E9));
    EXPECT_EQ(BinaryStream::PStringBytes(text).size(), 254);
    // 255 is the longest text one length byte can describe.
    EXPECT_EQ(BinaryStream::PStringBytes(QString(300, u'a')).size(), 255);

    QByteArray bytes;
    BinaryStream stream(&bytes);
    stream.WritePString(text);
    // Writing left the position at the end, so the text has to be wound back to before it is read.
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadPString(), QString(127, QChar(0x00E9)));
}

TEST(BinaryStream, DamagedDataThrowsLoadError)
{
    QByteArray bytes = QByteArray::fromHex("000001");
    BinaryStream stream(&bytes);
    EXPECT_THROW(stream.ReadInt32(), LoadError);

    // The length byte promises five bytes and a single one follows.
    QByteArray pstring = QByteArray::fromHex("0561");
    BinaryStream short_string(&pstring);
    EXPECT_THROW(short_string.ReadPString(), LoadError);

    QByteArray some = "abc";
    BinaryStream raw(&some);
    EXPECT_THROW(raw.ReadBytes(-1), LoadError);
    EXPECT_THROW(raw.ReadBytes(4), LoadError);
    // The two refused reads took nothing: the three bytes are still there to read.
    EXPECT_EQ(raw.ReadBytes(3), QByteArray("abc"));
}

TEST(BinaryStream, AWriteTheDeviceRefusesThrowsWriteError)
{
    QFile readOnly(QStringLiteral(PAVLUNE_TEST_DIR "/BinaryStreamTest.cpp"));
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    BinaryStream stream(&readOnly);
    EXPECT_THROW(stream.WriteInt32(1), WriteError);
}

namespace {

// A read-only buffer that counts how often its size is asked.
class SizeCountingBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;
    qint64 size() const override
    {
        ++SizeAsked;
        return QBuffer::size();
    }
    // Mutable because size() is const and still has to count.
    mutable int SizeAsked = 0;
};

}

TEST(BinaryStream, AReadOnlyDeviceIsAskedForItsSizeOnce)
{
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes += QByteArray::fromHex("00000007");
    SizeCountingBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    BinaryStream stream(&device);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(stream.ReadInt32(), 7);
    // 400 bytes hold 100 values; the 101st read must fail by the size already known, without
    // asking the device again.
    EXPECT_THROW(stream.ReadInt32(), LoadError);
    EXPECT_EQ(device.SizeAsked, 1);
}

TEST(BinaryStream, AWritableDeviceReadsWhatWasAddedSinceTheLastRead)
{
    QByteArray bytes;
    BinaryStream stream(&bytes);
    stream.WriteInt32(1);
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadInt32(), 1);
    EXPECT_TRUE(stream.AtEnd());
    // Appended after the stream had reached its end, so a size remembered from the earlier read
    // would be wrong here.
    stream.WriteInt32(2);
    stream.SetPosition(4);
    EXPECT_EQ(stream.BytesLeft(), 4);
    EXPECT_EQ(stream.ReadInt32(), 2);
}

TEST(BinaryStream, APStringOfBytesThatAreNoUtf8ReadsAsTextThatWritesBackTheSame)
{
    // A length byte of 255, then 254 bytes that are no UTF-8 and an "a". Decoded whole, that is
    // 254 replacement characters of three bytes each and one letter, 763 bytes, which could not be
    // written back. The text is therefore cut to 85 characters, as 85 * 3 = 255.
    QByteArray bytes = QByteArray(1, char(255)) + QByteArray(254, char(0xFF)) + "a";
    BinaryStream stream(&bytes);
    const QString text = stream.ReadPString();
    EXPECT_EQ(text, QString(85, QChar::ReplacementCharacter));
    QByteArray again;
    BinaryStream(&again).WritePString(text);
    BinaryStream reread(&again);
    EXPECT_EQ(reread.ReadPString(), text);
}

namespace {

// Values written around and across the stream's read-ahead blocks: small reads, a read
// larger than a block, and texts that straddle a block's end.
QByteArray MixedRecord(QByteArray& big)
{
    big = QByteArray(100000, 'x');
    // Marked ends make a block joined one byte off show up in the comparison.
    big[0] = 'a';
    big[big.size() - 1] = 'z';
    QByteArray bytes;
    BinaryStream out(&bytes);
    // Keys of 4 to 8 letters make records of 9 to 13 bytes, so the values drift against any fixed
    // block size.
    for (int i = 0; i < 20000; ++i) {
        out.WriteInt32(i);
        out.WritePString(QStringLiteral("Key%1").arg(i));
    }
    out.WriteBytes(big);
    out.WriteDouble(2.5);
    out.WriteBoolean(true);
    return bytes;
}

}

TEST(BinaryStream, AReadOnlyDeviceReadsBackValuesAcrossItsBlocks)
{
    QByteArray big;
    QByteArray bytes = MixedRecord(big);
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    BinaryStream in(&device);
    int64_t position = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString key = QStringLiteral("Key%1").arg(i);
        ASSERT_EQ(in.ReadInt32(), i);
        ASSERT_EQ(in.ReadPString(), key);
        // Four bytes of number, one length byte, and the key, whose ASCII letters take one byte
        // each: 9 for "Key0".
        position += 4 + 1 + key.size();
        // The position is that of the values handed out, not of the bytes already read ahead.
        ASSERT_EQ(in.Position(), position);
        ASSERT_EQ(in.BytesLeft(), bytes.size() - position);
    }
    EXPECT_EQ(in.ReadBytes(big.size()), big);
    EXPECT_EQ(in.ReadDouble(), 2.5);
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_THROW(in.ReadBoolean(), LoadError);

    // Going back to just after the first number must work even after a read failed at the end.
    in.SetPosition(4);
    EXPECT_EQ(in.ReadPString(), QStringLiteral("Key0"));
    EXPECT_EQ(in.ReadInt32(), 1);
}

TEST(BinaryStream, AStreamThatEndsLeavesTheDeviceWhereItStopped)
{
    // The opener reads the header with one stream, the open job the rest with another.
    QByteArray bytes;
    {
        BinaryStream out(&bytes);
        for (int i = 1; i <= 3; ++i)
            out.WriteInt32(i);
    }
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    {
        BinaryStream header(&device);
        EXPECT_EQ(header.ReadInt32(), 1);
    }
    // The device itself was read further than this, so the stream's end has to set it back to 4
    // for the next stream to start on the second value.
    EXPECT_EQ(device.pos(), 4);
    BinaryStream body(&device);
    EXPECT_EQ(body.ReadInt32(), 2);
    EXPECT_EQ(body.ReadInt32(), 3);
    EXPECT_TRUE(body.AtEnd());
}

TEST(BinaryStream, AReadOnlyDeviceStillRefusesDamagedLengths)
{
    // The number 1, then a length byte of 5 with three letters behind it.
    QByteArray bytes = QByteArray::fromHex("0000000105616263");
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    BinaryStream in(&device);
    EXPECT_EQ(in.ReadInt32(), 1);
    EXPECT_THROW(in.ReadBytes(-1), LoadError);
    // Four bytes are left, one fewer than asked.
    EXPECT_THROW(in.ReadBytes(5), LoadError);
    EXPECT_THROW(in.ReadPString(), LoadError);
}

TEST(BinaryStream, AStreamMayOutliveTheDeviceItReadAheadFrom)
{
    // The open job owns its file and its stream, and lets go of the file first.
    QByteArray bytes = QByteArray::fromHex("0000000100000002");
    auto device = std::make_unique<QBuffer>(&bytes);
    ASSERT_TRUE(device->open(QIODevice::ReadOnly));
    auto stream = std::make_unique<BinaryStream>(device.get());
    EXPECT_EQ(stream->ReadInt32(), 1);
    device.reset();
    // Nothing is compared here: the test passes if the stream, with bytes still unread and a
    // position to give back, can end after its device is gone.
    stream.reset();
}
