#include "platform/BinaryStream.h"

#include "platform/LoadError.h"
#include "platform/WriteError.h"
#include "platform/WriteFailure.h"

#include <QBuffer>
#include <QFileDevice>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

BinaryStream::BinaryStream(QIODevice* device)
    : mDevice(device), mOwnsDevice(false)
{
}

BinaryStream::BinaryStream(QByteArray* buffer)
    : mDevice(new QBuffer(buffer)), mOwnsDevice(true)
{
    mDevice->open(QIODevice::ReadWrite);
}

namespace {

// Large enough that the device is asked rarely, small enough to cost nothing for a short file.
constexpr int64_t ReadAheadBlock = 64 * 1024;

// Fresh memory is mapped a page at a time on its first write, each page a fault of its own; for a
// large read (the pictures of a project) mapping the whole buffer in one call first takes about
// half the time. Only a hint: where it fails the read maps the pages as before.
void MapBeforeReading(char* data, int64_t count)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    if (count <= ReadAheadBlock)
        return;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + static_cast<uintptr_t>(count)) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(count);
#endif
}

}

BinaryStream::~BinaryStream()
{
    // Whoever reads the device next finds it where this stream stopped.
    if (mDevice && Ahead() > 0)
        mDevice->seek(Position());
    if (mOwnsDevice)
        delete mDevice;
}

void BinaryStream::Write(const char* data, int64_t size)
{
    errno = 0;
    if (mDevice->write(data, size) != size)
        throw WriteError(WriteFailureReason(*mDevice, errno));
}

void BinaryStream::WriteInt32(int32_t value)
{
    char bytes[4];
    qToBigEndian<qint32>(value, bytes);
    Write(bytes, 4);
}

void BinaryStream::WriteDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToBigEndian<quint64>(bits, bytes);
    Write(bytes, 8);
}

void BinaryStream::WriteBoolean(bool value)
{
    const char byte = value ? 1 : 0;
    Write(&byte, 1);
}

QByteArray BinaryStream::PStringBytes(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= 255)
        return bytes;
    int end = 255;
    // Step back over continuation bytes so no character is split.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}

void BinaryStream::WritePString(const QString& text)
{
    const QByteArray bytes = PStringBytes(text);
    const char length = static_cast<char>(bytes.size());
    Write(&length, 1);
    Write(bytes.constData(), bytes.size());
}

void BinaryStream::WriteBytes(const QByteArray& bytes)
{
    Write(bytes.constData(), bytes.size());
}

void BinaryStream::CheckLength(int64_t count) const
{
    if (count < 0)
        throw LoadError(QStringLiteral("A stored length is negative (%1).").arg(count));
    if (count > BytesLeft())
        throw LoadError(QStringLiteral("The data ends too early: %1 bytes wanted, %2 left.")
                            .arg(count).arg(BytesLeft()));
}

void BinaryStream::ReadIntoFromDevice(char* data, int64_t count)
{
    CheckLength(count);
    const int64_t ahead = Ahead();
    if (ahead > 0) {
        std::memcpy(data, mAhead.constData() + mAheadAt, ahead);
        data += ahead;
        count -= ahead;
    }
    DropAhead();
    if (count < ReadAheadBlock && CanReadAhead()) {
        FillAhead();
        if (count <= Ahead()) {
            std::memcpy(data, mAhead.constData(), count);
            mAheadAt = count;
            return;
        }
    }
    if (mDevice->read(data, count) != count)
        throw LoadError(QStringLiteral("The data could not be read: %1").arg(mDevice->errorString()));
}

bool BinaryStream::CanReadAhead() const
{
    // A device that is also written, or that cannot seek back, must see every read as it happens.
    return mDevice->isReadable() && !mDevice->isWritable() && !mDevice->isSequential();
}

void BinaryStream::FillAhead()
{
    mAhead.resize(ReadAheadBlock);
    const int64_t read = mDevice->read(mAhead.data(), ReadAheadBlock);
    mAhead.resize(std::max<int64_t>(read, 0));
    mAheadAt = 0;
}

void BinaryStream::DropAhead()
{
    mAhead.resize(0);
    mAheadAt = 0;
}

int32_t BinaryStream::ReadInt32()
{
    char bytes[4];
    ReadInto(bytes, 4);
    return qFromBigEndian<qint32>(bytes);
}

double BinaryStream::ReadDouble()
{
    char bytes[8];
    ReadInto(bytes, 8);
    const quint64 bits = qFromBigEndian<quint64>(bytes);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool BinaryStream::ReadBoolean()
{
    char byte;
    ReadInto(&byte, 1);
    return byte != 0;
}

QString BinaryStream::ReadPString()
{
    // The few bytes of a PString are read onto the stack: most stored texts are PStrings.
    char bytes[255];
    const int length = ReadPStringBytes(bytes);
    return PStringText(bytes, length);
}

int BinaryStream::ReadPStringBytes(char* bytes)
{
    unsigned char length;
    ReadInto(reinterpret_cast<char*>(&length), 1);
    ReadInto(bytes, length);
    return length;
}

QString BinaryStream::PStringText(const char* bytes, int count)
{
    const QString text = QString::fromUtf8(bytes, count);
    // Bytes that are no UTF-8 read as replacement characters, which take more bytes than they
    // did: cut the text to what a PString holds, so it is written back as it was read.
    if (text.size() * 3 <= 255)
        return text;
    return QString::fromUtf8(PStringBytes(text));
}

QByteArray BinaryStream::ReadBytes(int64_t count)
{
    // Checked before the buffer is made, so a damaged length allocates nothing.
    CheckLength(count);
    QByteArray bytes(count, Qt::Uninitialized);
    MapBeforeReading(bytes.data(), count);
    ReadInto(bytes.data(), count);
    return bytes;
}

void BinaryStream::Skip(int64_t count)
{
    CheckLength(count);
    if (count <= Ahead()) {
        mAheadAt += count;
        return;
    }
    SetPosition(Position() + count);
}

const QFileDevice* BinaryStream::ReadOnlyFile() const
{
    const auto* file = qobject_cast<const QFileDevice*>(mDevice.data());
    return file && file->isReadable() && !file->isWritable() ? file : nullptr;
}

int64_t BinaryStream::Position() const
{
    return mDevice->pos() - Ahead();
}

void BinaryStream::SetPosition(int64_t position)
{
    DropAhead();
    mDevice->seek(position);
}

int64_t BinaryStream::Length() const
{
    if (mReadOnlyLength >= 0)
        return mReadOnlyLength;
    const int64_t length = mDevice->size();
    if (mDevice->isReadable() && !mDevice->isWritable())
        mReadOnlyLength = length;
    return length;
}

int64_t BinaryStream::BytesLeft() const
{
    return mDevice->isSequential() ? mDevice->bytesAvailable() : Length() - Position();
}
