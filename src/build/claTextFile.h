#pragma once

#include <QFile>
#include <QString>
#include <QStringConverter>
#include <memory>
#include <vector>

// One text file of a built website. Everything written is converted to the code-file encoding
// chosen when the file was made; lines end with CR LF.
class claTextFile
{
public:
    // Creates (or empties) file, in the code-file encoding of the preferences, never through a
    // link; throws BuildWriteError when the file cannot be created. Of kept writing the file is
    // created only by WriteKept: for where the caller found nothing but a plain file, as
    // anything else standing there is refused only then.
    // Whether what is written reaches the file at once, or is kept until WriteKept.
    enum class Writing { AtOnce, Kept };
    explicit claTextFile(const QString& file, Writing writing = Writing::AtOnce);
    claTextFile(const QString& file, QStringConverter::Encoding encoding, Writing writing = Writing::AtOnce);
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
    // Creates the file of kept writing, writes what it was given, as writing it at once would
    // have, and closes it: work that touches nothing but this file, so many files may do it at
    // once on other threads. BuildWriteError as the creation, Write and Close.
    void WriteKept();
    // Writes bytes as the whole new content of file, never through a link; throws BuildWriteError.
    static void WriteBytes(const QString& file, const QByteArray& bytes);

    QStringConverter::Encoding Encoding() const { return Enc; }

    // Absolute path of the file being written; the end point of relative links between files.
    const QString OutputFile;

private:
    // Bytes of text in encoding; a character Latin-1 lacks becomes one "?".
    static QByteArray Encode(const QString& text, QStringConverter::Encoding encoding);
    // A piece of text as written: by Write, whose line ends become CR LF, or by WriteLine.
    struct Piece
    {
        QString Text;
        bool ConvertLineEnds;
    };
    // Creates (or empties) the file; BuildWriteError when it cannot.
    void Open();
    void Put(Piece piece);
    void PutNow(const Piece& piece);
    void CloseNow();

    std::unique_ptr<QFile> Stream;
    const QStringConverter::Encoding Enc;
    const Writing mWriting = Writing::AtOnce;
    // Of kept writing: what was written, and whether Close was called.
    std::vector<Piece> mKept;
    bool mClosed = false;
};
