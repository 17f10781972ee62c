#include "services/claPerformThread.h"

#include "platform/Fiber.h"
#include "services/App.h"
#include "services/PerformSheet.h"

#include <QElapsedTimer>
#include <QHash>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

#include <exception>

namespace {
QHash<const QObject*, claPerformThread*>& RunningJobs()
{
    static QHash<const QObject*, claPerformThread*> jobs;
    return jobs;
}

claPerformThread::SheetFactory& Sheets()
{
    static claPerformThread::SheetFactory factory;
    return factory;
}

// Reading the clock costs far less than a turn of the event loop, so the loops of a job may
// yield for every item they touch: the loop turns once this much work has passed since the
// last turn, well inside the 50 ms that keep the program answering.
constexpr qint64 WorkBetweenTurnsNs = 10'000'000;

QElapsedTimer& SinceLastTurn()
{
    static QElapsedTimer timer;
    return timer;
}

// The job whose work runs now. A handler that the event loop runs between two steps of a job
// is no job's work: its yields go on without a turn, so no handler is ever entered again while
// it runs. The build's worker threads never turn the loop.
thread_local claPerformThread* tWorking = nullptr;

// Thrown at a yield of a cancelled job's work; no std::exception, so the work's own handlers
// of failures let it pass.
struct WorkCancelled
{
};
}

claPerformThread::claPerformThread(QObject* document, const QString& caption)
    : Document(document)
    , Caption(caption)
{
}

claPerformThread::~claPerformThread() = default;

bool claPerformThread::IsRunning(const QObject* document)
{
    return RunningJobs().contains(document);
}

bool claPerformThread::Run()
{
    if (IsRunning(Document)) {
        deleteLater();
        return false;
    }
    mRunningFor = Document;
    RunningJobs().insert(mRunningFor, this);
    QTimer::singleShot(0, this, &claPerformThread::Execute);
    return true;
}

bool claPerformThread::Cancel(const QObject* document)
{
    claPerformThread* job = RunningJobs().value(document);
    if (!job)
        return true;
    job->mCancelled = true;
    if (!job->mWork)
        job->Execute();
    else if (!job->mWork->IsRunning() && !job->mWork->HasEnded())
        job->Continue();
    return !IsRunning(document);
}

void claPerformThread::Yield()
{
    claPerformThread* job = tWorking;
    if (!job || QThread::currentThread()->loopLevel() != job->mLoopLevel)
        return;
    if (job->mCancelled)
        throw WorkCancelled();
    QElapsedTimer& since = SinceLastTurn();
    if (since.isValid() && since.nsecsElapsed() < WorkBetweenTurnsNs)
        return;
    Fiber::Suspend();
    since.start();
    if (job->mCancelled)
        throw WorkCancelled();
}

void claPerformThread::SetSheetFactory(SheetFactory factory)
{
    Sheets() = std::move(factory);
}

void claPerformThread::Execute()
{
    // Started already by a Cancel.
    if (mWork)
        return;
    Parent = Sheets() ? Sheets()(Document, Caption) : nullptr;
    mWork = std::make_unique<Fiber>([this] {
        try {
            if (mCancelled)
                return;
            // The sheet is painted at the first yield.
            SinceLastTurn().invalidate();
            Event_RunThread();
        } catch (const WorkCancelled&) {
        }
    });
    Continue();
}

void claPerformThread::Continue()
{
    if (mWork->HasEnded())
        return;
    // A cancelled job is stopped at once; its work may catch the stop and yield again.
    while (!Step()) {
        if (!mCancelled) {
            QTimer::singleShot(0, this, &claPerformThread::Continue);
            return;
        }
    }
    Finish();
}

bool claPerformThread::Step()
{
    const QScopedValueRollback working(tWorking, this);
    mLoopLevel = QThread::currentThread()->loopLevel();
    return mWork->Resume();
}

void claPerformThread::Finish()
{
    std::exception_ptr failure = mWork->Failure;
    CloseSheet(mRunningFor != nullptr);
    try {
        Event_ThreadFinish();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    RunningJobs().remove(mRunningFor);
    deleteLater();
    if (failure)
        App::ReportException(failure);
}

// A sheet belongs to its document window: when the window went away meanwhile, so did the sheet.
void claPerformThread::CloseSheet(bool hadDocument)
{
    if (Parent && (Document || !hadDocument))
        Parent->Finish();
    Parent = nullptr;
}
