/*
 * Checks a clickable link label and the About window that shows one. Mouse events are sent
 * straight to the label, and https addresses go to a recorder instead of a browser, so a click can
 * be judged by what was recorded. The window tests load the language first and then follow the
 * single window through opening, reuse and deletion.
 */
#include "support/UrlRecorder.h"
#include "services/App.h"
#include "app/claStaticTextLink.h"
#include "app/winAbout.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

class LinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Qt calls the handler's method by name, here "Open". The registration holds for the whole
        // process, so TearDown must remove it before mBrowser is destroyed.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &mBrowser, "Open");
        mLink.setGeometry(0, 0, 100, 14);
        mLink.setText(QStringLiteral("https://www.example.org/pavlune/"));
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void Enter()
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&mLink, &event);
    }
    void Leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&mLink, &event);
    }
    void Mouse(QEvent::Type type, int x, int y)
    {
        // Qt reports the buttons still down after the event, so a release carries none, while a
        // move keeps the left one and counts as a drag.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(x, y), QPointF(x, y), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&mLink, &event);
    }

    UrlRecorder mBrowser;
    claStaticTextLink mLink;
};

TEST_F(LinkTest, PointerOverTheLinkLightsItUp)
{
    EXPECT_EQ(mLink.TextColor(), claStaticTextLink::kNormalColor);
    EXPECT_EQ(mLink.cursor().shape(), Qt::PointingHandCursor);
    Enter();
    EXPECT_EQ(mLink.TextColor(), 0x54B0FFu);
    Leave();
    EXPECT_EQ(mLink.TextColor(), 0x0000FFu);
}

TEST_F(LinkTest, AClickOpensTheAddressAndLeavesTheLinkBlue)
{
    Enter();
    Mouse(QEvent::MouseButtonPress, 50, 7);
    EXPECT_EQ(mLink.TextColor(), 0xFF0000u);
    Mouse(QEvent::MouseButtonRelease, 50, 7);
    ASSERT_EQ(mBrowser.Opened.size(), 1);
    EXPECT_EQ(mBrowser.Opened.front(), QUrl(QStringLiteral("https://www.example.org/pavlune/")));
    // The pointer is still over the link, yet it goes to plain blue and not back to the lit
    // colour.
    EXPECT_EQ(mLink.TextColor(), 0x0000FFu);
}

TEST_F(LinkTest, DraggingOutAndReleasingOpensNothing)
{
    Mouse(QEvent::MouseButtonPress, 50, 7);
    // The link is 100 pixels wide, so 150 is outside: the red goes while the button is still held.
    Mouse(QEvent::MouseMove, 150, 7);
    EXPECT_EQ(mLink.TextColor(), 0x0000FFu);
    Mouse(QEvent::MouseButtonRelease, 150, 7);
    EXPECT_TRUE(mBrowser.Opened.isEmpty());
    EXPECT_EQ(mLink.TextColor(), 0x0000FFu);
}

TEST_F(LinkTest, DraggingBackInTurnsItRedAndOpens)
{
    Mouse(QEvent::MouseButtonPress, 50, 7);
    // 30 is below the 14 pixel high link. Leaving it does not end the press, so coming back makes
    // a release count again.
    Mouse(QEvent::MouseMove, 50, 30);
    Mouse(QEvent::MouseMove, 50, 7);
    EXPECT_EQ(mLink.TextColor(), 0xFF0000u);
    Mouse(QEvent::MouseButtonRelease, 50, 7);
    EXPECT_EQ(mBrowser.Opened.size(), 1);
}

TEST_F(LinkTest, TheFirstColumnAndRowAreOutsideTheLastAreInside)
{
    const struct
    {
        int x, y;
        // A release opens the address for x from 1 to 99 and y from 1 to 13: column 0 and row 0
        // are left out.
        bool opens;
    } cases[] = {{0, 7, false}, {50, 0, false}, {99, 7, true}, {50, 13, true}, {100, 7, false}, {50, 14, false}};
    for (const auto& c : cases) {
        // The cases share one recorder, so an address opened by an earlier case must not count for
        // the next.
        mBrowser.Opened.clear();
        Mouse(QEvent::MouseButtonPress, 50, 7);
        Mouse(QEvent::MouseButtonRelease, c.x, c.y);
        EXPECT_EQ(!mBrowser.Opened.isEmpty(), c.opens) << c.x << "," << c.y;
    }
}

class AboutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Loaded before the window is made, since its title and labels are compared with the texts
        // in words.
        LoadLanguage();
    }
};

TEST_F(AboutTest, OpensWithItsTextsAndLayout)
{
    winAbout* about = winAbout::Instance();
    about->Show();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Pavlune"));
    EXPECT_EQ(about->size(), QSize(349, 287));
    EXPECT_EQ(about->Layout().Control<QLabel>(QStringLiteral("staName"))->text(), QStringLiteral("Pavlune"));
    EXPECT_EQ(about->Layout().Control<QLabel>(QStringLiteral("staCopyright"))->text(),
              QStringLiteral("Version %1\nCopyright © 2026 the Pavlune developers.\nVisit our home page:")
                  .arg(App::LongVersion()));
    auto* link = about->Layout().Control<claStaticTextLink>(QStringLiteral("StaticText5"));
    EXPECT_EQ(link->text(), App::HomePageAddress());
    // Centred in the width of 349: 20 pixels on the left, 309 for the link and 20 on the right.
    EXPECT_EQ(link->geometry(), QRect(20, 253, 309, 14));
    EXPECT_TRUE(link->font().underline());
    const QWidget* logo = about->Layout().Widget(QStringLiteral("Canvas1"));
    EXPECT_EQ(logo->geometry(), QRect(114, 14, 120, 120));
    EXPECT_EQ(logo->focusPolicy(), Qt::NoFocus);
    about->close();
}

TEST_F(AboutTest, AnOpenAboutBoxIsReusedAndItsTextsAreNotSetAgain)
{
    winAbout* about = winAbout::Instance();
    about->Show();
    // A mark that setting the texts again would overwrite.
    about->setWindowTitle(QStringLiteral("changed"));
    EXPECT_EQ(winAbout::Instance(), about);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("changed"));
    about->close();
    // Deferred deletion waits for an event loop, which the test does not run. Sending the events
    // here deletes the closed window, so that Instance has to make a new one; its fresh title
    // shows that it did.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    winAbout* next = winAbout::Instance();
    EXPECT_EQ(next->windowTitle(), QStringLiteral("About Pavlune"));
    next->close();
    // Deletes the second window too, so that none is left for later tests.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
