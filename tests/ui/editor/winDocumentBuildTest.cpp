/*
 * Runs the build and preview commands of a document window on a sample project and checks the
 * files written, the messages shown and the addresses opened. Handlers for the file and web
 * schemes send opened addresses to a recorder instead of a browser, and a replaced target dialog
 * supplies the folder. A command only starts the build, so the tests call FinishJobs before they
 * look at the results.
 */
#include "DocumentWindowFixture.h"

#include "build/SampleProject.h"
#include "build/claHtmlExportThread.h"
#include "services/ui/winPerform.h"
#include "support/UrlRecorder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

namespace {

class DocumentBuildTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &Browser, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &Browser, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &Browser, "Open");
        QFile alias(Folder.filePath(QStringLiteral("paper.pdf")));
        ASSERT_TRUE(alias.open(QIODevice::WriteOnly));
        alias.write("%PDF-1.4 sample");
        alias.close();
        // The project pointer given to the window below shares ownership of this whole object
        // while pointing at its Project member, so the sample lives as long as the window holds
        // its project.
        Sample = std::make_shared<SampleProject>(alias.fileName());
        Window = &Shell->NewFile();
        // The window edits the sample project of the build tests.
        Base(*Window).Project = std::shared_ptr<claProject>(Sample, &Sample->Project);
        QApplication::setActiveWindow(Window);
    }
    void TearDown() override
    {
        // The handlers point at Browser, a member of this fixture, and the target dialogs capture
        // the fixture or a test's locals, so neither may stay set for a later test.
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        claHtmlExportThread::SetTargetDialog({});
        DocumentWindowFixture::TearDown();
    }

    QTemporaryDir Folder;
    UrlRecorder Browser;
    std::shared_ptr<SampleProject> Sample;
    winDocument* Window = nullptr;
};

TEST_F(DocumentBuildTest, TheBuildCommandBuildsTheSiteAndOffersToOpenIt)
{
    const QString target = Folder.filePath(QStringLiteral("Site Website"));
    const auto sheetShown = [this] {
        const QList<winPerform*> sheets = Window->findChildren<winPerform*>();
        return std::any_of(sheets.begin(), sheets.end(), [](winPerform* sheet) { return sheet->isVisible(); });
    };
    QString suggested;
    bool sheetWhileAsking = false;
    // Answers in place of the folder dialog. It notes the sheet's state at this moment, because by
    // the time the checks run the sheet has gone.
    claHtmlExportThread::SetTargetDialog([&](QObject*, const QString& name) {
        suggested = name;
        sheetWhileAsking = sheetShown();
        return target;
    });
    // The message comes once the progress sheet is gone, never on top of it.
    QList<bool> sheetWithMessage;
    MessageDialog::SetRunner([&](const MessageDialog& dialog) {
        Messages << dialog.Message;
        sheetWithMessage << sheetShown();
        return MessageDialog::Button::Action;
    });
    ASSERT_TRUE(MainMenu::Instance().Trigger(QStringLiteral("FileBuildWebsite")) == false);
    FinishJobs();
    EXPECT_EQ(QFileInfo(suggested).fileName(), Base(*Window).SuggestionName + QStringLiteral(" Website"));
    for (const char* page : {"index.htm", "about.htm", "news/index.htm", "news/archive/old.htm", "news/paper.pdf"})
        EXPECT_TRUE(QFileInfo(QDir(target).filePath(QLatin1String(page))).isFile()) << page;
    ASSERT_EQ(Messages, QStringList{QStringLiteral("The website has been built.")});
    EXPECT_TRUE(sheetWhileAsking);
    EXPECT_EQ(sheetWithMessage, QList<bool>{false});
    ASSERT_EQ(Browser.Opened.size(), 1);
    // Canonical paths resolve symbolic links, so a temporary folder reached through a link still
    // compares equal. They are empty for a missing file, but index.htm was already checked above.
    EXPECT_EQ(QFileInfo(Browser.Opened[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(QDir(target).filePath(QStringLiteral("index.htm"))).canonicalFilePath());
}

TEST_F(DocumentBuildTest, TheShowcaseButtonOpensTheShowcaseAddress)
{
    claHtmlExportThread::SetTargetDialog([&](QObject*, const QString&) { return Folder.filePath(QStringLiteral("Out")); });
    Answers = {MessageDialog::Button::Alternate};
    Window->FileBuildWebsite_Action();
    FinishJobs();
    ASSERT_EQ(Browser.Opened.size(), 1);
    EXPECT_EQ(Browser.Opened[0].toString(), QStringLiteral("https://www.example.org/pavlune/showcase/"));
}

TEST_F(DocumentBuildTest, ThePreviewCommandBuildsIntoTheTemporaryFolderAndOpensTheStartPage)
{
    Window->FormatPreview_Action();
    // Has to be checked before FinishJobs, while the preview is still being built: the build
    // command is disabled in the meantime.
    EXPECT_FALSE(Item("FileBuildWebsite")->isEnabled());
    FinishJobs();
    // Stops the test on an empty folder, because QDir would take an empty path for the current
    // directory and the checks below would look there.
    ASSERT_FALSE(Window->PreviewFolder.isEmpty());
    EXPECT_TRUE(Window->PreviewFolder.startsWith(App::TempFolder()));
    EXPECT_TRUE(QFileInfo(QDir(Window->PreviewFolder).filePath(QStringLiteral("news/index.htm"))).isFile());
    ASSERT_EQ(Browser.Opened.size(), 1);
    EXPECT_EQ(Browser.Opened[0].toLocalFile(), QDir(Window->PreviewFolder).filePath(QStringLiteral("index.htm")));
    MainMenu::Instance().Update();
}

TEST_F(DocumentBuildTest, APublishedSiteOffersItsWebAddress)
{
    claCreateWebsite website(&Sample->Project, Folder.path(), false);
    Answers = {MessageDialog::Button::Action};
    Window->ShowWebsiteBuiltMessage(website, true);
    ASSERT_EQ(Browser.Opened.size(), 1);
    EXPECT_EQ(Browser.Opened[0].toString(), QStringLiteral("http://www.example.org"));
    // With the address cleared the same answer opens nothing: the message is still shown, so
    // Messages reaches 2 while the recorder stays at 1.
    Sample->Project.Bag().SetValue(claProject::PageUrlKey, QString());
    Answers = {MessageDialog::Button::Action};
    Window->ShowWebsiteBuiltMessage(website, true);
    EXPECT_EQ(Browser.Opened.size(), 1);
    EXPECT_EQ(Messages.size(), 2);
}

} // namespace
