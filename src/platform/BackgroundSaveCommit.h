#pragma once

#include <QString>
#include <functional>
#include <future>
#include <memory>

class QSaveFile;

// The end of a save whose bytes are all written: a thread of its own makes them durable, which
// on a busy or slow disk can take long, and only then does the new file replace the old one, on
// the program's thread. The old file stays whole until then, and whole if the sync fails.
class BackgroundSaveCommit
{
public:
    // Flushes file (open, every byte written) and starts its sync. ended runs on the program's
    // thread once the sync is over, unless the commit has been finished or is gone by then.
    static std::shared_ptr<BackgroundSaveCommit> Start(std::unique_ptr<QSaveFile> file, std::function<void()> ended);
    // A save that failed before its commit began, for reason.
    static std::shared_ptr<BackgroundSaveCommit> Failed(const QString& path, const QString& reason);
    // Finishes a commit nobody finished, so a save asked for is not lost.
    ~BackgroundSaveCommit();

    BackgroundSaveCommit(const BackgroundSaveCommit&) = delete;
    BackgroundSaveCommit& operator=(const BackgroundSaveCommit&) = delete;

    const QString& Path() const { return mPath; }
    // The save failed before its sync began.
    bool FailedAtOnce() const { return mFinished && !mReason.isEmpty(); }
    // Waits for the sync, then puts the new file in place: why the save failed, "" when the file
    // is in place. Later calls give the same answer.
    QString Finish();

private:
    explicit BackgroundSaveCommit(const QString& path);
    // Makes the file behind handle durable, then sends the news to the program's thread.
    static int Sync(int handle, const std::weak_ptr<BackgroundSaveCommit>& self);
    void StartSync(const std::weak_ptr<BackgroundSaveCommit>& self, std::function<void()> ended);

    QString mPath;
    std::unique_ptr<QSaveFile> mFile;
    std::future<int> mSyncFailure;
    std::function<void()> mEnded;
    bool mFinished = false;
    QString mReason;
};
