#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <cstring>

class QFileDevice;

// The one stream of the program's binary files: big-endian Int32, IEEE 754 Double,
// one-byte Boolean, PString (length byte + at most 255 bytes of UTF-8) and raw bytes.
// Reading never trusts the data: a read past the end or an impossible length throws LoadError.
// A write the device refuses throws WriteError with the system's reason alone: the caller says
// in the user's language what could not be written.
// A stream over a file opened only for reading reads ahead in blocks of its own; while it
// lives, read that file only through it (it puts the file back at its position when it ends).
class BinaryStream
{
public:
    explicit BinaryStream(QIODevice* device);
    // Reads from or appends to the buffer; the buffer must outlive the stream.
    explicit BinaryStream(QByteArray* buffer);
    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    void WriteInt32(int32_t value);
    void WriteDouble(double value);
    void WriteBoolean(bool value);
    void WritePString(const QString& text);
    void WriteBytes(const QByteArray& bytes);

    int32_t ReadInt32();
    double ReadDouble();
    bool ReadBoolean();
    // Bytes that are no UTF-8 read as replacement characters, cut to what a PString holds.
    QString ReadPString();
    // The bytes of a PString, read into bytes (room for 255 needed); answers their count.
    int ReadPStringBytes(char* bytes);
    // Reads exactly count bytes into data; a negative count or one beyond the end throws.
    // Inline where the bytes were read ahead: an open reads millions of numbers and short texts.
    void ReadInto(char* data, int64_t count)
    {
        if (count >= 0 && count <= Ahead()) {
            std::memcpy(data, mAhead.constData() + mAheadAt, count);
            mAheadAt += count;
            return;
        }
        ReadIntoFromDevice(data, count);
    }
    // Reads exactly count bytes; a negative count or one beyond the end throws.
    QByteArray ReadBytes(int64_t count);
    // Passes over exactly count bytes of a device that can seek, unread; a negative count or one
    // beyond the end throws.
    void Skip(int64_t count);
    // The file the stream reads, when it reads one opened for reading alone; null otherwise.
    const QFileDevice* ReadOnlyFile() const;

    int64_t Position() const;
    void SetPosition(int64_t position);
    int64_t Length() const;
    int64_t BytesLeft() const;
    bool AtEnd() const { return BytesLeft() <= 0; }

    // The UTF-8 bytes a PString stores for text: at most 255, cut on a whole character.
    static QByteArray PStringBytes(const QString& text);
    // The text of a PString's count bytes, as ReadPString gives it.
    static QString PStringText(const char* bytes, int count);

private:
    // A LoadError unless count bytes are left to read.
    void CheckLength(int64_t count) const;
    void ReadIntoFromDevice(char* data, int64_t count);
    bool CanReadAhead() const;
    void FillAhead();
    int64_t Ahead() const { return mAhead.size() - mAheadAt; }
    void DropAhead();
    void Write(const char* data, int64_t size);

    // Guarded: the owner of a file may delete it before the stream that reads it ends.
    QPointer<QIODevice> mDevice;
    bool mOwnsDevice;
    // The length of a device opened only for reading, asked once: a file device answers
    // size() with a system call, and every read checks the bytes left.
    mutable int64_t mReadOnlyLength = -1;
    // Bytes read from the device but not yet from the stream: those from mAheadAt on.
    QByteArray mAhead;
    int64_t mAheadAt = 0;
};
