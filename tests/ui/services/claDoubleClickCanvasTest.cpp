/*
 * Tests how claDoubleClickCanvas turns mouse releases into single and double clicks, and how
 * claPercentPopup offers and applies zoom values. The canvas tests mostly call MouseUpAt with
 * their own positions and times, so nothing has to wait, and RecordingCanvas logs which hook each
 * release reached. The popup tests replace the menu with a fixed answer, so a click runs through
 * without a real menu opening.
 */
#include "services/ui/claDoubleClickCanvas.h"
#include "services/ui/claPercentPopup.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>

namespace {

class RecordingCanvas : public claDoubleClickCanvas
{
public:
    QStringList events;
    // The answer of the double click hook; false makes the canvas pass the same release on to
    // Event_MouseUp too.
    bool handleDoubleClick = true;

protected:
    bool Event_DoubleClick(int x, int y) override
    {
        events << QStringLiteral("double %1,%2").arg(x).arg(y);
        return handleDoubleClick;
    }
    void Event_MouseUp(int x, int y) override { events << QStringLiteral("up %1,%2").arg(x).arg(y); }
};

class DoubleClickTest : public testing::Test
{
protected:
    // Fixes the interval at 400 ms, since the platform default varies and the cases below sit
    // right on this limit. It belongs to the whole application, so TearDown restores it.
    void SetUp() override
    {
        mInterval = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(400);
    }
    void TearDown() override { QApplication::setDoubleClickInterval(mInterval); }
    int mInterval = 0;
};

} // namespace

// A second release, given as its distance from the first in pixels and milliseconds, and whether
// the pair counts as a double click.
struct SecondClick {
    int dx, dy;
    qint64 dt;
    bool doubleClick;
};

TEST_F(DoubleClickTest, ASecondMouseUpWithinTheIntervalAndTheFivePixelSquareIsADoubleClick)
{
    // Both limits are inclusive: 5 pixels on either axis and 400 ms still count, 6 pixels or 401
    // ms do not. The axes are checked separately, so the corner (5, 5) is inside although it is
    // about 7 pixels away.
    const SecondClick cases[] = {
        {0, 0, 0, true},     {5, 5, 100, true},    {-5, -5, 100, true}, {6, 0, 100, false},
        {0, 6, 100, false},  {-6, 0, 100, false},  {5, -5, 400, true},  {0, 0, 401, false},
    };
    for (const SecondClick& c : cases) {
        RecordingCanvas canvas;
        canvas.MouseUpAt(100, 100, 10000);
        canvas.MouseUpAt(100 + c.dx, 100 + c.dy, 10000 + c.dt);
        const QString second = QStringLiteral("%1,%2").arg(100 + c.dx).arg(100 + c.dy);
        const QStringList expected = c.doubleClick ? QStringList({"up 100,100", "double " + second})
                                                   : QStringList({"up 100,100", "up " + second});
        EXPECT_EQ(canvas.events, expected) << c.dx << " " << c.dy << " " << c.dt;
    }
}

TEST_F(DoubleClickTest, ATripleClickGivesTwoDoubleClicks)
{
    RecordingCanvas canvas;
    canvas.MouseUpAt(10, 10, 1000);
    canvas.MouseUpAt(10, 10, 1200);
    // A release that completed a double click still serves as the first half of the next one.
    canvas.MouseUpAt(12, 10, 1400);
    EXPECT_EQ(canvas.events, QStringList({"up 10,10", "double 10,10", "double 12,10"}));
}

TEST_F(DoubleClickTest, AnUnhandledDoubleClickAlsoReachesMouseUp)
{
    RecordingCanvas canvas;
    canvas.handleDoubleClick = false;
    canvas.MouseUpAt(10, 10, 1000);
    canvas.MouseUpAt(10, 10, 1100);
    EXPECT_EQ(canvas.events, QStringList({"up 10,10", "double 10,10", "up 10,10"}));
}

TEST_F(DoubleClickTest, TheFirstMouseUpOfANewCanvasIsASingleClick)
{
    RecordingCanvas canvas;
    // Position and time are all zero on purpose: a canvas that merely started with a zeroed last
    // click would take this for a second one.
    canvas.MouseUpAt(0, 0, 0);
    EXPECT_EQ(canvas.events, QStringList({"up 0,0"}));
}

TEST_F(DoubleClickTest, RealMouseReleasesGoThroughTheRule)
{
    RecordingCanvas canvas;
    canvas.resize(100, 100);
    for (int i = 0; i < 2; ++i) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 30), QPointF(20, 30), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &release);
    }
    EXPECT_EQ(canvas.events, QStringList({"up 20,30", "double 20,30"}));
}

namespace {

// A zoom control whose menu answers with a fixed row.
class AnsweringPercentPopup : public claPercentPopup
{
public:
    // The chosen row counted from 0; -1 stands for a menu closed without a choice.
    int Answer = -1;
    QStringList Offered;

protected:
    int RunMenu(const QStringList& rows) override
    {
        Offered = rows;
        return Answer;
    }
};

}

TEST(PercentPopup, HoldsAnyValueAndAClickWithoutChoiceChangesNothing)
{
    AnsweringPercentPopup popup;
    popup.resize(55, 16);
    EXPECT_EQ(popup.GetValue(), 1.0);
    popup.SetValue(0.33);
    EXPECT_EQ(popup.GetValue(), 0.33);
    int actions = 0;
    QObject::connect(&popup, &claPercentPopup::Action, [&actions] { ++actions; });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&popup, &press);
    EXPECT_EQ(popup.GetValue(), 0.33);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(popup.grab().isNull());
}

TEST(PercentPopup, AClickOffersTheZoomsAndAChoiceRaisesAction)
{
    AnsweringPercentPopup popup;
    // Row 7 is "200 %", hence the value 2.0 below.
    popup.Answer = 7;
    int actions = 0;
    QObject::connect(&popup, &claPercentPopup::Action, [&actions] { ++actions; });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&popup, &press);
    EXPECT_EQ(popup.Offered, (QStringList{"25 %", "50 %", "75 %", "100 %", "125 %", "150 %", "175 %", "200 %", "300 %",
                                          "400 %", "500 %"}));
    EXPECT_EQ(popup.GetValue(), 2.0);
    EXPECT_EQ(actions, 1);
}
