#include "items/media/SwfMovieInfo.h"

#include <QFile>
#include <QtEndian>
#include <cstdint>

namespace {

constexpr int HeaderSize = 8;
constexpr int TwipsPerPixel = 20;
// More than the widest frame rectangle: 5 bits of size and four fields of up to 31 bits.
constexpr int FrameRectangleBytes = 17;

// The bits of a byte array read from the most significant bit of its first byte on.
class BitReader
{
public:
    explicit BitReader(QByteArray bytes)
        : Bytes(std::move(bytes))
    {
    }
    bool Has(int count) const { return Position + count <= Bytes.size() * 8; }
    uint32_t Unsigned(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++Position)
            value = (value << 1) | ((static_cast<uint8_t>(Bytes[Position / 8]) >> (7 - Position % 8)) & 1u);
        return value;
    }
    int64_t Signed(int count)
    {
        const uint32_t value = Unsigned(count);
        if (count > 0 && (value & (1u << (count - 1))))
            return static_cast<int64_t>(value) - (int64_t(1) << count);
        return value;
    }

private:
    QByteArray Bytes;
    int Position = 0;
};

} // namespace

std::optional<QSize> SwfMovieInfo::NaturalSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return SizeOfHeader(file.readAll());
}

std::optional<QSize> SwfMovieInfo::SizeOfHeader(const QByteArray& bytes)
{
    return SizeOfFrameRectangle(Body(bytes));
}

QByteArray SwfMovieInfo::Body(const QByteArray& bytes)
{
    if (bytes.size() < HeaderSize)
        return QByteArray();
    if (bytes.startsWith("FWS"))
        return bytes.mid(HeaderSize);
    if (!bytes.startsWith("CWS"))
        return QByteArray();
    // qUncompress wants the uncompressed size in front, big-endian; the header holds the
    // whole file's length, little-endian. Only the frame rectangle is needed, so the bound is
    // kept small and a lying length cannot make the reader allocate much.
    QByteArray stream(4, '\0');
    qToBigEndian<quint32>(quint32(1) << 20, stream.data());
    stream += bytes.mid(HeaderSize);
    return qUncompress(stream);
}

std::optional<QSize> SwfMovieInfo::SizeOfFrameRectangle(const QByteArray& body)
{
    BitReader bits(body.left(FrameRectangleBytes));
    if (!bits.Has(5))
        return std::nullopt;
    const int fieldBits = static_cast<int>(bits.Unsigned(5));
    if (!bits.Has(4 * fieldBits))
        return std::nullopt;
    const int64_t xMin = bits.Signed(fieldBits);
    const int64_t xMax = bits.Signed(fieldBits);
    const int64_t yMin = bits.Signed(fieldBits);
    const int64_t yMax = bits.Signed(fieldBits);
    const int64_t width = (xMax - xMin) / TwipsPerPixel;
    const int64_t height = (yMax - yMin) / TwipsPerPixel;
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        return std::nullopt;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}
