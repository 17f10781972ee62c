/*
 * Tests claMiniButton as push, toggle and menu button, driven by synthetic mouse and key events.
 * The fixture connects the button's signals to a Counter, so a test can compare how often Action
 * and MenuAction came and what Value was at that moment. Further tests cover the veil drawn over
 * the button and the QAction from GetMenu, which mirrors the button in a menu.
 */
#include "services/ui/claMiniButton.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {

// Sends the event straight to the widget, so the window need not be visible and the point may lie
// outside the button, as it does for a held press that is dragged away.
void Mouse(QWidget* widget, QEvent::Type type, int x, int y)
{
    // Qt reports the buttons still held after the event, so a release has none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(x, y), widget->mapToGlobal(QPointF(x, y)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, int x, int y)
{
    Mouse(widget, QEvent::MouseButtonPress, x, y);
    Mouse(widget, QEvent::MouseButtonRelease, x, y);
}

struct Counter {
    int actions = 0;
    QList<int> menuActions;
    // Value as it stood when Action arrived, which shows whether a toggle flips before or after
    // the signal.
    QList<bool> valueAtAction;
};

class MiniButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        button.resize(22, 22);
        QObject::connect(&button, &claMiniButton::Action, [this] {
            ++counter.actions;
            counter.valueAtAction << button.Value;
        });
        QObject::connect(&button, &claMiniButton::MenuAction, [this](int index) { counter.menuActions << index; });
    }
    // Must stay declared before the button: members are destroyed in reverse order, so the button
    // leaves its parent before the window would try to delete it.
    QWidget window;
    claMiniButton button{&window};
    Counter counter;
};

} // namespace

TEST_F(MiniButtonTest, APushButtonRaisesActionOnceAndKeepsItsValue)
{
    Click(&button, 10, 10);
    EXPECT_EQ(counter.actions, 1);
    EXPECT_FALSE(button.Value);
    EXPECT_FALSE(button.IsActive());
}

TEST_F(MiniButtonTest, ATypeOutsideTheKnownOnesActsAsAPushButton)
{
    button.Type = 3;
    Click(&button, 10, 10);
    EXPECT_EQ(counter.actions, 1);
    EXPECT_FALSE(button.Value);
}

TEST_F(MiniButtonTest, AToggleButtonFlipsItsValueBeforeAction)
{
    button.Type = claMiniButton::ToggleButton;
    Click(&button, 10, 10);
    Click(&button, 10, 10);
    EXPECT_EQ(counter.valueAtAction, QList<bool>({true, false}));
}

TEST_F(MiniButtonTest, AHeldPressFollowsThePointerAndAReleaseOffTheButtonDoesNothing)
{
    button.Type = claMiniButton::ToggleButton;
    Mouse(&button, QEvent::MouseButtonPress, 10, 10);
    EXPECT_TRUE(button.IsActive());
    // At x = 30 the pointer is off the 22 pixel wide button, so the press is no longer active, but
    // it resumes when the pointer returns.
    Mouse(&button, QEvent::MouseMove, 30, 10);
    EXPECT_FALSE(button.IsActive());
    Mouse(&button, QEvent::MouseMove, 10, 10);
    EXPECT_TRUE(button.IsActive());
    Mouse(&button, QEvent::MouseMove, 30, 10);
    Mouse(&button, QEvent::MouseButtonRelease, 30, 10);
    EXPECT_EQ(counter.actions, 0);
    EXPECT_FALSE(button.Value);
    EXPECT_FALSE(button.IsActive());
}

TEST_F(MiniButtonTest, HitTestExcludesTheTopLeftEdgeAndIncludesOnePastTheBottomRight)
{
    struct Point { int x, y; bool over; };
    // A point is over the button when 0 < x <= 22 and 0 < y <= 22, so 0 misses and 22 still hits.
    const Point points[] = {{0, 10, false}, {10, 0, false}, {1, 1, true}, {22, 22, true}, {23, 10, false},
                            {10, 23, false}, {-1, 10, false}};
    for (const Point& p : points)
        EXPECT_EQ(button.IsOver(p.x, p.y), p.over) << p.x << "," << p.y;
    // Only the second click lands, which shows that clicks follow the same test as IsOver.
    Click(&button, 0, 5);
    Click(&button, 22, 5);
    EXPECT_EQ(counter.actions, 1);
}

