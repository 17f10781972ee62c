/*
 * Runs jobs derived from claPerformThread on a real Qt event loop and checks the progress sheet
 * they put over a document window. A TestJob copies what its sheet shows into a Record owned by
 * the test, does an optional piece of work, and notes at its finish whether the sheet was still
 * visible. Run comes back before the job has finished, so a test turns the loop with
 * RunEventsUntil and only then reads the Record. The later tests measure how Yield shares time
 * with the loop, and how the sheet reacts to closing, to a dialog above it and to changes of its
 * window.
 */
#include "services/App.h"
#include "services/claPerformThread.h"
#include "services/ui/winPerform.h"
#include "support/ThreadWork.h"

#include <gtest/gtest.h>
#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace {

// The starting values are ones the tests do not expect, so a job that never ran cannot pass: value
// and maximum start at -1 where 0 is expected, and sheetOpenAtFinish starts true where false is
// expected.
struct Record {
    QString title;
    QString message;
    int value = -1;
    int maximum = -1;
    bool sheetOpenAtFinish = true;
    bool finished = false;
    // Becomes null by itself when the sheet is destroyed, so it can be tested after the job has
    // gone.
    QPointer<winPerform> sheet;
};

class TestJob : public claPerformThread
{
public:
    // The record is kept by reference and written at the finish, so it must outlive the job.
    // Without work the job returns as soon as it has looked at its sheet.
    TestJob(QObject* document, Record& record, std::function<void()> work = {})
        : claPerformThread(document, QStringLiteral("Building the website"))
        , mRecord(record)
        , mWork(std::move(work))
    {
    }
    using claPerformThread::Yield;

protected:
    void Event_RunThread() override
    {
        mRecord.sheet = dynamic_cast<winPerform*>(Parent);
        // A failed assertion only leaves this function: the work is skipped, but the test goes on
        // and still has to check its own results.
        ASSERT_TRUE(mRecord.sheet);
        mRecord.title = mRecord.sheet->windowTitle();
        mRecord.message = mRecord.sheet->staMessage()->text();
        mRecord.value = mRecord.sheet->proPerform()->value();
        mRecord.maximum = mRecord.sheet->proPerform()->maximum();
        // Calling an empty std::function would throw, and the job would then look like a failing
        // one.
        if (mWork)
            mWork();
    }
    void Event_ThreadFinish() override
    {
        // A sheet that is already destroyed counts as closed.
        mRecord.sheetOpenAtFinish = mRecord.sheet && mRecord.sheet->isVisible();
        mRecord.finished = true;
    }

private:
    Record& mRecord;
    std::function<void()> mWork;
};

// Gives up after five seconds, so a job that never finishes fails a later expectation instead of
// hanging the run. It does not tell which of the two ended it, so callers must check the condition
// again.
void RunEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents();
}

} // namespace

TEST(PerformThread, AJobThatReturnsAtOnceShowsAndClosesItsSheetThenFinishes)
{
    QWidget document;
    document.show();
    Record record;
    auto* job = new TestJob(&document, record);
    QPointer<claPerformThread> guard(job);
    ASSERT_TRUE(job->Run());
    EXPECT_FALSE(record.finished) << "the caller does not wait for the job";
    RunEventsUntil([&] { return record.finished; });

    EXPECT_EQ(record.title, "Pavlune");
    EXPECT_EQ(record.message, "Building the website");
    EXPECT_EQ(record.value, 0);
    EXPECT_EQ(record.maximum, 0);
    EXPECT_TRUE(record.finished);
    EXPECT_FALSE(record.sheetOpenAtFinish);
    EXPECT_FALSE(claPerformThread::IsRunning(&document));
    // Objects given to deleteLater are not destroyed by the plain processEvents calls above, so
    // their deletion is forced here before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(record.sheet.isNull());
}

TEST(PerformThread, AJobThatThrowsStillClosesItsSheetFinishesAndReportsTheError)
{
    QWidget document;
    Record record;
    QString reported;
    App::SetExceptionReporter([&](const QString& explanation) { reported = explanation; });
    (new TestJob(&document, record, [] { throw std::runtime_error("disk full"); }))->Run();
    EXPECT_NO_THROW(RunEventsUntil([&] { return record.finished; }));
    // The reporter writes to a local variable of this test, so it is taken out before that
    // variable goes away.
    App::SetExceptionReporter({});
    EXPECT_EQ(reported, "disk full");
    EXPECT_TRUE(record.finished);
    EXPECT_FALSE(record.sheetOpenAtFinish);
    EXPECT_FALSE(claPerformThread::IsRunning(&document));
}

