/*
 * Checks a lease on an open file, which runs a function when another program is about to write
 * that file. The fixture writes "before" and keeps a read-only handle; a shell then writes "after"
 * through the path, and the tests compare what the handle reads with how often the function ran.
 */
#include "platform/FileLease.h"
#include "support/Shell.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class FileLeaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("before"), 6);
        // Closed before a test asks for a lease, since none is granted while the file is open for
        // writing.
        file.close();
        handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(handle, 0);
    }
    void TearDown() override { ::close(handle); }

    // What the file holds, read through the leased handle.
    QByteArray Held() const
    {
        char bytes[16];
        // Reads from offset 0 without moving the handle's position, so that Held can be called
        // again and again.
        const ssize_t read = ::pread(handle, bytes, sizeof bytes, 0);
        return read < 0 ? QByteArray() : QByteArray(bytes, read);
    }

    // The path goes to the shell as $0, so it needs no quoting of its own. The redirection empties
    // the file as it opens it.
    void WriteFromAnotherProgram() { RunShell(QStringLiteral("printf after > \"$0\""), path); }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("project.pvp"));
    int handle = -1;
};

}

TEST_F(FileLeaseTest, ItsFunctionRunsOnceBeforeAnotherProgramWritesTheFile)
{
    std::atomic<int> runs = 0;
    QByteArray seen;
    const auto lease = FileLease::Take(handle, [&] {
        ++runs;
        seen = Held();
    });
    ASSERT_TRUE(lease);
    WriteFromAnotherProgram();
    // The first write used the lease up, so this one leaves the count at 1.
    WriteFromAnotherProgram();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, "before");
    EXPECT_EQ(Held(), "after");
}

TEST_F(FileLeaseTest, NoneIsGrantedWhileTheFileIsOpenForWriting)
{
    QFile writing(path);
    ASSERT_TRUE(writing.open(QIODevice::ReadWrite));
    EXPECT_FALSE(FileLease::Take(handle, [] {}));
}

TEST_F(FileLeaseTest, OnceGoneItRunsNothingAndHoldsNoWriterBack)
{
    std::atomic<int> runs = 0;
    FileLease::Take(handle, [&] { ++runs; }).reset();
    WriteFromAnotherProgram();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Held(), "after");
}
