#include "model/claProject.h"
#include "text/claCursorBlinkTimer.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

class claCursorBlinkTimerTest : public testing::Test
{
protected:
    ~claCursorBlinkTimerTest() override { claCursorBlinkTimer::SetEditorRefresh(nullptr); }

    // Runs the event loop until a redraw ends it with FirstTick (a minute at most). A fixed wait
    // of a blink and a little more ended with the caret shown again, an even number of ticks,
    // when a loaded machine held the test up meanwhile.
    void RunUntilFirstTick()
    {
        QTimer::singleShot(60000, &mLoop, &QEventLoop::quit);
        mLoop.exec();
    }
    // Called by the redraw: no later tick runs before the test looks.
    void FirstTick() { mLoop.quit(); }

    claProject project;
    claCursorBlinkTimer timer{&project};

private:
    QEventLoop mLoop;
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
        FirstTick();
    });
    timer.Activate();
    EXPECT_TRUE(timer.CursorVisible);
    EXPECT_EQ(timer.Mode(), claCursorBlinkTimer::ModeRepeating);
    RunUntilFirstTick();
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
    int redraws = 0;
    claCursorBlinkTimer::SetEditorRefresh([&](claProject&, bool) -> void {
        ++redraws;
        FirstTick();
        throw std::runtime_error("no editor");
    });
    timer.Activate();
    RunUntilFirstTick();
    EXPECT_EQ(redraws, 1);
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
    claCursorBlinkTimer::SetEditorRefresh([&](claProject& p, bool) {
        refreshed << &p;
        FirstTick();
    });
    made->Activate();
    EXPECT_EQ(made->Mode(), claCursorBlinkTimer::ModeRepeating);
    RunUntilFirstTick();
    EXPECT_EQ(refreshed.size(), 1);
}

}
