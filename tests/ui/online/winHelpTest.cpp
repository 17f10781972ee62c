#include "support/CaseNames.h"
#include "OnlineFixture.h"
#include "online/claHelpPage.h"
#include "online/claWebModule.h"
#include "online/claWebViewUnavailable.h"
#include "app/MainMenu.h"
#include "online/winHelp.h"
#include "online/winSurvey.h"
#include "services/TestTranslations.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <memory>
#include <unistd.h>

namespace {

// The viewer needs no sandbox, which Chromium cannot have under the root account of a test
// machine; like the program, the test sets nothing else for it before the application exists.
const bool viewerReady = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

// Whether the middle of what widget shows on screen has colour.
bool ShowsInItsMiddle(QWidget& widget, const QColor& colour)
{
    const QImage shown = widget.grab().toImage();
    return shown.pixelColor(shown.rect().center()) == colour;
}

struct NavigationCase
{
    const char* name;
    const char* url;
    claHelpPage::Decision decision;
};

class HelpNavigation : public testing::TestWithParam<NavigationCase>
{
};

TEST_P(HelpNavigation, StaysOnTheHelpOrGoesToTheBrowser)
{
    EXPECT_EQ(claHelpPage::Decide(QUrl(GetParam().url), "https://help.example.org/en/index.php?x=1"),
              GetParam().decision);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpNavigation,
    testing::Values(
        NavigationCase{"HelpWithAnyQuery", "https://help.example.org/en/index.php?page=7", claHelpPage::Decision::Load},
        NavigationCase{"HelpInCapitals", "HTTPS://HELP.example.org/en/index.php", claHelpPage::Decision::Load},
        NavigationCase{"OtherPage", "https://help.example.org/en/other.php?x=1", claHelpPage::Decision::Browser},
        NavigationCase{"FragmentWithoutQuery", "https://help.example.org/en/index.php#top", claHelpPage::Decision::Browser},
        NavigationCase{"PlainWeb", "http://www.example.com/", claHelpPage::Decision::Browser},
        NavigationCase{"LocalFile", "file:///etc/passwd", claHelpPage::Decision::Refuse},
        NavigationCase{"Data", "data:text/html,<p>x</p>", claHelpPage::Decision::Refuse},
        NavigationCase{"Script", "javascript:alert(1)", claHelpPage::Decision::Refuse}),
    CaseNames<NavigationCase>([](const NavigationCase& c) { return QString::fromLatin1(c.name); }));

class HelpWindowTest : public OnlineFixture
{
};

TEST_F(HelpWindowTest, TheLoadingPageCarriesTheHelpAddressTheErrorAndTheButton)
{
    const QString page = winHelp::LoadingPage();
    EXPECT_FALSE(page.contains("PLACEHOLDER"));
    EXPECT_TRUE(page.contains("data-help=\"" + Text("HelpHelpUrl") + "\""));
    EXPECT_TRUE(page.contains("<p>" + Text("HelpConnectionError", "103") + "</p>"));
    EXPECT_TRUE(page.contains(">" + Text("ButtonReload") + "</button>"));
}

TEST_F(HelpWindowTest, PageTitlesWithoutAColonNameTheWindow)
{
    EXPECT_EQ(winHelp::TitleFor("Publishing"), Text("HelpTitleLong", "Publishing"));
    EXPECT_EQ(winHelp::TitleFor("Help: Publishing"), "");
    EXPECT_EQ(winHelp::TitleFor(""), "");
}

// The viewer renders only on a real display: CTest runs this case again under Xvfb.
TEST_F(HelpWindowTest, OpensOnItsLoadingPageWhichLeadsOnToTheHelp)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "needs a display (OnlineHelpViewer.UnderXvfb runs it)";
    LoadTranslations({"HelpTitle: Help", "HelpTitleLong: Help - <!%PLACEHOLDER#1%!>",
                      "HelpHelpUrl: " + Server.Address() + "/help/index.php?language=en",
                      "HelpConnectionError: Offline", "ButtonReload: Again"});
    Server.Script("/help/index.php", {200, "The help"});
    winHelp::ShowHelp();
    winHelp* window = winHelp::Instance();
    EXPECT_EQ(window->Title(), "Help");
    EXPECT_EQ(window->centralWidget()->size(), QSize(700, 500)) << "below its menu bar";
    // The loading page's own title shows once the viewer has it; the viewer starts its own
    // processes first, slow on a busy machine.
    EXPECT_TRUE(WaitUntil([window] { return window->Title() == "Help - Pavlune"; }, 60000))
        << window->Title().toStdString();
    // From the local loading page the viewer goes on to the online help.
    const auto helpAsked = [this] {
        for (const LocalHttpServer::Request& request : Server.Requests())
            if (request.Target == "/help/index.php?language=en")
                return true;
        return false;
    };
    EXPECT_TRUE(WaitUntil(helpAsked, 60000));
    EXPECT_EQ(Messages, QStringList());
    EXPECT_EQ(winHelp::Instance(), window);
    window->close();
    QApplication::processEvents();
}

