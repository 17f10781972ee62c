/*
 * Runs the design chooser against files written into the user's Designs folder and checks what it
 * returns, what it remembers and how it lays itself out. ChooseDesign and DesignsShow block until
 * the chooser closes, so a test first fills the folder, then queues its actions with WhenLoaded,
 * then makes the blocking call and reads the results. Each queued action has to end the chooser by
 * some route, or that call would not return. The Designs folder and the preferences are shared by
 * the whole program, so tests set the state they depend on.
 */
#include "files/DesignFiles.h"
#include "files/FilesTestSupport.h"
#include "files/claDesignsLoadThread.h"
#include "files/ui/claDesigns.h"
#include "files/ui/winDesigns.h"
#include "services/MainTypes.h"
#include "services/ui/claDialogButton.h"
#include "support/UrlRecorder.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

// The chooser reads the user's Designs folder, which each test fills and empties.
class DesignsTest : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        QDir(App::DesignsFolder()).removeRecursively();
    }
    void TearDown() override
    {
        // Emptied again here, so that no test design stays behind for whatever runs next.
        QDir(App::DesignsFolder()).removeRecursively();
        WindowsFixture::TearDown();
    }

    // Returns the full path, the form in which ChooseDesign reports the chosen design.
    static QString Put(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(App::DesignsFolder()).filePath(name);
        WriteAll(path, bytes);
        return path;
    }

    // Once the chooser has read its folder, does what the test asks of it.
    static void WhenLoaded(const std::function<void(winDesigns*)>& act)
    {
        // The zero timer waits for the chooser's event loop, which starts only after the test has
        // called ChooseDesign.
        QTimer::singleShot(0, [act] {
            winDesigns* chooser = winDesigns::Instance();
            auto* poll = new QTimer(chooser);
            QObject::connect(poll, &QTimer::timeout, chooser, [chooser, poll, act] {
                // The load thread may not exist yet on the first ticks, so a null pointer also
                // means "not loaded".
                if (!chooser->OpenThread() || !chooser->OpenThread()->IsFinished())
                    return;
                // Must come before act, which closes the chooser; another tick would otherwise act
                // on it a second time.
                poll->stop();
                act(chooser);
            });
            poll->start(5);
        });
    }
};

} // namespace

TEST_F(DesignsTest, OKGivesTheSelectedDesign)
{
    // Both .pvd and .pvp files are listed and the text file is not, hence the expected count of 2.
    Put("Blue.pvd", DesignFileStart(3, "blue", Swatch(30, 20, Qt::blue)));
    const QString green = Put("Green.pvp", DesignFileStart(3, "green"));
    Put("readme.txt", "no design");
    bool okWasEnabled = false;
    int listed = 0;
    bool wheelHidden = false;
    WhenLoaded([&](winDesigns* chooser) {
        listed = chooser->canDesigns()->List().Count();
        // Read before any click: OK is enabled as soon as a design is listed.
        okWasEnabled = chooser->pusOK()->isEnabled();
        wheelHidden = chooser->proLoad()->isHidden();
        // MouseMove sets the entry under the pointer, and the release then selects it. Entries
        // follow each other every 115 pixels, so a height of 150 lies in the second one, Green.
        chooser->canDesigns()->List().MouseMove(150);
        chooser->canDesigns()->MouseUpAt(50, 150, 1000);
        chooser->pusOK()->click();
    });
    // This call comes first, because the locals checked below are filled only while it runs.
    EXPECT_EQ(winDesigns::ChooseDesign(), green);
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(okWasEnabled);
    EXPECT_TRUE(wheelHidden);
}

TEST_F(DesignsTest, ADoubleClickChoosesTheEntryUnderThePointer)
{
    Put("A.pvd", DesignFileStart(3, "a"));
    const QString b = Put("B.pvd", DesignFileStart(3, "b"));
    WhenLoaded([](winDesigns* chooser) {
        claDesigns* list = chooser->canDesigns();
        list->List().MouseMove(150);
        // The two releases are one pixel apart and their last argument rises by just 100, near
        // enough for a double click. OK is not pressed, so the double click itself has to close
        // the chooser.
        list->MouseUpAt(60, 150, 1000);
        list->MouseUpAt(61, 151, 1100);
    });
    EXPECT_EQ(winDesigns::ChooseDesign(), b);
}

