/*
 * Checks claTextFile byte for byte: line ends, encoding, dropped control characters, replacement
 * of old files and the errors it throws. Each test writes to out.txt in a fresh temporary folder
 * and reads it back after the file is closed or destroyed, because text may wait in a buffer until
 * then. Failures to make or finish a file come as BuildWriteError, and a write after Close as
 * NilObjectException.
 */
#include "build/claTextFile.h"

#include "BuildTestSupport.h"
#include "build/BuildWriteError.h"
#include "platform/NilObjectException.h"
#include "support/FullDisk.h"
#include "support/Languages.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TextFileTest : public testing::Test
{
protected:
    QString Path() const { return mFolder.filePath(QStringLiteral("out.txt")); }
    QTemporaryDir mFolder;
};

}

TEST_F(TextFileTest, WriteConvertsEveryCarriageReturnWriteLineNone)
{
    {
        claTextFile file(Path(), QStringConverter::Utf8);
        // Write turns each "\r" into "\r\n" and leaves "\n" alone, so an existing "\r\n" comes out
        // as "\r\n\n". WriteLine keeps its "\r" and adds one "\r\n", even for a null string.
        file.Write(QStringLiteral("a\rb\r\nc\nd\r"));
        file.WriteLine(QStringLiteral("e\rf"));
        file.Write(QString());
        file.WriteLine(QString());
        file.Close();
    }
    EXPECT_EQ(ReadBytes(Path()), QByteArray("a\r\nb\r\n\nc\nd\r\ne\rf\r\n\r\n"));
}

TEST_F(TextFileTest, EncodesInTheChosenEncoding)
{
    const QString text = QStringLiteral("Grüße € 😀");
    // Latin-1 has no euro sign and no emoji, so each becomes one "?", although the emoji takes two
    // UTF-16 units. The literals are split before "e" because it would otherwise be read as
    // another hex digit of the escape.
    const struct {
        QStringConverter::Encoding encoding;
        QByteArray expected;
    } cases[] = {
        {QStringConverter::Utf8, QByteArray("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80\r\n")},
        {QStringConverter::Latin1, QByteArray("Gr\xFC\xDF" "e ? ?\r\n")},
    };
    for (const auto& c : cases) {
        {
            // No Close here: the destructor at the end of the block has to write out the text
            // before it is read back.
            claTextFile file(Path(), c.encoding);
            file.WriteLine(text);
        }
        EXPECT_EQ(ReadBytes(Path()), c.expected);
    }
}

TEST_F(TextFileTest, ReplacesAnExistingFile)
{
    QFile old(Path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the new text, so a file that was overwritten without being emptied would show a
    // leftover tail.
    old.write("old content that is longer");
    old.close();
    claTextFile file(Path(), QStringConverter::Utf8);
    file.Write(QStringLiteral("new"));
    file.Close();
    EXPECT_EQ(ReadBytes(Path()), QByteArray("new"));
    EXPECT_EQ(file.OutputFile, Path());
}

// A file that cannot be made is a write failure; writing after Close is a programming error.
TEST_F(TextFileTest, FailsWhenTheFileCannotBeMadeAndAfterClose)
{
    EXPECT_THROW(claTextFile(mFolder.filePath(QStringLiteral("missing/out.txt")), QStringConverter::Utf8), BuildWriteError);
    claTextFile file(Path(), QStringConverter::Utf8);
    file.Close();
    // A second Close does nothing and must not throw.
    file.Close();
    EXPECT_THROW(file.WriteLine(QStringLiteral("late")), NilObjectException);
    EXPECT_EQ(ReadBytes(Path()), QByteArray());
}

TEST_F(TextFileTest, ControlCharactersXmlCannotHoldAreDropped)
{
    {
        claTextFile file(Path(), QStringConverter::Utf8);
        // Tab, line feed and 0x7f stay; 0x01, 0x0b, 0x0c, 0x1f and 0 vanish without a substitute.
        // WriteLine filters in the same way, as the 0x08 below shows.
        file.Write(QStringLiteral("a\x01" "b\tc\x0b\x0c\x1f\x7f") + QChar(0) + QStringLiteral("d"));
        file.WriteLine(QString(QChar(0x08)) + QStringLiteral("e\nf"));
        file.Close();
    }
    EXPECT_EQ(ReadBytes(Path()), QByteArray("ab\tc\x7f" "d" "e\nf\r\n"));
}

TEST_F(TextFileTest, NeverWritesThroughALink)
{
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.txt"));
    QFile planted(victim);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("keep");
    planted.close();
    ASSERT_TRUE(QFile::link(victim, Path()));
    EXPECT_THROW(claTextFile(Path(), QStringConverter::Utf8), BuildWriteError);
    // A dangling link needs its own case: an existence check follows the link and reports nothing
    // there, yet opening it for writing would create the target.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("new.txt")), mFolder.filePath(QStringLiteral("dangling.txt"))));
    EXPECT_THROW(claTextFile(mFolder.filePath(QStringLiteral("dangling.txt")), QStringConverter::Utf8), BuildWriteError);
    EXPECT_EQ(ReadBytes(victim), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("new.txt"))));
}

// The callback answers with a number: 0 when Close throws and names the right file, 2 when it
// names another, 1 when it does not throw. The line is 22 bytes with its line end, well over the 4
// that fit.
TEST_F(TextFileTest, AFullDiskFailsAtTheCloseNamingTheFile)
{
    // A few bytes stay in the write buffer until the close, as most of a page does.
    const int answer = RunOnFullDisk(4, [this] {
        claTextFile file(Path(), QStringConverter::Utf8);
        file.WriteLine(QStringLiteral("more than four bytes"));
        try {
            file.Close();
        } catch (const BuildWriteError& error) {
            return error.File == Path() ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(answer, 0);
}

TEST(BuildWriteErrorReason, AWriteCutShortWithoutASystemReasonSaysSoInTheUsersLanguage)
{
    // Never opened, so it carries no error text of its own, and ReasonOf has to supply the
    // translated sentence.
    const QFile unwritten;
    LoadLanguage(QStringLiteral("German"));
    EXPECT_EQ(BuildWriteError::ReasonOf(unwritten, 0),
              QStringLiteral("Nicht alle Bytes konnten geschrieben werden; der Datenträger ist vielleicht voll."));
    LoadLanguage();
    EXPECT_EQ(BuildWriteError::ReasonOf(unwritten, 0), QStringLiteral("Not every byte could be written; the disk may be full."));
}
