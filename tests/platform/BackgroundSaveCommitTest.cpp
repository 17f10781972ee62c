/*
 * Saves a file through a background commit and looks at what is on disk at each stage. Start takes
 * a written but uncommitted QSaveFile and a callback, which arrives through the event loop once
 * the sync has ended. The new bytes replace the old file at Finish, or when the commit is let go
 * of. A failed flush shows at once in FailedAtOnce, a failed sync in the text Finish returns,
 * which is empty on success.
 */
#include "platform/BackgroundSaveCommit.h"
#include "platform/WriteBehindSaveFile.h"
#include "support/EventsUntil.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class BackgroundSaveCommitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        QFile old(mPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
    }

    // A save file of mPath given every byte of bytes.
    std::unique_ptr<QSaveFile> Written(const QByteArray& bytes) const
    {
        auto file = std::make_unique<WriteBehindSaveFile>(mPath);
        EXPECT_TRUE(file->open(QIODevice::WriteOnly));
        EXPECT_EQ(file->write(bytes), bytes.size());
        return file;
    }

    QStringList Files() const { return QDir(mFolder.path()).entryList(QDir::Files); }

    const QByteArray NewBytes = QByteArray(3 * 1024 * 1024, 'n');
    QTemporaryDir mFolder;
    // Must stay below mFolder: members are initialised in the order they are declared, and this
    // path is built from the folder.
    const QString mPath = mFolder.filePath(QStringLiteral("site.pvp"));
};

TEST_F(BackgroundSaveCommitTest, TheOldFileStaysUntilTheCommitIsFinishedOnceTheSyncHasEnded)
{
    int ended = 0;
    QThread* endedOn = nullptr;
    std::shared_ptr<BackgroundSaveCommit> commit = BackgroundSaveCommit::Start(Written(NewBytes), [&] {
        ++ended;
        endedOn = QThread::currentThread();
    });
    EXPECT_FALSE(commit->FailedAtOnce());
    EXPECT_EQ(ReadAll(mPath), QByteArray("old bytes"));

    ASSERT_TRUE(DeliverQueuedCallsUntil([&] { return ended > 0; }));
    EXPECT_EQ(endedOn, QCoreApplication::instance()->thread());
    // The callback tells that the sync is over, not that the file is in place; that waits for
    // Finish.
    EXPECT_EQ(ReadAll(mPath), QByteArray("old bytes"));
    EXPECT_EQ(commit->Finish(), QString());
    // A second Finish repeats the answer of the first.
    EXPECT_EQ(commit->Finish(), QString());
    EXPECT_TRUE(ReadAll(mPath) == NewBytes);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("site.pvp")});
    // Gives a second queued call the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, 1);
}

TEST_F(BackgroundSaveCommitTest, ACommitLetGoUnfinishedStillPutsTheFileInPlaceAndTellsNobody)
{
    int ended = 0;
    BackgroundSaveCommit::Start(Written(NewBytes), [&] { ++ended; }).reset();
    // No events have run since the reset, so letting go must itself have completed the commit.
    EXPECT_TRUE(ReadAll(mPath) == NewBytes);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("site.pvp")});
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, 0);
}

TEST_F(BackgroundSaveCommitTest, AFailedSyncKeepsTheOldFileAndNamesTheReason)
{
    const int answer = RunWithFailingSync([this] {
        std::shared_ptr<BackgroundSaveCommit> commit = BackgroundSaveCommit::Start(Written(NewBytes), {});
        // Answers 1 when the failure shows too early, 2 when the reason is not that of EIO, and 0
        // when both are right.
        if (commit->FailedAtOnce())
            return 1;
        return commit->Finish() == QString::fromLocal8Bit(std::strerror(EIO)) ? 0 : 2;
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(ReadAll(mPath), QByteArray("old bytes"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("site.pvp")});
}

TEST_F(BackgroundSaveCommitTest, AFailedFlushFailsAtOnceAndNeverSyncs)
{
    const int answer = RunOnFullDisk(1024, [this] {
        int ended = 0;
        // The bytes fit the file's buffer, so only the flush meets the full disk.
        std::shared_ptr<BackgroundSaveCommit> commit =
            BackgroundSaveCommit::Start(Written(QByteArray(4000, 'n')), [&] { ++ended; });
        // Finish may still be called after a commit that failed at once, and gives the flush's
        // reason.
        const QString reason = commit->Finish();
        QCoreApplication::processEvents();
        return commit->FailedAtOnce() && reason == QString::fromLocal8Bit(std::strerror(EFBIG)) && ended == 0 ? 0 : 1;
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(ReadAll(mPath), QByteArray("old bytes"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("site.pvp")});
}

} // namespace