TEST_F(DesignsTest, WithoutDesignsOKStaysDisabledAndNothingIsChosen)
{
    Put("notes.txt", "none");
    // Both locals start with values the test does not expect, so the checks fail if the queued
    // action never ran.
    bool okEnabled = true;
    int32_t scrollMaximum = -1;
    WhenLoaded([&](winDesigns* chooser) {
        okEnabled = chooser->pusOK()->isEnabled();
        scrollMaximum = chooser->scrDesigns()->maximum();
        // Neither the disabled OK nor a double click on the empty list may choose anything; the
        // chooser is left through Cancel with an empty result.
        chooser->pusOK()->click();
        chooser->canDesigns()->MouseUpAt(5, 5, 1000);
        chooser->canDesigns()->MouseUpAt(5, 5, 1050);
        chooser->pusCancel()->click();
    });
    EXPECT_EQ(winDesigns::ChooseDesign(), QString());
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(scrollMaximum, 0);
}

TEST_F(DesignsTest, AClickAboveEveryEntryDisablesOK)
{
    Put("A.pvd", DesignFileStart(3, "a"));
    bool okEnabled = true;
    WhenLoaded([&](winDesigns* chooser) {
        // Height 0 lies above the first entry, so the release takes the selection away and OK goes
        // with it.
        chooser->canDesigns()->List().MouseMove(0);
        chooser->canDesigns()->MouseUpAt(5, 0, 1000);
        okEnabled = chooser->pusOK()->isEnabled();
        chooser->pusOK()->click();
        chooser->pusCancel()->click();
    });
    EXPECT_EQ(winDesigns::ChooseDesign(), QString());
    EXPECT_FALSE(okEnabled);
}

TEST_F(DesignsTest, TheCheckBoxIsKeptHoweverTheChooserEnds)
{
    // The third ending works only with a design in the list, since OK is disabled otherwise. That
    // is why each pass writes one.
    const std::vector<std::function<void(winDesigns*)>> endings = {
        [](winDesigns* chooser) { chooser->pusCancel()->click(); },
        [](winDesigns* chooser) { chooser->close(); },
        [](winDesigns* chooser) { chooser->pusOK()->click(); },
    };
    for (size_t i = 0; i < endings.size(); ++i) {
        Put("A.pvd", DesignFileStart(3, "a"));
        // Set anew in each pass, as the pass before has left it false.
        App::Preferences().ShowDesigns = true;
        bool shownChecked = false;
        // The references stay valid because ChooseDesign returns only after this has run.
        WhenLoaded([&, i](winDesigns* chooser) {
            shownChecked = chooser->cheShowDesigns()->isChecked();
            chooser->cheShowDesigns()->setChecked(false);
            endings[i](chooser);
        });
        winDesigns::ChooseDesign();
        EXPECT_TRUE(shownChecked) << i;
        EXPECT_FALSE(App::Preferences().ShowDesigns) << i;
    }
}

TEST_F(DesignsTest, TheLinkOpensTheWebPageAndClosesTheChooser)
{
    Put("A.pvd", DesignFileStart(3, "a"));
    UrlRecorder browser;
    // Sends https addresses to the recorder instead of a real browser. Qt keeps only the pointer,
    // so the handler is removed again before browser goes out of scope.
    QDesktopServices::setUrlHandler("https", &browser, "Open");
    WhenLoaded([](winDesigns* chooser) { chooser->PushButton1()->click(); });
    EXPECT_EQ(winDesigns::ChooseDesign(), QString());
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(browser.Opened, QList<QUrl>({QUrl("https://www.example.com/pavlune/designs")}));
}