TEST_F(MiniButtonTest, AMenuButtonReportsEntryNumbersWithoutSeparatorsAndNeverAction)
{
    button.Type = claMiniButton::MenuButton;
    button.AddMenuItem("A");
    button.AddSeperator();
    button.AddMenuItem("B");
    button.AddMenuItem("C");
    QAction* submenu = button.GetMenu();
    ASSERT_NE(submenu->menu(), nullptr);
    const QList<QAction*> entries = submenu->menu()->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_TRUE(entries[1]->isSeparator());
    entries[0]->trigger();
    entries[2]->trigger();
    entries[3]->trigger();
    // Entry numbers start at 1 and skip the separator, so B, third in the menu, reports 2.
    EXPECT_EQ(counter.menuActions, QList<int>({1, 2, 3}));

    window.show();
    bool wasActiveWhileOpen = false;
    // Queued before the click, because the press opens the menu and Click returns only once it is
    // closed. Closing it without a choice adds no MenuAction.
    QTimer::singleShot(0, [&] {
        wasActiveWhileOpen = button.IsActive();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    Click(&button, 10, 10);
    EXPECT_TRUE(wasActiveWhileOpen);
    EXPECT_FALSE(button.IsActive());
    EXPECT_EQ(counter.actions, 0);
    EXPECT_EQ(counter.menuActions.size(), 3);
}

TEST_F(MiniButtonTest, OnlyOneVeilShowsAndDisabledWins)
{
    EXPECT_EQ(button.CurrentVeil(), claMiniButton::Veil::None);
    button.Type = claMiniButton::ToggleButton;
    button.Value = true;
    EXPECT_EQ(button.CurrentVeil(), claMiniButton::Veil::Value);
    // Value is still true here, so a held press outranks it; disabling then outranks both.
    Mouse(&button, QEvent::MouseButtonPress, 10, 10);
    EXPECT_EQ(button.CurrentVeil(), claMiniButton::Veil::Active);
    button.setEnabled(false);
    EXPECT_EQ(button.CurrentVeil(), claMiniButton::Veil::Disabled);
}

TEST_F(MiniButtonTest, TheMirrorItemFollowsTheEnabledStateAndKeepsTheHelpTagOfOpening)
{
    button.Type = claMiniButton::ToggleButton;
    button.setToolTip("Add page");
    window.show();
    // Comes after the window was shown, too late to reach the mirror item, which keeps the text
    // from opening.
    button.setToolTip("Changed later");
    QAction* mirror = button.GetMenu();
    EXPECT_EQ(mirror->text(), "Add page");
    EXPECT_EQ(mirror->menu(), nullptr);
    mirror->trigger();
    EXPECT_EQ(counter.actions, 1);
    // Triggering the mirror item raises Action but does not flip a toggle button, unlike a click.
    EXPECT_FALSE(button.Value);

    button.setEnabled(false);
    EXPECT_FALSE(button.GetMenu()->isEnabled());
    // Enabling the item by force changes nothing: the button itself refuses while it is disabled,
    // also for direct calls.
    mirror->setEnabled(true);
    mirror->trigger();
    button.CallAction();
    button.CallMenuAction(1);
    EXPECT_EQ(counter.actions, 1);
    EXPECT_TRUE(counter.menuActions.isEmpty());
}

TEST_F(MiniButtonTest, SetUpInOpenReachesTheMenu)
{
    claMiniButton fresh(&window);
    // The first GetMenu must raise Open before it builds the item, or the tooltip and entry set
    // here would be missing from it.
    QObject::connect(&fresh, &claMiniButton::Open, [&] {
        fresh.setToolTip("Meta tags");
        fresh.AddMenuItem("Description");
    });
    QAction* item = fresh.GetMenu();
    ASSERT_NE(item->menu(), nullptr);
    EXPECT_EQ(item->menu()->title(), "Meta tags");
}

TEST_F(MiniButtonTest, TabReachesTheButtonAndSpacePressesItLikeAClick)
{
    EXPECT_TRUE(button.focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(button.focusPolicy() & Qt::ClickFocus);
    button.Type = claMiniButton::ToggleButton;
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(counter.valueAtAction, QList<bool>({true}));
    // Return is not a press; only Space acts, so the count stays at 1.
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(counter.actions, 1);
    button.setEnabled(false);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(counter.actions, 1);
}
