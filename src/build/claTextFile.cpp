#include "build/claTextFile.h"

#include "services/App.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"
#include "platform/WriteError.h"

#include <QFileInfo>
#include <stdexcept>

claTextFile::claTextFile(const QString& file)
    : claTextFile(file, App::Preferences().CodeFileTextEncoding)
{
}

claTextFile::claTextFile(const QString& file, QStringConverter::Encoding encoding)
    : OutputFile(QFileInfo(file).absoluteFilePath())
    , Enc(encoding)
{
    auto stream = std::make_unique<QFile>(OutputFile);
    if (!stream->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw WriteError(QStringLiteral("cannot create ") + OutputFile + QStringLiteral(": ") + stream->errorString());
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
    QString converted = text;
    converted.replace(EndOfLine(), QStringLiteral("\r\n"));
    Put(converted);
}

void claTextFile::WriteLine(const QString& text)
{
    Put(text + QStringLiteral("\r\n"));
}

void claTextFile::Close()
{
    if (Stream)
        Stream->close();
}

QByteArray claTextFile::Encode(const QString& text, QStringConverter::Encoding encoding)
{
    if (encoding != QStringConverter::Latin1)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        bytes.append(c <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}

void claTextFile::Put(const QString& text)
{
    if (!Stream || !Stream->isOpen())
        throw NilObjectException("the text file is not open");
    const QByteArray bytes = Encode(text, Enc);
    // A short write (full disk) must not pass for a finished website.
    if (Stream->write(bytes) != bytes.size())
        throw WriteError(QStringLiteral("cannot write ") + OutputFile + QStringLiteral(": ") + Stream->errorString());
}
