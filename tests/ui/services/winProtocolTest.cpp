/*
 * Exercises the log window through its static entry points: added lines gather in one shared
 * window, and once that window is closed and deleted the next line starts a new one. Each test
 * holds the window in a QPointer, which turns null on deletion, and sends the deferred deletes
 * itself, since no event loop runs to do it.
 */
#include "services/ui/claWindowMenuItem.h"
#include "services/ui/winProtocol.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

TEST(ProtocolWindow, LinesCollectUntilTheWindowClosesThenAFreshWindowStarts)
{
    // Differs from the log window's own size, so the later check can show that resizing and moving
    // this window leave the stored geometry alone.
    claWindowMenuWindow::SetStoredGeometry(QRect(5, 6, 300, 200));
    winProtocol::AddLine("GET http://update.example/check?v=1");
    QPointer<winProtocol> first = winProtocol::Instance();
    EXPECT_TRUE(first->isVisible());
    // The content below the window's menu bar has the layout's size.
    EXPECT_EQ(first->centralWidget()->size(), QSize(674, 456));
    EXPECT_EQ(first->windowTitle().remove("[*]"), "Protocol");
    // The carriage return inside a line must come out as a line break.
    winProtocol::AddLine("reply\rwith two lines");
    EXPECT_EQ(first->txtProtocol()->toPlainText(), "GET http://update.example/check?v=1\nreply\nwith two lines\n");
    EXPECT_TRUE(first->txtProtocol()->isReadOnly());
    ASSERT_EQ(claWindowMenuWindow::Entries().size(), 1);
    claWindowMenuWindow::Entries().first()->EnableMenu();
    EXPECT_EQ(claWindowMenuWindow::Entries().first()->text(), "Protocol");

    first->resize(400, 300);
    first->move(50, 60);
    EXPECT_EQ(claWindowMenuWindow::StoredGeometry(), QRect(5, 6, 300, 200));
    // The text box overhangs the central widget by one pixel on every side: 400 wide gives a box
    // 402 wide starting at -1.
    EXPECT_EQ(first->txtProtocol()->geometry(), first->centralWidget()->rect().adjusted(-1, -1, 1, 1));
    EXPECT_EQ(first->centralWidget()->width(), 400);

    EXPECT_TRUE(first->FileClose_Action());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    winProtocol::AddLine("next");
    EXPECT_EQ(winProtocol::Instance()->txtProtocol()->toPlainText(), "next\n");
    EXPECT_EQ(winProtocol::Instance()->centralWidget()->size(), QSize(674, 456));
    winProtocol::Instance()->close();
}

// The log window carries the program's menu bar: Ctrl+W, the shortcut of its File > Close, closes it.
TEST(ProtocolWindow, CtrlWClosesIt)
{
    // Carries out deletions still pending from an earlier test before this one asks for its
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPointer<winProtocol> window = winProtocol::Instance();
    ASSERT_TRUE(window->isVisible());
    QApplication::setActiveWindow(window);
    // The shortcut has to work while the read-only text box holds the focus.
    window->txtProtocol()->setFocus();
    QTest::keyClick(window->txtProtocol(), Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
