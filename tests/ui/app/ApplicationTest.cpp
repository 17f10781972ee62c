/*
 * These tests run the application through its Shell object as a user would: they start it, hand it
 * files, press shortcuts, choose menu items and quit. ApplicationTest first writes preferences to
 * disk, and each test then calls StartUp or opens windows itself. File and folder dialogs are
 * replaced by callbacks or prepared answers, and the messages shown are collected for comparison.
 * Opening and building run as jobs, so a test calls FinishJobs before it looks at the result.
 * Closed windows are deleted later by the event loop, so the tests deliver those deletions
 * themselves before counting windows.
 */
#include "ui/editor/DocumentWindowFixture.h"

#include "app/Sounds.h"
#include "build/claHtmlExportThread.h"
#include "editor/claPagesList.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "pages/claPage.h"
#include "services/FileDialogFolder.h"
#include "services/claPreferences.h"
#include "services/ui/claMiniButton.h"
#include "services/ui/winChooseLanguage.h"
#include "support/UrlRecorder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTest>
#include <QTimer>

namespace {

// Returns a marker for a file that cannot be opened, so that a missing file and an empty one give
// different failures.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The application as the user starts it: preferences with a language, no font offer.
class ApplicationTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // This is a separate object, not App::Preferences(): the values have to reach StartUp
        // through the saved file.
        claPreferences stored;
        stored.LanguageFile = App::LanguageFolder() + QStringLiteral("/English/strings.txt");
        stored.FontsInstalled = true;
        stored.ShowDesigns = false;
        stored.Save();
        // File addresses opened through QDesktopServices go to the recorder, so a finished build
        // starts no real browser.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &Browser, "Open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // The callbacks set by the tests refer to their local variables, so none may remain after
        // the test.
        claHtmlExportThread::SetTargetDialog({});
        // A newly made object is enough to learn the path. Without the file, the settings stored
        // here cannot reach other tests.
        QFile::remove(claPreferences().FilePath());
        DocumentWindowFixture::TearDown();
    }
    // The window list counts from 1, and its last entry is taken as the front window. The result
    // is null when no window is open or the last one is not a document window.
    static winDocument* FrontDocument()
    {
        const int count = App::DocumentWindow().Count();
        return count ? dynamic_cast<winDocument*>(App::DocumentWindow()(count)) : nullptr;
    }
    // Brings the window to the front, as the user's click does.
    static void Activate(winDocument* window)
    {
        // activateWindow() only sends a request to the window system. setActiveWindow() makes the
        // change within Qt, and processing events lets the windows react before the test goes on.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
    }

    QTemporaryDir Folder;
    UrlRecorder Browser;
};

TEST_F(ApplicationTest, StartingWithoutADocumentOpensANewUntitledProject)
{
    ASSERT_TRUE(Shell->StartUp());
    EXPECT_TRUE(Shell->Started());
    ASSERT_EQ(App::DocumentWindow().Count(), 1);
    winDocument* window = FrontDocument();
    const claProject& project = window->Project();
    ASSERT_EQ(project.Page.Count(), 1);
    const claPage& start = *project.Page(1);
    EXPECT_EQ(start.Id(), 1);
    // Parent 0 stands for no parent, so the start page is at the top of the page tree.
    EXPECT_EQ(start.Bag().IntegerValue(claPage::ParentKey), 0);
    EXPECT_EQ(start.Bag().StringValue(QStringLiteral("Name")), QString());
    EXPECT_TRUE(start.Bag().BooleanValue(claPage::HasSubPagesKey));
    EXPECT_EQ(window->Title(), Base(*window).SuggestionName);
    EXPECT_TRUE(Base(*window).SuggestionName.startsWith(QStringLiteral("Untitled ")));
    // A blank window is the one a file opened later is put into, as the tests further down check.
    EXPECT_TRUE(Base(*window).IsBlank());
}

TEST_F(ApplicationTest, HoldingShiftAtStartPlaysTheResetSoundAndAsksForTheLanguage)
{
    App::Preferences().SetShiftQuery([] { return true; });
    // The sound object offers no signal for the start of playing, so the change of its remaining
    // loops serves as the sign.
    QSignalSpy played(sndResetPreferences().get(), &QSoundEffect::loopsRemainingChanged);
    bool chooserShown = false;
    // StartUp does not return while the chooser is open. The timer is therefore set beforehand and
    // fires inside the chooser's event loop, where it presses Cancel. That cancel is why StartUp
    // returns false.
    QTimer::singleShot(0, [&chooserShown] {
        chooserShown = true;
        winChooseLanguage::Instance()->CancelButton()->click();
    });
    EXPECT_FALSE(Shell->StartUp());
    App::Preferences().SetShiftQuery([] { return false; });
    EXPECT_TRUE(chooserShown);
    EXPECT_GE(played.count(), 1);
}

