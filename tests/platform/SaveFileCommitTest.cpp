#include "platform/BinaryStream.h"
#include "platform/SaveFileCommit.h"
#include "platform/WriteBehindSaveFile.h"
#include "platform/WriteError.h"
#include "support/FullDisk.h"
#include "support/ReplacedFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 Megabyte = 1024 * 1024;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Bytes that differ from seed to seed and from place to place.
QByteArray Pattern(qint64 size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 4099 + seed * 7) & 0xFF);
    return bytes;
}

// Saves bytes to path as the program saves its files, in pieces of changing sizes: some stay in
// the file's buffer, some go straight to the disk, some cross a write-behind block.
QString Save(const QString& path, const QByteArray& bytes)
{
    WriteBehindSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const qint64 sizes[] = {1, 100, 20000, 3 * Megabyte + 1, 5000};
    try {
        BinaryStream stream(&file);
        qint64 at = 0;
        for (size_t i = 0; at < bytes.size(); ++i) {
            const qint64 piece = sizes[i % std::size(sizes)];
            stream.WriteBytes(bytes.mid(at, piece));
            at += piece;
        }
        return CommitSaveFile(file);
    } catch (const WriteError& error) {
        file.CancelWriting();
        return QString::fromUtf8(error.what());
    }
}

// How many of the file's pages the system holds in memory, -1 when it cannot tell.
long CachedPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const qint64 size = file.size();
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, file.handle(), 0);
    if (mapped == MAP_FAILED)
        return -1;
    const long page = ::sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident((size + page - 1) / page);
    const bool known = ::mincore(mapped, size, resident.data()) == 0;
    ::munmap(mapped, size);
    return known ? std::count_if(resident.begin(), resident.end(), [](unsigned char p) { return p & 1; }) : -1;
}

// The file's bytes written through to the disk and read back, so the system holds all its pages.
void WriteCached(const QString& path, const QByteArray& bytes)
{
    WriteAll(path, bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(::fsync(file.handle()), 0);
    ASSERT_EQ(file.readAll().size(), bytes.size());
}

// Whether the file system in folder gives a file's pages back when asked (a memory file system
// cannot).
bool DropsPagesWhenAsked(const QString& folder)
{
    const QString probe = folder + QStringLiteral("/probe");
    WriteCached(probe, Pattern(Megabyte, 0));
    QFile file(probe);
    const bool dropped = CachedPages(probe) > 0 && file.open(QIODevice::ReadOnly)
                         && ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED) == 0 && CachedPages(probe) == 0;
    file.remove();
    return dropped;
}

class SaveFileCommitTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mFolder.isValid()); }

    QString Path() const { return mFolder.filePath(QStringLiteral("site.pvp")); }
    QStringList Files() const { return QDir(mFolder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir mFolder;
};

TEST_F(SaveFileCommitTest, ALargeFileReplacesTheOldOneByteForByte)
{
    WriteAll(Path(), Pattern(20 * Megabyte, 1));
    const QByteArray bytes = Pattern(21 * Megabyte + 7, 2);
    ASSERT_EQ(Save(Path(), bytes), QString());
    EXPECT_TRUE(ReadAll(Path()) == bytes);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("site.pvp")});
    EXPECT_TRUE(ReplacedFilesLetGo(mFolder.path()));
}

TEST_F(SaveFileCommitTest, OpeningLetsTheSystemDropTheOldFilesPagesButNotItsBytes)
{
    if (!DropsPagesWhenAsked(mFolder.path()))
        GTEST_SKIP() << "this file system keeps its pages";
    const QByteArray old = Pattern(4 * Megabyte, 5);
    WriteCached(Path(), old);
    ASSERT_GT(CachedPages(Path()), 0);
    WriteBehindSaveFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(CachedPages(Path()), 0);
    file.CancelWriting();
    EXPECT_TRUE(ReadAll(Path()) == old);
}

TEST_F(SaveFileCommitTest, WhoeverStillReadsTheReplacedFileReadsItsOldBytes)
{
    const QByteArray old = Pattern(9 * Megabyte, 3);
    WriteAll(Path(), old);
    QFile reader(Path());
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    ASSERT_EQ(Save(Path(), Pattern(9 * Megabyte, 4)), QString());
    EXPECT_TRUE(reader.readAll() == old);
    reader.close();
    EXPECT_TRUE(ReadAll(Path()) == Pattern(9 * Megabyte, 4));
    EXPECT_TRUE(ReplacedFilesLetGo(mFolder.path()));
}