// The second and third jobs are started from inside the first one's work, the moment when its
// window is certainly occupied. The flags start opposite to the expected results.
TEST(PerformThread, OneJobPerDocumentWindowAtATime)
{
    QWidget document;
    QWidget other;
    Record first, second, third;
    bool secondAccepted = true;
    bool thirdAccepted = false;
    bool runningDuringWork = false;
    ASSERT_TRUE((new TestJob(&document, first, [&] {
        runningDuringWork = claPerformThread::IsRunning(&document);
        secondAccepted = (new TestJob(&document, second))->Run();
        thirdAccepted = (new TestJob(&other, third))->Run();
        // This nested loop lets the third job run to its end while the first is still in its work.
        RunEventsUntil([&] { return third.finished; });
    }))->Run());
    RunEventsUntil([&] { return first.finished; });
    EXPECT_TRUE(runningDuringWork);
    EXPECT_FALSE(secondAccepted);
    EXPECT_TRUE(thirdAccepted);
    EXPECT_TRUE(third.finished);
    EXPECT_NE(third.sheet, first.sheet);
    EXPECT_FALSE(second.finished);

    // The window accepts a new job once its first one has finished.
    Record again;
    ASSERT_TRUE((new TestJob(&document, again))->Run());
    RunEventsUntil([&] { return again.finished; });
    EXPECT_EQ(again.maximum, 0);
}

// Works for the given milliseconds of the wall clock, yielding as a job's loop does at each step.
void WorkYielding(qint64 milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        claPerformThread::Yield();
}

TEST(PerformThread, AJobsWorkTurnsTheEventLoopOftenButNotAtEveryYield)
{
    QWidget document;
    Record record;
    qint64 lastTurn = 0;
    qint64 longestWithoutTurn = 0;
    int turns = 0;
    QTimer turn;
    // A timer with interval 0 fires whenever the loop turns, so its timeouts count the turns.
    turn.setInterval(0);
    // The first two timeouts only set lastTurn. From the third on, the work done since the
    // previous timeout is compared with the longest stretch so far.
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!record.sheet)
            return;
        // The sheet is first shown and painted in the first turn: that stretch is the sheet's.
        if (turns++ > 1)
            longestWithoutTurn = std::max(longestWithoutTurn, ThreadWorkNs() - lastTurn);
        lastTurn = ThreadWorkNs();
    });
    int yields = 0;
    (new TestJob(&document, record, [&] {
        // Work of this thread, not time on the wall: a busy machine must not leave it few turns.
        const qint64 start = ThreadWorkNs();
        turn.start();
        // The loop lasts 0.3 seconds of this thread's work, and yields counts its passes.
        for (; ThreadWorkNs() - start < 300'000'000; ++yields)
            claPerformThread::Yield();
    }))->Run();
    RunEventsUntil([&] { return record.finished; });

    EXPECT_GT(turns, 4);
    EXPECT_LE(longestWithoutTurn, LongestWorkWithoutTurnNs);
    // With 20 turns, for example, there must have been more than 2000 yields.
    EXPECT_LT(turns * 100, yields) << "each turn costs far more than a step of the work";
}

TEST(PerformThread, OnlyAJobsWorkTurnsTheEventLoop)
{
    int fired = 0;
    // The shot is due at once, so it stays pending only if the yields leave the event loop alone.
    QTimer::singleShot(0, [&] { ++fired; });
    WorkYielding(30);
    EXPECT_EQ(fired, 0) << "a yield outside a job";

    // A handler that the job's turn runs yields as the work it does would: nothing else is
    // handled inside it.
    QWidget document;
    Record record;
    bool inHandler = false;
    bool handledInside = false;
    QTimer handler;
    handler.setInterval(0);
    QObject::connect(&handler, &QTimer::timeout, [&] {
        inHandler = true;
        // If this shot runs while its handler is still working, inHandler is true and the nesting
        // is recorded. If it runs afterwards it adds false, and a true seen earlier is kept.
        QTimer::singleShot(0, &handler, [&] { handledInside |= inHandler; });
        WorkYielding(15);
        inHandler = false;
    });
    (new TestJob(&document, record, [&] {
        handler.start();
        WorkYielding(100);
        handler.stop();
    }))->Run();
    RunEventsUntil([&] { return record.finished; });
    EXPECT_FALSE(handledInside);
}

