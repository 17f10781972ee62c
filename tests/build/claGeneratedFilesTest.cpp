/*
 * Checks which name a generated file gets and when its bytes reach the disk. Each test sends
 * contents through one Files object, which remembers what it has named so far, so the order of the
 * Write calls decides the numbers in the names. The answers are compared with the expected names,
 * and the files are then read back or their times looked at. With kept writes, Write only gives
 * the name, and the test runs the jobs itself.
 */
#include "build/claGeneratedFiles.h"

#include "build/BuildWriteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class GeneratedFilesTest : public ::testing::Test
{
protected:
    QByteArray Read(const QString& name) const
    {
        // A file that cannot be opened reads as empty, so a missing file fails a comparison with
        // real content.
        QFile in(Dir.filePath(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    void Put(const QString& name, const QByteArray& bytes) const
    {
        QFile out(Dir.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Put, last changed a day ago: answers that time.
    QDateTime PutYesterday(const QString& name, const QByteArray& bytes) const
    {
        Put(name, bytes);
        const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
        QFile file(Dir.filePath(name));
        // ReadWrite opens the file without emptying it, so only its time changes.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(yesterday, QFileDevice::FileModificationTime));
        return yesterday;
    }

    QTemporaryDir Dir;
    claGeneratedFiles Files;
};

TEST_F(GeneratedFilesTest, AnotherContentAskingForATakenNameGetsTheNextFreeVariant)
{
    EXPECT_EQ(Files.Write(Dir.path(), "shape.png", "A"), "shape.png");
    EXPECT_EQ(Files.Write(Dir.path(), "shape.png", "B"), "shape_1.png");
    // Names are compared without regard to case, but the case asked for is kept: shape.png and
    // shape_1.png are taken, so this becomes Shape_2.png.
    EXPECT_EQ(Files.Write(Dir.path(), "Shape.png", "C"), "Shape_2.png");
    // Without its extension this is another name, so it is still free.
    EXPECT_EQ(Files.Write(Dir.path(), "shape", "D"), "shape");
    EXPECT_EQ(Files.Write(Dir.path(), "shape", "E"), "shape_1");
    EXPECT_EQ(Read("shape.png"), "A");
    EXPECT_EQ(Read("shape_1.png"), "B");
    EXPECT_EQ(Read("Shape_2.png"), "C");
}

TEST_F(GeneratedFilesTest, TheSameContentKeepsItsName)
{
    EXPECT_EQ(Files.Write(Dir.path(), "text.png", "A"), "text.png");
    EXPECT_EQ(Files.Write(Dir.path(), "text.png", "B"), "text_1.png");
    EXPECT_EQ(Files.Write(Dir.path(), "text.png", "B"), "text_1.png");
    // Going back to the first content finds its first name again, so earlier contents are
    // remembered, not just the last.
    EXPECT_EQ(Files.Write(Dir.path(), "text.png", "A"), "text.png");
}

TEST_F(GeneratedFilesTest, AnEqualFileOnDiskIsLeftUntouchedADifferentOneOverwritten)
{
    // The day-old time makes a rewrite visible, since writing equal bytes again would move it to
    // now.
    const QDateTime old = PutYesterday("same.png", "A");
    Put("other.png", "old");

    EXPECT_EQ(Files.Write(Dir.path(), "same.png", "A"), "same.png");
    // A file that was on disk beforehand does not take the name: the answer is other.png, not
    // other_1.png.
    EXPECT_EQ(Files.Write(Dir.path(), "other.png", "new"), "other.png");

    EXPECT_EQ(QFileInfo(Dir.filePath("same.png")).lastModified(), old);
    EXPECT_EQ(Read("other.png"), "new");
}

TEST_F(GeneratedFilesTest, AFileThatCannotBeWrittenThrowsNamingIt)
{
    try
    {
        Files.Write(Dir.filePath("missing"), "x.png", "A");
        FAIL() << "no error";
    }
    catch (const BuildWriteError& error)
    {
        EXPECT_TRUE(error.File.endsWith("missing/x.png")) << error.File.toStdString();
    }
}

// The same bytes written page after page are hashed once; bytes changed in their array since
// are other bytes.
TEST_F(GeneratedFilesTest, BytesChangedInTheirArrayAfterAWriteAreOtherBytes)
{
    QByteArray bytes("A");
    EXPECT_EQ(Files.Write(Dir.path(), "counter.png", bytes), "counter.png");
    EXPECT_EQ(Files.Write(Dir.path(), "counter.png", bytes), "counter.png");
    // If nothing shares the array, this changes it in place and its address stays the same, so the
    // address alone cannot tell the two contents apart.
    bytes[0] = 'B';
    EXPECT_EQ(Files.Write(Dir.path(), "counter.png", bytes), "counter_1.png");
    EXPECT_EQ(Read("counter.png"), "A");
    EXPECT_EQ(Read("counter_1.png"), "B");
}

// A build keeps the writing for its writers' threads; the names are handed out at once, and a
// name taken again with the same content is written only once.
TEST_F(GeneratedFilesTest, KeptWritesNameAtOnceAndWriteWhenRun)
{
    const QDateTime old = PutYesterday("same.png", "A");
    Files.KeepWrites(true);
    EXPECT_EQ(Files.Write(Dir.path(), "shape.png", "A"), "shape.png");
    EXPECT_EQ(Files.Write(Dir.path(), "shape.png", "B"), "shape_1.png");
    EXPECT_EQ(Files.Write(Dir.path(), "shape.png", "A"), "shape.png");
    EXPECT_EQ(Files.Write(Dir.path(), "same.png", "A"), "same.png");
    EXPECT_EQ(Files.Write(Dir.filePath("missing"), "x.png", "A"), "x.png");
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath("shape.png")));

    QList<std::function<void()>> writes = Files.TakeKeptWrites();
    // Five calls leave four jobs, as the second request for shape.png with A adds none. The file
    // same.png has a job although its bytes are already on disk.
    ASSERT_EQ(writes.size(), 4);
    EXPECT_TRUE(Files.TakeKeptWrites().isEmpty());
    // The fourth job is left out here because its folder does not exist; its error comes when the
    // job runs, not from Write.
    for (qsizetype k = 0; k < 3; ++k)
        writes[k]();
    EXPECT_EQ(Read("shape.png"), "A");
    EXPECT_EQ(Read("shape_1.png"), "B");
    EXPECT_EQ(QFileInfo(Dir.filePath("same.png")).lastModified(), old);
    EXPECT_THROW(writes[3](), BuildWriteError);

    Files.KeepWrites(false);
    EXPECT_EQ(Files.Write(Dir.path(), "now.png", "C"), "now.png");
    EXPECT_EQ(Read("now.png"), "C");
    EXPECT_TRUE(Files.TakeKeptWrites().isEmpty());
}

} // namespace