// The program's viewer comes from the web module beside the test programs, as beside the
// program, and draws a page on the screen.
TEST_F(HelpWindowTest, TheWebModuleMakesAViewerThatShowsAPage)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "needs a display (OnlineHelpViewer.UnderXvfb runs it)";
    EXPECT_EQ(claWebModule::Program().ErrorString(), "");
    const std::unique_ptr<claWebView> view(claWebModule::CreateView(nullptr));
    ASSERT_EQ(dynamic_cast<claWebViewUnavailable*>(view.get()), nullptr);
    QString title;
    view->TitleChanged = [&title](const QString& shown) { title = shown; };
    view->resize(300, 200);
    view->show();
    const QColor pageColour(40, 150, 90);
    ASSERT_FALSE(ShowsInItsMiddle(*view, pageColour));
    view->LoadHtml("<html><head><title>Made here</title></head><body style=\"background: " + pageColour.name()
                       + "\">Made here</body></html>",
                   QUrl("http://127.0.0.1/"));
    EXPECT_TRUE(WaitUntil([&title] { return title == "Made here"; }, 60000)) << title.toStdString();
    EXPECT_TRUE(WaitUntil([&view, &pageColour] { return ShowsInItsMiddle(*view, pageColour); }, 60000));
    // Drawn without a GL context, which would load the GL driver's memory into the program.
    EXPECT_EQ(view->windowHandle()->surfaceType(), QSurface::RasterSurface);
}

// Ctrl+W, the shortcut of File > Close in the window's own menu bar, closes the help and the
// survey window while their viewer holds the keyboard focus.
struct CloseCase
{
    const char* Name;
    std::function<claWindowMenuWindow*()> Open;
};

class CloseKeyTest : public HelpWindowTest, public testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseKeyTest, CtrlWClosesTheWindowWhileItsViewerHasTheFocus)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "needs a display (OnlineHelpViewer.UnderXvfb runs it)";
    LoadTranslations({"HelpHelpUrl: " + Server.Address() + "/help/index.php",
                      "SurveySurveyUrl: " + Server.Address() + "/survey/index.php"});
    QPointer<claWindowMenuWindow> window = GetParam().Open();
    ASSERT_TRUE(window);
    window->activateWindow();
    window->centralWidget()->setFocus();
    ASSERT_TRUE(WaitUntil([&window] {
        return QApplication::activeWindow() == window && QApplication::focusWidget()
            && window->isAncestorOf(QApplication::focusWidget());
    })) << "the viewer has the focus";
    const auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->actions().contains(MainMenu::Instance().Menu("FileMenu")->menuAction()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&window] { return window.isNull(); }));
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseKeyTest,
                         testing::Values(CloseCase{"Help",
                                                   [] {
                                                       winHelp::ShowHelp();
                                                       return static_cast<claWindowMenuWindow*>(winHelp::Instance());
                                                   }},
                                         CloseCase{"Survey",
                                                   [] {
                                                       winSurvey::ShowSurvey();
                                                       return static_cast<claWindowMenuWindow*>(winSurvey::Instance());
                                                   }}),
                         CaseNames<CloseCase>([](const CloseCase& c) { return QString::fromLatin1(c.Name); }));

// Without the module a window still opens and says why it shows no pages.
TEST_F(HelpWindowTest, WithoutTheWebModuleTheViewerSaysWhy)
{
    claWebModule missing(QDir::temp().filePath("no-such-folder/pavlune_web"));
    const QString reason = missing.ErrorString();
    EXPECT_TRUE(reason.contains("no-such-folder")) << reason.toStdString();
    const std::unique_ptr<claWebView> view(missing.NewView(nullptr));
    auto* unavailable = dynamic_cast<claWebViewUnavailable*>(view.get());
    ASSERT_NE(unavailable, nullptr);
    EXPECT_EQ(unavailable->Message(), Text("WebViewerUnavailable", reason));
    EXPECT_TRUE(unavailable->Message().startsWith("This window cannot show its pages"));
    view->LoadHtml("<p>x</p>", QUrl());
    view->Load(QUrl("https://www.example.org/"));
}

TEST_F(HelpWindowTest, UnderTheRootAccountWithTheSandboxOnTheViewerSaysWhyInsteadOfEndingTheProgram)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the root account meets this";
    const QByteArray sandboxOff = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const std::unique_ptr<claWebView> view(claWebModule::CreateView(nullptr));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandboxOff);
    auto* unavailable = dynamic_cast<claWebViewUnavailable*>(view.get());
    ASSERT_NE(unavailable, nullptr);
    EXPECT_EQ(unavailable->Message(), Text("WebViewerUnavailable", Text("WebViewerAsRoot")));
}

} // namespace
