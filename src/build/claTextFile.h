#pragma once

#include <QFile>
#include <QString>
#include <QStringConverter>
#include <memory>

// One text file of a built website. Everything written is converted to the code-file encoding
// chosen when the file was made; lines end with CR LF.
class claTextFile
{
public:
    // Creates (or empties) file, in the code-file encoding of the preferences, never through a
    // link; throws BuildWriteError when the file cannot be created.
    explicit claTextFile(const QString& file);
    claTextFile(const QString& file, QStringConverter::Encoding encoding);
    virtual ~claTextFile();
    claTextFile(const claTextFile&) = delete;
    claTextFile& operator=(const claTextFile&) = delete;

    // Writes text with every in-memory line end (EndOfLine) turned into CR LF; adds no line end.
    // Control characters that XML cannot hold are dropped. A failed write throws BuildWriteError.
    virtual void Write(const QString& text);
    // Writes text unchanged, then CR LF.
    virtual void WriteLine(const QString& text);
    // Closing twice does nothing; writing after closing throws NilObjectException. Bytes that
    // cannot be written out at the close throw BuildWriteError.
    virtual void Close();
    // Writes bytes as the whole new content of file, never through a link; throws BuildWriteError.
    static void WriteBytes(const QString& file, const QByteArray& bytes);

    QStringConverter::Encoding Encoding() const { return Enc; }

    // Absolute path of the file being written; the end point of relative links between files.
    const QString OutputFile;

private:
    // Bytes of text in encoding; a character Latin-1 lacks becomes one "?".
    static QByteArray Encode(const QString& text, QStringConverter::Encoding encoding);
    void Put(const QString& text);

    std::unique_ptr<QFile> Stream;
    const QStringConverter::Encoding Enc;
};
