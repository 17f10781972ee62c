/*
 * Checks what claWindowMenuWindow keeps for all its windows together: the menu entries, the front
 * window and the last stored geometry. TestWindow logs its open, activate and close hooks in
 * order, so a test can compare the whole sequence. This state is static and outlives a single
 * window, so the fixture clears the stored geometry before each test, and the tests close the
 * windows they show.
 */
#include "services/ui/claWindowMenuItem.h"
#include "services/ui/claWindowMenuWindow.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>

namespace {

class TestWindow : public claWindowMenuWindow
{
public:
    explicit TestWindow(const QString& title, bool ownGeometry = false)
        : mOwnGeometry(ownGeometry)
    {
        SetTitle(title);
        // The size that a window with its own geometry must still have after it is shown.
        resize(200, 100);
    }
    QStringList events;

protected:
    void Event_Open() override { events << "Open"; }
    void Event_Activate() override { events << "Activate"; }
    void Event_Close() override { events << "Close"; }
    bool Event_DontRememberSize() override { return mOwnGeometry; }

private:
    bool mOwnGeometry;
};

// Sends the event straight to the window, so the result does not depend on the desktop really
// giving it the focus.
void Activate(QWidget* window)
{
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
}

QStringList EntryTexts()
{
    QStringList texts;
    for (claWindowMenuItem* entry : claWindowMenuWindow::Entries()) {
        // Each entry is updated before its text and check mark are read. A checked entry gets a
        // star, as in "B2*".
        entry->EnableMenu();
        texts << entry->text() + (entry->isChecked() ? "*" : "");
    }
    return texts;
}

class WindowMenuTest : public testing::Test
{
protected:
    void SetUp() override { claWindowMenuWindow::SetStoredGeometry(QRect()); }
};

} // namespace

TEST_F(WindowMenuTest, EntriesFollowOpeningOrderAndCheckTheFrontWindow)
{
    auto* a = new TestWindow("A");
    auto* b = new TestWindow("B");
    auto* c = new TestWindow("C");
    a->show();
    b->show();
    c->show();
    // Showing the windows has not checked an entry yet; that takes an activation.
    EXPECT_EQ(EntryTexts(), QStringList({"A", "B", "C"}));

    Activate(b);
    b->SetTitle("B2");
    EXPECT_EQ(claWindowMenuWindow::FrontWindow(), b);
    EXPECT_EQ(EntryTexts(), QStringList({"A", "B2*", "C"}));

    EXPECT_TRUE(b->FileClose_Action());
    // The window is read after it was closed, so closing must not delete it at once.
    EXPECT_EQ(b->events, QStringList({"Open", "Activate", "Close"}));
    // No other window moves up to the front until it is activated itself.
    EXPECT_EQ(claWindowMenuWindow::FrontWindow(), nullptr);
    EXPECT_EQ(EntryTexts(), QStringList({"A", "C"}));
    EXPECT_TRUE(a->isVisible());
    a->close();
    c->close();
    EXPECT_TRUE(claWindowMenuWindow::Entries().isEmpty());
}

TEST_F(WindowMenuTest, GeometryIsSharedUnlessTheWindowKeepsItsOwn)
{
    auto* first = new TestWindow("First");
    first->show();
    first->move(15, 25);
    first->resize(320, 240);
    const QRect stored = claWindowMenuWindow::StoredGeometry();
    EXPECT_EQ(stored, first->geometry());
    EXPECT_EQ(stored.size(), QSize(320, 240));
    first->close();

    auto* second = new TestWindow("Second");
    second->show();
    // The constructor asked for 200 by 100, but showing the window replaces that with the stored
    // 320 by 240.
    EXPECT_EQ(second->geometry(), stored);
    second->close();

    auto* own = new TestWindow("Protocol", true);
    own->show();
    EXPECT_EQ(own->size(), QSize(200, 100));
    own->resize(500, 400);
    own->move(300, 300);
    // Moving and resizing this window leaves the shared geometry as the first window stored it.
    EXPECT_EQ(claWindowMenuWindow::StoredGeometry(), stored);
    own->close();
}

TEST_F(WindowMenuTest, TheModifiedMarkShowsWithoutChangingTheTitle)
{
    TestWindow window("Untitled");
    window.SetModifiedMark(true);
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(window.Title(), "Untitled");
    window.SetModifiedMark(false);
    EXPECT_FALSE(window.isWindowModified());
}