TEST(PerformThread, TheUserCannotCloseTheSheet)
{
    QWidget document;
    winPerform sheet(&document);
    sheet.show();
    // The sheet refuses the close request and stays visible; Finish is what takes it down.
    sheet.close();
    EXPECT_TRUE(sheet.isVisible());
    sheet.Finish();
    EXPECT_FALSE(sheet.isVisible());
}

namespace {

// Whether a style animation of the bar runs: a busy bar's, which paints it many times a second.
bool Animates(const QProgressBar& bar)
{
    // The search relies on the style making its animation a child of the bar.
    const QList<QAbstractAnimation*> animations = bar.findChildren<QAbstractAnimation*>();
    return std::any_of(animations.begin(), animations.end(),
                       [](const QAbstractAnimation* animation) { return animation->state() == QAbstractAnimation::Running; });
}

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint and 0 for other events. Returning false passes the
        // event on, so counting does not stop the bar from painting.
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// While a window above the sheet waits for the user (the job asking where to build), the sheet
// stays but its busy bar stands still: no animation, no paint. It is busy again once the user
// has answered.
TEST(PerformSheet, StandsStillWhileAWindowAboveItWaitsForTheUser)
{
    QWidget document;
    document.resize(500, 300);
    document.show();
    Record record;
    bool busyBefore = false;
    bool animatedWhileWaiting = true;
    bool sheetWhileWaiting = false;
    int paintsWhileWaiting = -1;
    bool busyAfter = false;
    (new TestJob(&document, record, [&] {
        QProgressBar& bar = *record.sheet->proPerform();
        RunEventsUntil([&] { return Animates(bar); });
        busyBefore = Animates(bar);

        QDialog question(&document);
        PaintCounter counter(bar);
        int turns = 0;
        QTimer turn;
        turn.setInterval(10);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            // The first turns show the question and let the bar's last frame go.
            if (++turns == 5)
                counter.Paints = 0;
            // At 10 ms a tick, the count is cleared after about 50 ms and read after about 300 ms,
            // which leaves some 25 ticks in which a single paint would show. Accepting the dialog
            // here is what ends exec below.
            if (turns == 30) {
                animatedWhileWaiting = Animates(bar);
                sheetWhileWaiting = record.sheet->isVisible();
                paintsWhileWaiting = counter.Paints;
                question.accept();
            }
        });
        turn.start();
        question.exec();
        RunEventsUntil([&] { return Animates(bar); });
        busyAfter = Animates(bar) && bar.maximum() == 0;
    }))->Run();
    RunEventsUntil([&] { return record.finished; });

    EXPECT_TRUE(busyBefore);
    EXPECT_FALSE(animatedWhileWaiting);
    EXPECT_TRUE(sheetWhileWaiting);
    EXPECT_EQ(paintsWhileWaiting, 0);
    EXPECT_TRUE(busyAfter);
}

// The sheet is attached to its window: it keeps its place on the window when the window moves,
// and stays centred when it is resized.
TEST(PerformSheet, MovesWithItsWindow)
{
    QWidget document;
    document.setGeometry(100, 100, 500, 300);
    document.show();
    Record record;
    QPoint shown;
    QPoint moved;
    QPoint widened;
    (new TestJob(&document, record, [&] {
        const winPerform& sheet = *record.sheet;
        // Both positions are on the screen, so the difference is the sheet's offset from its
        // window and stays the same when they move together.
        const auto place = [&] { return sheet.pos() - document.pos(); };
        shown = place();
        document.move(300, 250);
        RunEventsUntil([&] { return place() == shown; });
        moved = place();
        document.resize(700, 300);
        // The sheet may follow a little later than the window, so the test waits for the offset to
        // change before it reads it.
        RunEventsUntil([&] { return place() != shown; });
        widened = place();
    }))->Run();
    RunEventsUntil([&] { return record.finished; });

    EXPECT_EQ(moved, shown);
    // The window grows by 200, from 500 to 700, and a centred sheet moves right by half of that.
    EXPECT_EQ(widened, shown + QPoint(100, 0));
}
