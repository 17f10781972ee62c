/*
 * Tests the life of a claDialogWindow: opening, running modally until a button or the close box
 * ends it, and storing its geometry for the next dialog. TestDialog records the event hooks in the
 * order they arrive. Modal runs block the test, so the click that ends one is queued with Later
 * before ShowModal is called. The stored geometry is shared by all dialogs and is cleared before
 * each test.
 */
#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claDialogWindow.h"
#include "services/TestTranslations.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace {

// A dialog with two buttons that logs its hooks. The Cancel button exists in the layout even when
// withCancel is false; it is then just not registered as the cancel button.
class TestDialog : public claDialogWindow
{
public:
    explicit TestDialog(bool resizable = false, bool withCancel = true)
        : mWithCancel(withCancel)
    {
        layout.Build();
        if (resizable) {
            resize(300, 200);
            setMinimumSize(250, 150);
        } else {
            WindowLayout::SetWindowSize(this, 300, 200, false);
        }
    }
    WindowLayout layout{this, {
        {"pusCancel", LayoutRow::Of<claDialogButton>(), 100, 170, 80, 20},
        {"pusOK", LayoutRow::Of<claDialogButton>(), 200, 170, 80, 20},
    }};
    claDialogButton* OK() const { return layout.Control<claDialogButton>("pusOK"); }
    claDialogButton* Cancel() const { return layout.Control<claDialogButton>("pusCancel"); }
    QStringList events;

protected:
    void Event_Open() override
    {
        events << "Open";
        SetActionButton(OK());
        if (mWithCancel)
            SetCancelButton(Cancel());
    }
    // Logs the caption as well, which shows that the OK button already has its text when this hook
    // runs.
    void Event_ChangeButtonCaption() override { events << "ChangeButtonCaption:" + OK()->text(); }
    void Event_Close() override { events << "Close"; }

private:
    bool mWithCancel;
};

class DialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadTranslations({"ButtonOK: OK", "ButtonCancel: Cancel"});
        claDialogWindow::SetStoredGeometry(QRect());
    }
    void TearDown() override { LoadTranslations({}); }
};

// Runs action once the modal loop has started.
void Later(std::function<void()> action)
{
    // A zero timer fires only when an event loop runs, which here is the one inside ShowModal.
    QTimer::singleShot(0, std::move(action));
}

} // namespace

TEST_F(DialogTest, OpeningCaptionsAndLinksButtonsAfterTheSubclassOpen)
{
    TestDialog dialog;
    dialog.Open();
    EXPECT_EQ(dialog.events, QStringList({"Open", "ChangeButtonCaption:OK"}));
    EXPECT_EQ(dialog.OK()->text(), "OK");
    EXPECT_EQ(dialog.Cancel()->text(), "Cancel");
    EXPECT_EQ(dialog.OK()->w, &dialog);
    EXPECT_TRUE(dialog.OK()->isDefault());
    // A second Open must not run the hooks again, so the log stays at two entries.
    dialog.Open();
    EXPECT_EQ(dialog.events.size(), 2);
}

TEST_F(DialogTest, ADialogWithoutCancelButtonLeavesThatButtonAlone)
{
    TestDialog dialog(false, false);
    dialog.Open();
    EXPECT_EQ(dialog.Cancel()->text(), "");
    EXPECT_EQ(dialog.Cancel()->w, nullptr);
}

TEST_F(DialogTest, ShowModalReturnsTheButtonThatEndedIt)
{
    TestDialog dialog;
    Later([&] { dialog.OK()->click(); });
    EXPECT_EQ(dialog.ShowModal(), dialog.OK());
    EXPECT_FALSE(dialog.isVisible());

    Later([&] { dialog.Cancel()->click(); });
    EXPECT_EQ(dialog.ShowModal(), dialog.Cancel());

    // Escape counts as pressing the registered cancel button, so ShowModal returns that button and
    // not null.
    Later([&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
    });
    EXPECT_EQ(dialog.ShowModal(), dialog.Cancel());
}

