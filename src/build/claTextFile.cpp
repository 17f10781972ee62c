/*
 * Turns text into encoded bytes in a file, either straight away or from pieces held in memory.
 * Write and WriteLine go through Put, which refuses text after the close and otherwise stores the
 * piece or hands it to PutNow. WriteKept later sends the stored pieces through the same PutNow, so
 * both ways give the same bytes.
 */
#include "build/claTextFile.h"

#include "build/BuildWriteError.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "services/App.h"

#include <QFileInfo>
#include <cerrno>

claTextFile::claTextFile(const QString& file, Writing writing)
    : claTextFile(file, App::Preferences().CodeFileTextEncoding, writing)
{
}

claTextFile::claTextFile(const QString& file, QStringConverter::Encoding encoding, Writing writing)
    : OutputFile(QFileInfo(file).absoluteFilePath())
    , Enc(encoding)
    , mWriting(writing)
{
    if (mWriting == Writing::AtOnce)
        Open();
}

void claTextFile::Open()
{
    auto stream = std::make_unique<QFile>(OutputFile);
    const QString failure = SafeOutput::OpenForWriting(*stream);
    if (!failure.isEmpty())
        throw BuildWriteError(OutputFile, failure);
    // Set only after the open has succeeded: when Open fails in WriteKept, Stream stays null and
    // the pieces are still kept.
    Stream = std::move(stream);
}

claTextFile::~claTextFile()
{
    // Files on this platform carry no creator code; closing is all that is left to do.
    if (Stream)
        Stream->close();
}

void claTextFile::Write(const QString& text)
{
    Put({text, true});
}

void claTextFile::WriteLine(const QString& text)
{
    Put({text + QStringLiteral("\r\n"), false});
}

void claTextFile::Close()
{
    if (mWriting == Writing::Kept)
        mClosed = true;
    else
        CloseNow();
}

void claTextFile::WriteKept()
{
    if (!Stream)
        Open();
    // The exchange empties mKept before the first write, so a second call cannot write the pieces
    // twice.
    for (const Piece& piece : std::exchange(mKept, {}))
        PutNow(piece);
    CloseNow();
}

void claTextFile::CloseNow()
{
    if (!Stream || !Stream->isOpen())
        return;
    // The last buffered bytes reach the disk only now; a full disk shows here.
    errno = 0;
    const bool flushed = Stream->flush();
    // Read before close, which can change errno and the file's own error.
    const QString reason = BuildWriteError::ReasonOf(*Stream, errno);
    Stream->close();
    if (!flushed)
        throw BuildWriteError(OutputFile, reason);
}

void claTextFile::WriteBytes(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    QString failure = SafeOutput::OpenForWriting(out);
    errno = 0;
    // A write may only fill the buffer, so a full disk can show first at the flush.
    if (failure.isEmpty() && (out.write(bytes) != bytes.size() || !out.flush()))
        failure = BuildWriteError::ReasonOf(out, errno);
    if (!failure.isEmpty())
        throw BuildWriteError(QFileInfo(file).absoluteFilePath(), failure);
}

QByteArray claTextFile::Encode(const QString& text, QStringConverter::Encoding encoding)
{
    if (encoding != QStringConverter::Latin1)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    // Goes by code points, not UTF-16 units, so a character stored as a surrogate pair gives one
    // "?" and not two. U+00E9 becomes the byte E9, U+20AC becomes "?".
    for (const char32_t c : text.toUcs4())
        bytes.append(c <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}

void claTextFile::Put(Piece piece)
{
    // Kept writing has no Stream before WriteKept, so mClosed alone tells whether it still takes
    // text.
    const bool open = mWriting == Writing::Kept ? !mClosed : Stream && Stream->isOpen();
    if (!open)
        throw NilObjectException("the text file is not open");
    if (mWriting == Writing::Kept)
        mKept.push_back(std::move(piece));
    else
        PutNow(piece);
}

void claTextFile::PutNow(const Piece& piece)
{
    QString text = piece.Text;
    if (piece.ConvertLineEnds)
        text.replace(EndOfLine(), QStringLiteral("\r\n"));
    const QByteArray bytes = Encode(SafeOutput::WithoutXmlControls(text), Enc);
    // A short write (full disk) must not pass for a finished website.
    errno = 0;
    if (Stream->write(bytes) != bytes.size())
        throw BuildWriteError(OutputFile, BuildWriteError::ReasonOf(*Stream, errno));
}