TEST_F(ApplicationTest, AFileHandedOverAtStartOpensInsteadOfAnUntitledProject)
{
    const QString path = Folder.filePath(QStringLiteral("Given.pvp"));
    {
        // The application writes the file itself, and the window is closed again so that the start
        // finds no open document.
        winDocument& window = Shell->NewFile();
        SaveAnswer = path;
        window.FileSaveAs_Action();
        window.close();
    }
    // close() only schedules the deletion. Delivering the deferred events here takes the window
    // out of the list before it is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Shell->Event_OpenDocument(path);
    // Before the start a handed-over path is only remembered; StartUp opens it in place of the
    // untitled project.
    EXPECT_EQ(App::DocumentWindow().Count(), 0);
    ASSERT_TRUE(Shell->StartUp());
    FinishJobs();
    ASSERT_EQ(App::DocumentWindow().Count(), 1);
    EXPECT_EQ(Base(*FrontDocument()).File, path);
    // After the start a handed-over file opens at once; one already open only comes to the front.
    Shell->Event_OpenDocument(path);
    EXPECT_EQ(App::DocumentWindow().Count(), 1);
}

// The rows of the project's inspector that edit a key of its bag.
QList<std::shared_ptr<claPropertyEdit>> ProjectRows(winDocument& window)
{
    QList<std::shared_ptr<claPropertyEdit>> rows;
    // Elements of other kinds fail the cast, and rows without a bag in Dyn are skipped, so the
    // result holds only rows that can write a value.
    for (const SectionPtr& section : window.canProperties->Properties->Section)
        for (const PropertyElementPtr& element : section->Properties)
            if (auto row = std::dynamic_pointer_cast<claPropertyEdit>(element); row && row->Dyn)
                rows << row;
    return rows;
}

// The web address as the inspector last painted it: its rows draw the bag's values when painted.
class PaintedAddress : public QObject
{
public:
    explicit PaintedAddress(winDocument& window)
        : mWindow(window)
    {
        window.canProperties->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // An event filter runs just before the widget handles the event, so this is the value that
        // the paint about to happen will use.
        if (event->type() == QEvent::Paint)
            Shown = mWindow.Project().Bag().StringValue(claProject::PageUrlKey);
        // False passes the event on; true would keep the inspector from being painted.
        return false;
    }
    QString Shown;

private:
    winDocument& mWindow;
};

// File > Open and a later start's hand-over alike put the file into the untitled window.
class OpenIntoTheBlankWindowTest : public ApplicationTest, public testing::WithParamInterface<bool>
{
};

TEST_P(OpenIntoTheBlankWindowTest, TheInspectorShowsAndEditsTheOpenedProject)
{
    const QString path = Folder.filePath(QStringLiteral("Given.pvp"));
    {
        claProject given;
        given.Bag().SetValue(claProject::PageUrlKey, QStringLiteral("http://example.org/given"));
        given.Bag().SetValue(claProject::HasFavIconKey, true);
        // WriteProjectFile returns an empty text on success and otherwise something to report.
        ASSERT_EQ(DocumentWindowBase::WriteProjectFile(given, path), QString());
    }
    ASSERT_TRUE(Shell->StartUp());
    winDocument* window = FrontDocument();
    ASSERT_TRUE(Base(*window).IsBlank());
    // The blank window is on the screen, its inspector drawn, before a file comes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Must be in place before the file is opened, so that it sees the repaint that follows.
    const PaintedAddress painted(*window);
    if (GetParam()) {
        claApplication::SetOpenDialog([path](const QString&) { return path; });
        Item("FileOpen")->trigger();
        claApplication::SetOpenDialog({});
    } else {
        Shell->Event_OpenDocument(path);
    }
    FinishJobs();
    QCoreApplication::processEvents();
    // The file has to arrive in the same window. A second window would show the right values even
    // if the blank one kept its old inspector.
    ASSERT_EQ(FrontDocument(), window);
    ASSERT_EQ(Base(*window).File, path);
    EXPECT_EQ(painted.Shown, QStringLiteral("http://example.org/given"));

    std::shared_ptr<claPropertyEdit> address;
    std::shared_ptr<claPropertyEdit> favicon;
    for (const auto& row : ProjectRows(*window)) {
        // Each row must point at the bag of the project now in the window. A row still tied to the
        // untitled project's bag would look right but send its edits to the wrong place.
        EXPECT_EQ(row->Dyn.get(), &window->Project().Bag()) << row->Caption.toStdString();
        if (auto text = std::dynamic_pointer_cast<claPropertyEditText>(row); text && text->Text == claProject::PageUrlKey)
            address = text;
        if (row->Checked == claProject::HasFavIconKey)
            favicon = row;
    }
    ASSERT_TRUE(address && favicon);
    // The static cast is valid because address was only set after the dynamic cast to the same
    // type had succeeded.
    EXPECT_EQ(std::static_pointer_cast<claPropertyEditText>(address)->ValueText(), QStringLiteral("http://example.org/given"));
    EXPECT_TRUE(favicon->IsLive());

    // Follows an edit through to the project: the row takes the new text, ChangeValues runs on the
    // inspector, and the bag must then hold the text and the window count as modified.
    address->CallChangeValue(QStringLiteral("http://example.org/edited"));
    window->canProperties->ChangeValues();
    EXPECT_EQ(window->Project().Bag().StringValue(claProject::PageUrlKey), QStringLiteral("http://example.org/edited"));
    EXPECT_TRUE(window->isWindowModified());
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenIntoTheBlankWindowTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "FileOpen" : "HandOver"; });

