/*
 * Carries a written save file from flush to placement. Start flushes and launches the sync, whose
 * thread gets only the file handle and a weak reference, and the result comes back through a
 * future. Finish waits for that future, places the file and keeps the answer.
 */
#include "platform/BackgroundSaveCommit.h"

#include "platform/SaveFileCommit.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <system_error>

BackgroundSaveCommit::BackgroundSaveCommit(const QString& path)
    : mPath(path)
{
}

BackgroundSaveCommit::~BackgroundSaveCommit()
{
    Finish();
}

std::shared_ptr<BackgroundSaveCommit> BackgroundSaveCommit::Failed(const QString& path, const QString& reason)
{
    std::shared_ptr<BackgroundSaveCommit> commit(new BackgroundSaveCommit(path));
    commit->mFinished = true;
    commit->mReason = reason;
    return commit;
}

// If the flush fails, ended is never called and the file is destroyed uncommitted on return, which
// leaves the old one alone.
std::shared_ptr<BackgroundSaveCommit> BackgroundSaveCommit::Start(std::unique_ptr<QSaveFile> file,
                                                                  std::function<void()> ended)
{
    const QString reason = FlushSaveFile(*file);
    if (!reason.isEmpty())
        return Failed(file->fileName(), reason);
    std::shared_ptr<BackgroundSaveCommit> commit(new BackgroundSaveCommit(file->fileName()));
    commit->mFile = std::move(file);
    commit->StartSync(commit, std::move(ended));
    return commit;
}

int BackgroundSaveCommit::Sync(int handle, const std::weak_ptr<BackgroundSaveCommit>& self)
{
    const int failure = SyncSaveFile(handle);
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application,
            [self] {
                // Locked here and not on the sync thread: were the last share dropped there, the
                // destructor's Finish would wait for a result its own thread has yet to deliver.
                const std::shared_ptr<BackgroundSaveCommit> commit = self.lock();
                if (commit && !commit->mFinished && commit->mEnded)
                    commit->mEnded();
            },
            Qt::QueuedConnection);
    }
    return failure;
}

void BackgroundSaveCommit::StartSync(const std::weak_ptr<BackgroundSaveCommit>& self, std::function<void()> ended)
{
    mEnded = std::move(ended);
    // The thread holds no share of the commit: a window that goes away takes its commit along,
    // and the news of the ended sync then finds nobody to tell.
    const int handle = mFile->handle();
    try {
        mSyncFailure = std::async(std::launch::async, [handle, self] { return Sync(handle, self); });
    } catch (const std::system_error&) {
        // No thread to be had: the sync runs here.
        std::promise<int> done;
        done.set_value(Sync(handle, self));
        mSyncFailure = done.get_future();
    }
}

QString BackgroundSaveCommit::Finish()
{
    if (mFinished)
        return mReason;
    // The future gives its result only once, so this flag guards later calls; it also silences
    // news still queued.
    mFinished = true;
    mReason = PlaceSaveFile(*mFile, mSyncFailure.get());
    mFile.reset();
    return mReason;
}
