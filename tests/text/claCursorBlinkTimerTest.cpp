#include "model/claProject.h"
#include "text/claCursorBlinkTimer.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// Runs the event loop for a while, so the timer ticks.
void RunEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

class claCursorBlinkTimerTest : public testing::Test
{
protected:
    ~claCursorBlinkTimerTest() override { claCursorBlinkTimer::SetEditorRefresh(nullptr); }

    claProject project;
    claCursorBlinkTimer timer{&project};
};

TEST_F(claCursorBlinkTimerTest, StartsOffAndHidden)
{
    EXPECT_FALSE(timer.CursorVisible);
    EXPECT_EQ(timer.Mode(), claCursorBlinkTimer::ModeOff);
    EXPECT_EQ(timer.Base, &project);
}

TEST_F(claCursorBlinkTimerTest, TicksFlipTheCaretAndRedrawTheEditor)
{
    QList<claProject*> refreshed;
    QList<bool> toldShown;
    claCursorBlinkTimer::SetEditorRefresh([&](claProject& p, bool shown) {
        refreshed << &p;
        toldShown << shown;
    });
    timer.Activate();
    EXPECT_TRUE(timer.CursorVisible);
    EXPECT_EQ(timer.Mode(), claCursorBlinkTimer::ModeRepeating);
    RunEvents(claCursorBlinkTimer::Period + 200);
    ASSERT_EQ(refreshed.size(), 1);
    EXPECT_EQ(refreshed.first(), &project);
    EXPECT_FALSE(timer.CursorVisible);
    EXPECT_EQ(toldShown, QList<bool>{false});
    timer.Deactivate();
    EXPECT_FALSE(timer.CursorVisible);
    EXPECT_EQ(timer.Mode(), claCursorBlinkTimer::ModeOff);
}

TEST_F(claCursorBlinkTimerTest, AFailingRedrawStaysInsideTheTick)
{
    claCursorBlinkTimer::SetEditorRefresh([](claProject&, bool) -> void { throw std::runtime_error("no editor"); });
    timer.Activate();
    RunEvents(claCursorBlinkTimer::Period + 200);
    EXPECT_FALSE(timer.CursorVisible);
    EXPECT_EQ(timer.Mode(), claCursorBlinkTimer::ModeRepeating);
}

// The build reads unopened texts on worker threads; the caret of such a text still blinks
// when the user edits it later.
TEST_F(claCursorBlinkTimerTest, ATimerMadeOnAWorkerThreadTicksOnTheProgramsThread)
{
    std::unique_ptr<claCursorBlinkTimer> made;
    QThread* worker = QThread::create([&] { made = std::make_unique<claCursorBlinkTimer>(&project); });
    worker->start();
    worker->wait();
    delete worker;
    QList<claProject*> refreshed;
    claCursorBlinkTimer::SetEditorRefresh([&](claProject& p, bool) { refreshed << &p; });
    made->Activate();
    EXPECT_EQ(made->Mode(), claCursorBlinkTimer::ModeRepeating);
    RunEvents(claCursorBlinkTimer::Period + 200);
    EXPECT_EQ(refreshed.size(), 1);
}

}