TEST_F(ApplicationTest, QuittingWhileABuildAsksForItsFolderSaysWhyItDoesNot)
{
    ASSERT_TRUE(Shell->StartUp());
    // Starts as true, so the false expected below also proves that the dialog was reached and Quit
    // was called.
    bool quit = true;
    // The build's own dialog is open when the user quits.
    claHtmlExportThread::SetTargetDialog([&](QObject*, const QString&) {
        // Quit is called from within the folder dialog, while the build is waiting for its answer.
        // The empty path returned afterwards gives the build no folder.
        quit = Shell->Quit();
        return QString();
    });
    FrontDocument()->FileBuildWebsite_Action();
    FinishJobs();
    EXPECT_FALSE(quit);
    EXPECT_EQ(Explanations, QStringList{QStringLiteral("Pavlune cannot quit while a dialog of a running task is open. "
                                                       "Please close that dialog and quit again.")});
    EXPECT_EQ(App::DocumentWindow().Count(), 1);
}

TEST_F(ApplicationTest, NewSaveCloseReopenFromOpenRecentAndBuild)
{
    ASSERT_TRUE(Shell->StartUp());
    winDocument* window = FrontDocument();
    Activate(window);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());

    // A page added under the start page with the add button; undone and redone by shortcut.
    ASSERT_TRUE(window->lstPages->Select({PageListRow::Page, 1}));
    QTest::mouseClick(window->canAddPage, Qt::LeftButton);
    ASSERT_EQ(window->Project().Page.Count(), 2);
    EXPECT_TRUE(Base(*window).SaveChanged);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->Project().Page.Count(), 1);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(window->Project().Page.Count(), 2);
    // Kept for the end of the test, where the build must write a page file of this name.
    const QString pageName = window->Project().Page(2)->Bag().StringValue(claPage::NameKey);

    // File > Save As with its shortcut.
    const QString path = Folder.filePath(QStringLiteral("Garden.pvp"));
    SaveAnswer = path;
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Base(*window).File, path);
    const QByteArray saved = ReadAll(path);
    // The title names the file and the page shown.
    EXPECT_EQ(window->Title(), QStringLiteral("Garden.pvp – New page"));

    // Close with its shortcut: nothing changed, nothing asked.
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    // From here on the old window pointer is invalid; it is set again after the project has been
    // reopened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(App::DocumentWindow().Count(), 0);
    EXPECT_TRUE(Messages.isEmpty());

    // File > Open Recent lists it first.
    MainMenu::Instance().Update();
    QMenu* recent = MainMenu::Instance().Menu(QStringLiteral("FileOpenRecent"));
    // One entry for the file and two more that belong to the menu. After clearing, a single one
    // remains, as OpenRecentClearEmptiesTheList shows.
    ASSERT_EQ(recent->actions().size(), 3);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("Garden.pvp"));
    recent->actions()[0]->trigger();
    FinishJobs();
    ASSERT_EQ(App::DocumentWindow().Count(), 1);
    window = FrontDocument();
    Activate(window);
    EXPECT_EQ(Base(*window).File, path);
    EXPECT_EQ(window->Project().Page.Count(), 2);

    // A second save writes the same bytes.
    window->SetSaveChanged();
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Base(*window).SaveChanged);
    EXPECT_EQ(ReadAll(path), saved);

    // File > Build Website with its shortcut.
    const QString site = Folder.filePath(QStringLiteral("Garden Website"));
    claHtmlExportThread::SetTargetDialog([&](QObject*, const QString&) { return site; });
    // The answer for the message at the end of the build. The complete list of messages is
    // compared below, so any further message would fail the test.
    Answers = {MessageDialog::Button::Cancel};
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    FinishJobs();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("The website has been built.")});
    const QByteArray page = ReadAll(QDir(site).filePath(QStringLiteral("index.htm")));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""));
    EXPECT_TRUE(page.contains("<title>New page</title>"));
    EXPECT_TRUE(QFileInfo::exists(QDir(site).filePath(pageName + QStringLiteral(".htm")))) << pageName.toStdString();
}