TEST_F(DialogTest, TheCloseBoxEndsTheRunWithoutButtonEvenAfterAnEarlierOK)
{
    // Lives on the heap because closing the dialog schedules its deletion, which the guard
    // confirms at the end. Ending a run with OK does not delete it, so it can be run a second
    // time.
    auto* dialog = new TestDialog;
    QPointer<TestDialog> guard(dialog);
    Later([&] { dialog->OK()->click(); });
    ASSERT_EQ(dialog->ShowModal(), dialog->OK());
    Later([&] { dialog->close(); });
    EXPECT_EQ(dialog->ShowModal(), nullptr);
    EXPECT_EQ(dialog->events.last(), "Close");
    // Closing a dialog that is already closed must not raise Close again.
    dialog->close();
    EXPECT_EQ(dialog->events.count("Close"), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(DialogTest, AButtonWhoseHandlerAnswersTrueKeepsTheDialogOpen)
{
    TestDialog dialog;
    int presses = 0;
    // Answers true on the first press (1 < 2), which keeps the dialog open, and false on the
    // second (2 < 2), which lets it end.
    dialog.OK()->SetActionHandler([&] { return ++presses < 2; });
    Later([&] {
        dialog.OK()->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.OK()->click();
    });
    EXPECT_EQ(dialog.ShowModal(), dialog.OK());
    EXPECT_EQ(presses, 2);
}

TEST_F(DialogTest, ClosingAnyDialogStoresItsGeometry)
{
    auto* dialog = new TestDialog;
    dialog->Open();
    dialog->move(40, 50);
    dialog->show();
    dialog->close();
    EXPECT_EQ(claDialogWindow::StoredGeometry().size(), QSize(300, 200));
}

TEST_F(DialogTest, OnlyResizableDialogsRestoreTheStoredGeometryRaisedToTheirMinimum)
{
    // The width 100 lies below the minimum of 250 and is raised to it; the height 400 is above 150
    // and stays. The fixed dialog ignores all of it.
    claDialogWindow::SetStoredGeometry(QRect(30, 40, 100, 400));
    TestDialog fixed;
    fixed.Open();
    EXPECT_EQ(fixed.size(), QSize(300, 200));

    TestDialog resizable(true);
    resizable.Open();
    EXPECT_EQ(resizable.geometry(), QRect(30, 40, 250, 400));
}

TEST_F(DialogTest, AGeometryStoredOnAScreenGoneSinceComesBackOntoTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Starts 500 pixels beyond the right edge. The size is above the minimum and survives; only
    // the position moves, to the top left of the available area.
    claDialogWindow::SetStoredGeometry(QRect(screen.right() + 500, 40, 260, 180));
    TestDialog resizable(true);
    resizable.Open();
    EXPECT_EQ(resizable.geometry(), QRect(screen.topLeft(), QSize(260, 180)));
}

TEST_F(DialogTest, NothingIsRestoredWhileTheStoredSizeIsZero)
{
    claDialogWindow::SetStoredGeometry(QRect(30, 40, 0, 0));
    TestDialog resizable(true);
    resizable.Open();
    EXPECT_EQ(resizable.size(), QSize(300, 200));
}

TEST_F(DialogTest, MovingAndResizingStoreTheGeometryOnlyForResizableDialogs)
{
    for (bool resizable : {false, true}) {
        claDialogWindow::SetStoredGeometry(QRect());
        TestDialog dialog(resizable);
        dialog.show();
        dialog.move(70, 80);
        if (resizable)
            dialog.resize(320, 240);
        // The position is read back from the dialog, since move places the window frame while
        // geometry leaves the frame out.
        const QRect expected = resizable ? QRect(dialog.geometry().topLeft(), QSize(320, 240)) : QRect();
        EXPECT_EQ(claDialogWindow::StoredGeometry(), expected) << resizable;
        // Hidden, not closed: closing would schedule the deletion of a dialog that lives on the
        // stack.
        dialog.hide();
    }
}