TEST_F(SaveFileCommitTest, SavesInQuickSuccessionEachLeaveTheirOwnBytes)
{
    for (int seed = 1; seed <= 8; ++seed) {
        const QByteArray bytes = Pattern(9 * Megabyte + seed, seed);
        ASSERT_EQ(Save(Path(), bytes), QString()) << seed;
        ASSERT_TRUE(ReadAll(Path()) == bytes) << seed;
    }
    EXPECT_EQ(Files(), QStringList{QStringLiteral("site.pvp")});
    EXPECT_TRUE(ReplacedFilesLetGo(mFolder.path()));
}

TEST_F(SaveFileCommitTest, ALinkedFileIsReplacedWhereTheLinkLeads)
{
    const QString target = mFolder.filePath(QStringLiteral("real.pvp"));
    WriteAll(target, "old");
    ASSERT_TRUE(QFile::link(target, Path()));
    ASSERT_EQ(Save(Path(), "new"), QString());
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    EXPECT_EQ(ReadAll(target), QByteArray("new"));
    EXPECT_TRUE(ReplacedFilesLetGo(mFolder.path()));
}

// The saved file has the permissions the old one had, whatever the user's file mask; a new
// file those the mask leaves of read and write for all.
TEST_F(SaveFileCommitTest, TheSavedFileKeepsTheOldOnesPermissions)
{
    const mode_t mask = ::umask(077);
    struct Case
    {
        const char* name;
        bool existed;
        mode_t before;
        mode_t after;
    };
    const Case cases[] = {
        {"readable by all", true, 0644, 0644},
        {"group may write", true, 0664, 0664},
        {"owner only", true, 0600, 0600},
        {"new file", false, 0, 0600},
    };
    for (const Case& c : cases) {
        QFile::remove(Path());
        if (c.existed) {
            WriteAll(Path(), "old");
            ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), c.before), 0) << c.name;
        }
        ASSERT_EQ(Save(Path(), "new"), QString()) << c.name;
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &status), 0) << c.name;
        EXPECT_EQ(status.st_mode & 07777, c.after) << c.name;
    }
    ::umask(mask);
}

// A program that ends while it saves leaves the old file as it was and nothing beside it.
TEST_F(SaveFileCommitTest, AProgramEndingWhileItSavesLeavesOnlyTheOldFile)
{
    const int probe = ::open(QFile::encodeName(mFolder.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system makes no files without a name";
    ::close(probe);
    const QByteArray old = Pattern(Megabyte, 7);
    WriteAll(Path(), old);
    const int answer = RunInChild([] {}, [this] {
        WriteBehindSaveFile file(Path());
        if (!file.open(QIODevice::WriteOnly) || file.write(Pattern(12 * Megabyte, 8)) != 12 * Megabyte)
            return 1;
        _exit(0);
    });
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(ReadAll(Path()) == old);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("site.pvp")});
}

// A write that fails part way, or a sync that fails at the end: the old file stays as it was, no
// temporary file is left, and the system's reason is given.
TEST_F(SaveFileCommitTest, AFailedWriteOrSyncKeepsTheOldFile)
{
    struct Fault
    {
        const char* name;
        std::function<int(const std::function<int()>&)> run;
        // The system's error the answer names.
        int cause;
    };
    const Fault faults[] = {
        {"full disk after 10 MB", [](const auto& work) { return RunOnFullDisk(10 * Megabyte, work); }, EFBIG},
        {"failing sync", [](const auto& work) { return RunWithFailingSync(work); }, EIO},
    };
    const QByteArray old = Pattern(2 * Megabyte, 5);
    for (const Fault& fault : faults) {
        WriteAll(Path(), old);
        const int answer = fault.run([this, &fault] {
            const QString reason = Save(Path(), Pattern(20 * Megabyte, 6));
            return reason.contains(QString::fromLocal8Bit(std::strerror(fault.cause))) ? 0 : 1;
        });
        EXPECT_EQ(answer, 0) << fault.name;
        EXPECT_TRUE(ReadAll(Path()) == old) << fault.name;
        EXPECT_EQ(Files(), QStringList{QStringLiteral("site.pvp")}) << fault.name;
    }
}

}