// File > Open starts in the front project's folder, not in the one the program was started from;
// and, with an untitled project in front, in the folder chosen last.
TEST_F(ApplicationTest, FileOpenStartsInTheFrontProjectsFolder)
{
    QStringList started;
    claApplication::SetOpenDialog([&started](const QString& folder) {
        // The empty path returned below acts as a cancelled dialog; only the starting folder
        // matters here.
        started << folder;
        return QString();
    });
    QTemporaryDir other;
    winDocument& untitled = Shell->NewFile();
    winDocument& saved = Shell->NewFile();
    // The file does not exist. Setting the path is enough, since only its folder is used.
    Base(saved).File = QDir(other.path()).filePath(QStringLiteral("Site.pvp"));
    Activate(&saved);
    EXPECT_TRUE(MainMenu::Instance().Trigger(QStringLiteral("FileOpen")));
    // Remember takes the path of a file and keeps its folder, which is why Folder.path() is
    // expected for the untitled window.
    FileDialogFolder::Remember(Folder.filePath(QStringLiteral("Chosen.pvp")));
    Activate(&untitled);
    EXPECT_TRUE(MainMenu::Instance().Trigger(QStringLiteral("FileOpen")));
    // The previous callback refers to the local list, so it is replaced before the test ends.
    claApplication::SetOpenDialog([](const QString&) { return QString(); });
    EXPECT_EQ(started, (QStringList{other.path(), Folder.path()}));
}

TEST_F(ApplicationTest, OpenRecentClearEmptiesTheList)
{
    ASSERT_TRUE(Shell->StartUp());
    winDocument* window = FrontDocument();
    SaveAnswer = Folder.filePath(QStringLiteral("Listed.pvp"));
    window->FileSaveAs_Action();
    EXPECT_EQ(App::Preferences().RecentFiles.Count(), 1);
    MainMenu::Instance().Update();
    EXPECT_TRUE(MainMenu::Instance().Trigger(QStringLiteral("OpenRecentClearMenu")));
    EXPECT_EQ(App::Preferences().RecentFiles.Count(), 0);
    MainMenu::Instance().Update();
    EXPECT_EQ(MainMenu::Instance().Menu(QStringLiteral("FileOpenRecent"))->actions().size(), 1);
    // With nothing left to clear, the menu item itself is disabled.
    EXPECT_FALSE(MainMenu::Instance().Item(QStringLiteral("OpenRecentClearMenu"))->isEnabled());
}

TEST_F(ApplicationTest, TheWindowMenuListsTheOpenWindows)
{
    winDocument& first = Shell->NewFile();
    winDocument& second = Shell->NewFile();
    Activate(&second);
    MainMenu::Instance().Update();
    QStringList entries;
    bool pastSeparator = false;
    for (QAction* action : MainMenu::Instance().Menu(QStringLiteral("WindowMenu"))->actions()) {
        if (pastSeparator)
            entries << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
        // Updated after the entry has been added, so the separator itself is not listed and
        // collecting starts with the item behind it.
        pastSeparator = pastSeparator || action->objectName() == QLatin1String("UntitledSeparator9");
    }
    // The windows appear in the order they were opened, and the star marks the checked item, which
    // is the active window.
    EXPECT_EQ(entries, (QStringList{first.Title(), second.Title() + QStringLiteral("*")}));
}

} // namespace

namespace {

// A window that takes part in the window menu without being a document, to show that File > Close
// is not limited to project windows.
class LogWindow : public claWindowMenuWindow
{
};

TEST_F(DocumentWindowFixture, FileCloseClosesAWindowMenuWindowOfAnotherKind)
{
    auto* log = new LogWindow;
    log->show();
    QApplication::setActiveWindow(log);
    // QPointer becomes null when the window is destroyed, so the test can check for that without
    // touching the deleted object.
    QPointer<LogWindow> alive(log);
    EXPECT_TRUE(MainMenu::Instance().Trigger(QStringLiteral("FileClose")));
    // The window is deleted only when this event is delivered; before that, the pointer would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

} // namespace
