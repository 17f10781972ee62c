#pragma once

#include <QSemaphore>
#include <QThreadPool>
#include <atomic>

// Keeps every thread of the shared worker pool busy until it is let go, or for half a minute at
// most: work that waits for a worker meanwhile waits that long, and GaveUp tells it afterwards.
class BusyWorkers
{
public:
    BusyWorkers()
    {
        for (int k = 0; k < mCount; ++k)
            QThreadPool::globalInstance()->start([this] {
                if (!mLetGo.tryAcquire(1, 30000))
                    mGaveUp = true;
            });
    }
    ~BusyWorkers() { LetGo(); }
    BusyWorkers(const BusyWorkers&) = delete;
    BusyWorkers& operator=(const BusyWorkers&) = delete;

    // Whether a worker waited the half minute out before it was let go.
    bool GaveUp()
    {
        LetGo();
        return mGaveUp;
    }

private:
    void LetGo()
    {
        if (mLetGoDone)
            return;
        mLetGoDone = true;
        mLetGo.release(mCount);
        QThreadPool::globalInstance()->waitForDone();
    }

    const int mCount = QThreadPool::globalInstance()->maxThreadCount();
    QSemaphore mLetGo;
    std::atomic<bool> mGaveUp = false;
    bool mLetGoDone = false;
};