TEST(DesignsLink, OnlyWebAddressesAreOpened)
{
    // The scheme decides: http and https pass, while other schemes, an empty text and a plain path
    // without a scheme do not.
    EXPECT_TRUE(winDesigns::IsWebAddress("https://example.com/designs"));
    EXPECT_TRUE(winDesigns::IsWebAddress("http://example.com"));
    EXPECT_FALSE(winDesigns::IsWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(winDesigns::IsWebAddress("javascript:alert(1)"));
    EXPECT_FALSE(winDesigns::IsWebAddress(""));
    EXPECT_FALSE(winDesigns::IsWebAddress("/usr/bin/xterm"));
}

TEST_F(DesignsTest, ResizingMovesTheControlsWithTheirEdges)
{
    WhenLoaded([](winDesigns* chooser) {
        // The controls keep their distance from the edges. The list ends at 20 + 718 = 738, where
        // the scroll bar begins; that ends at 754, leaving 20 of the 774. OK stays 40 above the
        // lower edge, at 511 - 40 = 471.
        chooser->resize(774, 511);
        EXPECT_EQ(chooser->canDesigns()->geometry(), QRect(20, 14, 718, 385));
        EXPECT_EQ(chooser->scrDesigns()->geometry(), QRect(738, 14, 16, 385));
        EXPECT_EQ(chooser->pusOK()->pos(), QPoint(674, 471));
        EXPECT_EQ(chooser->pusCancel()->pos(), QPoint(554, 471));
        EXPECT_EQ(chooser->PushButton1()->pos(), QPoint(20, 411));
        EXPECT_EQ(chooser->cheShowDesigns()->pos(), QPoint(20, 443));
        EXPECT_EQ(chooser->minimumSize(), QSize(550, 350));
        chooser->pusCancel()->click();
    });
    winDesigns::ChooseDesign();
}

TEST_F(DesignsTest, TheScrollBarAndTheWheelMoveTheList)
{
    // Twenty files, D00 to D19, make the list longer than its view: the expected maximum is 2300 +
    // 10 - 335 = 1975.
    for (int i = 0; i < 20; ++i)
        Put(QStringLiteral("D%1.pvd").arg(i, 2, 10, QLatin1Char('0')), DesignFileStart(3, "d"));
    int32_t maximum = 0, afterWheel = 0;
    WhenLoaded([&](winDesigns* chooser) {
        maximum = chooser->scrDesigns()->maximum();
        // An angle delta of -120 is one notch of a usual wheel, turned towards the user. It moves
        // the list down by 12.
        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(chooser->canDesigns(), &wheel);
        afterWheel = chooser->canDesigns()->List().ScrollY;
        chooser->pusCancel()->click();
    });
    winDesigns::ChooseDesign();
    // The band picture is 210 high: pitch 105 + 10.
    EXPECT_EQ(maximum, 20 * 115 + 10 - 335);
    EXPECT_EQ(afterWheel, 12);
}

TEST_F(DesignsTest, AChosenDesignOpensUntitledWithoutAliases)
{
    TestWindow author;
    author.BlankWindow = false;
    FillProject(*author.Project);
    // The alias is a path on the author's own disk, which someone opening the shared design must
    // not receive.
    author.Project->Page(2)->Bag().SetValue(claPage::AliasKey, QStringLiteral("/home/author/secret.html"));
    QString file = QDir(App::DesignsFolder()).filePath("Shared.pvd");
    ASSERT_TRUE(author.Save(file, true, "Shared", MainTypes::Design(), false));

    // OK is pressed without a click in the list, so the chooser takes the entry it has selected by
    // itself.
    WhenLoaded([](winDesigns* chooser) { chooser->pusOK()->click(); });
    EXPECT_TRUE(winDesigns::DesignsShow());
    // Pending jobs are run to their end first, so that the new window and its project can be
    // examined.
    FinishJobs();
    ASSERT_EQ(Created.size(), 1u);
    TestWindow& opened = *Created.front();
    // The new window holds no path to the design it came from.
    EXPECT_EQ(opened.File, QString());
    EXPECT_EQ(opened.Project->Information, "Blue sky design");
    EXPECT_EQ(opened.Project->Page(2)->Bag().StringValue(claPage::AliasKey), QString());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
}

TEST_F(DesignsTest, CancelOpensNothing)
{
    WhenLoaded([](winDesigns* chooser) { chooser->pusCancel()->click(); });
    EXPECT_FALSE(winDesigns::DesignsShow());
    EXPECT_TRUE(Created.empty());
}
