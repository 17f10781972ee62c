/*
 * Checks the stamp that tells which file a path or an open file leads to and in what state it is.
 * Two questions are kept apart: IsSameFile asks only for the identity of the file, while equality
 * also fails once the same file has been rewritten. Each test starts with a.pvp holding "one" in a
 * temporary folder.
 */
#include "platform/FileStamp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Truncates an existing file and keeps its identity, unlike the renames below. A failed ASSERT
// leaves only this function; the calling test goes on, marked as failed.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class FileStampTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Write(Path("a.pvp"), "one");
    }
    QString Path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(FileStampTest, EveryPathToAFileNamesTheSameFile)
{
    ASSERT_TRUE(QFile::link(Path("a.pvp"), Path("alias.pvp")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("real"));
    Write(Path("real/b.pvp"), "two");
    ASSERT_TRUE(QFile::link(Path("real"), Path("linked")));

    EXPECT_TRUE(IsSameFile(Path("a.pvp"), Path("alias.pvp")));
    EXPECT_TRUE(IsSameFile(Path("a.pvp"), folder.path() + "/./real/../a.pvp"));
    EXPECT_TRUE(IsSameFile(Path("real/b.pvp"), Path("linked/b.pvp")));
    EXPECT_FALSE(IsSameFile(Path("a.pvp"), Path("real/b.pvp")));
}

TEST_F(FileStampTest, NamesThatDifferInCaseAreTwoFilesWhereTheFileSystemSaysSo)
{
    // Where case is ignored this would overwrite a.pvp, and both names would lead to one file.
    Write(Path("A.pvp"), "other");
    EXPECT_FALSE(IsSameFile(Path("a.pvp"), Path("A.pvp")));
}

TEST_F(FileStampTest, AMissingFileIsNoFile)
{
    EXPECT_FALSE(FileStamp::Of(Path("missing.pvp")));
    // Even a path compared with itself is not the same file when nothing is there to stamp.
    EXPECT_FALSE(IsSameFile(Path("missing.pvp"), Path("missing.pvp")));
}

TEST_F(FileStampTest, AFileWrittenSinceItWasReadHasAnotherStamp)
{
    const FileStamp read = *FileStamp::Of(Path("a.pvp"));
    EXPECT_EQ(*FileStamp::Of(Path("a.pvp")), read);

    Write(Path("a.pvp"), "rewritten in place");
    const FileStamp rewritten = *FileStamp::Of(Path("a.pvp"));
    EXPECT_TRUE(rewritten.IsSameFile(read));
    EXPECT_NE(rewritten, read);

    // The bytes are those a.pvp began with, so identity has to come from the file and not from its
    // content.
    Write(Path("new.pvp"), "one");
    // As another program's save does: the new file replaces the old one in one step.
    ASSERT_EQ(std::rename(QFile::encodeName(Path("new.pvp")).constData(), QFile::encodeName(Path("a.pvp")).constData()), 0);
    EXPECT_FALSE(FileStamp::Of(Path("a.pvp"))->IsSameFile(rewritten));
}

TEST_F(FileStampTest, AnOpenFileKeepsTheStampOfWhatItReads)
{
    QFile read(Path("a.pvp"));
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileStamp::Of(read), FileStamp::Of(Path("a.pvp")));

    Write(Path("new.pvp"), "two");
    ASSERT_EQ(std::rename(QFile::encodeName(Path("new.pvp")).constData(), QFile::encodeName(Path("a.pvp")).constData()), 0);
    // The open handle still reads the replaced file, while the path already leads to the new one.
    EXPECT_FALSE(FileStamp::Of(read)->IsSameFile(*FileStamp::Of(Path("a.pvp"))));
    // This QFile was not opened, so it has no stamp although its path exists.
    EXPECT_FALSE(FileStamp::Of(QFile(Path("a.pvp"))));
}

} // namespace
