#include "build/claTextFile.h"

#include "BuildTestSupport.h"
#include "platform/NilObjectException.h"
#include "platform/WriteError.h"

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
    const struct {
        QStringConverter::Encoding encoding;
        QByteArray expected;
    } cases[] = {
        {QStringConverter::Utf8, QByteArray("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80\r\n")},
        {QStringConverter::Latin1, QByteArray("Gr\xFC\xDF" "e ? ?\r\n")},
    };
    for (const auto& c : cases) {
        {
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
    EXPECT_THROW(claTextFile(mFolder.filePath(QStringLiteral("missing/out.txt")), QStringConverter::Utf8), WriteError);
    claTextFile file(Path(), QStringConverter::Utf8);
    file.Close();
    file.Close();
    EXPECT_THROW(file.WriteLine(QStringLiteral("late")), NilObjectException);
    EXPECT_EQ(ReadBytes(Path()), QByteArray());
}
