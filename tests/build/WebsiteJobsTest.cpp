/*
 * Runs the preview, build and publish jobs of a website against a fake document and checks what
 * they leave on disk and what they show. The fixture records what would reach the user, namely
 * browser calls, message dialogs, the folder dialog and the publish window, and gives the answers
 * a test has set beforehand. RunJob turns the event loop until the job has ended, so the checks
 * after it see the final state. Publish jobs write to the cache folder, which outlives a test, so
 * the tests that set a WebsiteId each use a number of their own.
 */
#include "build/claHtmlExportThread.h"
#include "build/claHtmlPreviewThread.h"
#include "build/claHtmlPublishThread.h"
#include "build/claPublishFolder.h"

#include "BuildErrorRecorder.h"
#include "BuildTestSupport.h"
#include "services/MessageDialog.h"
#include "services/Multilingual.h"
#include "support/UnwritableFolder.h"
#include "support/UrlRecorder.h"
#include "build/claBuildTarget.h"
#include "build/claCreateWebsite.h"
#include "build/claWebsiteDocument.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "publish/PublishDialog.h"
#include "publish/claPavluneInfoFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Belongs to the document and not to the window, so a test can still read it when the job has let
// go of the window.
struct PublishRecord
{
    QString Folder;
    QString SiteFolder;
    std::shared_ptr<claPavluneInfoFile> Info;
    QStringList Notes;
    bool Closed = false;
    bool FolderExistedWhileShown = false;
};

// The publish window: records what it was given and ends as the test says.
class FakePublishWindow : public PublishDialog
{
public:
    // Refers to the record, which must outlive the window, but copies the outcome. PublishSucceeds
    // therefore has to be set before the job asks for a window.
    FakePublishWindow(PublishRecord& record, bool published) : mRecord(record), mPublished(published) {}
    void SetPublishFolder(const QString& folder, claCreateWebsite&, const QString& siteFolder) override
    {
        mRecord.Folder = folder;
        mRecord.SiteFolder = siteFolder;
    }
    void SetPavluneInfoFile(std::shared_ptr<claPavluneInfoFile> info) override { mRecord.Info = std::move(info); }
    void ShowNote(const QString& note) override { mRecord.Notes.append(note); }
    bool ShowModal() override
    {
        // Looked up at this moment because the folder may change once the window has ended. The
        // path comes from SetPublishFolder; without that call it is empty and the answer is false.
        mRecord.FolderExistedWhileShown = QFileInfo(mRecord.Folder).isDir();
        return mPublished;
    }
    void Close() override { mRecord.Closed = true; }

private:
    PublishRecord& mRecord;
    bool mPublished;
};

// The document window as the jobs see it.
class FakeDocument : public claWebsiteDocument
{
public:
    // The site is a home folder page with the page "about" below it, and one template page that is
    // not part of the site. The home page has an empty name and becomes index.htm.
    FakeDocument()
    {
        auto home = std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 1, 0, QString());
        home->Bag().SetValue(QStringLiteral("HasSubPages"), true);
        mProject.Page.Append(home);
        mProject.Page.Append(std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 2, 1,
                                                       QStringLiteral("about")));
        mProject.TemplatePage.Append(std::make_shared<claPage>(&mProject, std::make_shared<claDynamicVariables>(), 3, 0,
                                                               QStringLiteral("Layout")));
    }
    QObject* Window() override { return &mWindow; }
    claProject& Project() override { return mProject; }
    QString SuggestionName() const override { return QStringLiteral("Site"); }
    std::shared_ptr<claPage> ShownPage() const override { return Shown; }
    // The flag tells the two kinds of message apart: false after a plain build, true after a
    // publication.
    void ShowWebsiteBuiltMessage(claCreateWebsite& website, bool published) override
    {
        Messages.append({website.GetProjectFolder(), published});
    }
    // Every window writes into the same record. A test that runs two publish jobs and wants to
    // know what the second did has to clear Publish in between.
    std::unique_ptr<PublishDialog> NewPublishWindow() override
    {
        return std::make_unique<FakePublishWindow>(Publish, PublishSucceeds);
    }

    // Starts a job and waits until it has ended.
    void RunJob(claPerformThread* job)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(job->Run());
        QElapsedTimer timer;
        timer.start();
        // The event loop has to turn here so that what the job sends to this thread is delivered.
        // The wait asks for the window and not for the job, whose pointer is not used again after
        // Run. After 30 seconds it gives up, and the check below fails instead of the test
        // hanging.
        while (claPerformThread::IsRunning(&mWindow) && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(claPerformThread::IsRunning(&mWindow));
    }

    std::shared_ptr<claPage> Shown;
    QList<QPair<QString, bool>> Messages;
    PublishRecord Publish;
    bool PublishSucceeds = true;
    claProject mProject;

private:
    QObject mWindow;
};

class WebsiteJobsTest : public testing::Test
{
protected:
    // Message and explanation are joined with a bar, so a test can check the message with
    // startsWith and the explanation with endsWith. The URL handler catches file addresses, which
    // keeps a real browser from opening.
    void SetUp() override
    {
        LoadEnglish();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &mBrowser, "Open");
        MessageDialog::SetRunner([this](const MessageDialog& dialog) {
            mDialogs.append(dialog.Message + QLatin1Char('|') + dialog.Explanation);
            return mAnswer;
        });
    }
    // The handler points to mBrowser and the two callbacks hold this fixture, so they must be
    // withdrawn before its members are destroyed. They are set for the whole program and would
    // otherwise reach into the next test.
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        MessageDialog::SetRunner({});
        claHtmlExportThread::SetTargetDialog({});
    }
    // Answers the folder dialog with target and keeps the path the dialog was offered. An empty
    // target stands for a cancelled dialog.
    void BuildInto(const QString& target)
    {
        claHtmlExportThread::SetTargetDialog([this, target](QObject*, const QString& suggested) {
            mSuggested = suggested;
            return target;
        });
        mDocument.RunJob(new claHtmlExportThread(mDocument, QStringLiteral("Building")));
    }

    PreferencesGuard mPreferences;
    FakeDocument mDocument;
    UrlRecorder mBrowser;
    QStringList mDialogs;
    // Questions are agreed to unless a test says otherwise, so a test about refusal has to set
    // Cancel first.
    MessageDialog::Button mAnswer = MessageDialog::Button::Action;
    QString mSuggested;
    QTemporaryDir mFolder;
};

}

// The first preview shows the page "about", the second a template page. A template page has no
// file in the site, so the browser gets index.htm instead. The second run also removes the folder
// of the first, and a preview neither writes pavlune_info.txt nor announces a built website.
TEST_F(WebsiteJobsTest, APreviewOpensTheShownPageAndReplacesTheLastPreview)
{
    mDocument.Shown = mDocument.mProject.Page(2);
    mDocument.RunJob(new claHtmlPreviewThread(mDocument, QStringLiteral("Previewing")));
    const QString first = mDocument.PreviewFolder;
    EXPECT_TRUE(QFileInfo(first).fileName().contains(QRegularExpression(QStringLiteral("^website_preview_\\d{7}$"))));
    EXPECT_EQ(QFileInfo(first).path(), App::TempFolder());
    ASSERT_EQ(mBrowser.Opened.size(), 1);
    EXPECT_EQ(mBrowser.Opened[0].toLocalFile(), first + QStringLiteral("/about.htm"));
    EXPECT_FALSE(QFileInfo::exists(first + QStringLiteral("/pavlune_info.txt")));

    mDocument.Shown = mDocument.mProject.TemplatePage(1);
    mDocument.RunJob(new claHtmlPreviewThread(mDocument, QStringLiteral("Previewing")));
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_NE(mDocument.PreviewFolder, first);
    ASSERT_EQ(mBrowser.Opened.size(), 2);
    EXPECT_EQ(mBrowser.Opened[1].toLocalFile(), mDocument.PreviewFolder + QStringLiteral("/index.htm"));
    EXPECT_TRUE(mDocument.Messages.isEmpty());
}

// Runs the same build twice over a folder holding old.txt. Cancelling the question leaves the file
// in place and ends without a message. Agreeing replaces the whole folder: old.txt is gone and
// index.htm is there, so the new build is not merged into the old content.
TEST_F(WebsiteJobsTest, ABuildReplacesAnExistingFolderOnlyAfterConfirmation)
{
    const QString target = mFolder.filePath(QStringLiteral("Site Website"));
    QDir().mkpath(target);
    QFile(target + QStringLiteral("/old.txt")).open(QIODevice::WriteOnly);

    // The dialog starts in the project's folder.
    mDocument.Project().FilePath = mFolder.filePath(QStringLiteral("Site.pvp"));
    mAnswer = MessageDialog::Button::Cancel;
    BuildInto(target);
    EXPECT_EQ(mSuggested, target);
    ASSERT_EQ(mDialogs.size(), 1);
    EXPECT_TRUE(mDialogs[0].startsWith(QStringLiteral("Replace \"Site Website\"?|")));
    EXPECT_TRUE(mDialogs[0].contains(target));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/old.txt")));
    EXPECT_TRUE(mDocument.Messages.isEmpty());

    mAnswer = MessageDialog::Button::Action;
    BuildInto(target);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/old.txt")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/index.htm")));
    ASSERT_EQ(mDocument.Messages.size(), 1);
    // A plain build reports the chosen folder itself and false for published.
    EXPECT_EQ(mDocument.Messages[0], qMakePair(target, false));
    EXPECT_TRUE(mDocument.Publish.Folder.isEmpty());
}

// No target means neither a question nor an error, just a quiet end.
TEST_F(WebsiteJobsTest, ACancelledTargetDialogBuildsNothing)
{
    BuildInto(QString());
    EXPECT_TRUE(mDialogs.isEmpty());
    EXPECT_TRUE(mDocument.Messages.isEmpty());
}

// Works on the real home folder. A question about replacing it would be answered with yes here, as
// mAnswer is still Action, so the refusal has to come before any question. The marker file shows
// that the folder was left alone.
TEST_F(WebsiteJobsTest, TheHomeFolderIsRefused)
{
    const QString marker = QDir::homePath() + QStringLiteral("/.pavlune-guard-test");
    QFile(marker).open(QIODevice::WriteOnly);
    BuildInto(QDir::homePath());
    EXPECT_TRUE(QFileInfo::exists(marker));
    // Removed before the next ASSERT, which would leave the test early and the file behind.
    QFile::remove(marker);
    ASSERT_EQ(mDialogs.size(), 1);
    EXPECT_TRUE(mDialogs[0].contains(QStringLiteral("cannot be built into \"") + QDir::homePath() + QLatin1Char('"')));
    EXPECT_TRUE(mDocument.Messages.isEmpty());
}

// Refused are the root, the home folder and its parent, the folder of the project file and its
// parent, the temp folder itself and an empty path. The link has a harmless name but leads to the
// home folder, so the target of a link counts and not its name. An existing folder, one not yet
// made and one inside the temp folder are accepted.
TEST_F(WebsiteJobsTest, RefusedTargets)
{
    const QString project = mFolder.filePath(QStringLiteral("work/site.pvp"));
    QDir().mkpath(mFolder.filePath(QStringLiteral("work")));
    QFile(project).open(QIODevice::WriteOnly);
    QDir().mkpath(mFolder.filePath(QStringLiteral("fresh")));
    ASSERT_TRUE(QFile::link(QDir::homePath(), mFolder.filePath(QStringLiteral("home link"))));
    const struct
    {
        QString Target;
        bool Refused;
    } cases[] = {
        {QStringLiteral("/"), true},
        {QDir::homePath(), true},
        {QFileInfo(QDir::homePath()).path(), true},
        {mFolder.filePath(QStringLiteral("home link")), true},
        {mFolder.filePath(QStringLiteral("work")), true},
        {mFolder.path(), true},
        {App::TempFolder(), true},
        {QString(), true},
        {mFolder.filePath(QStringLiteral("fresh")), false},
        {mFolder.filePath(QStringLiteral("not yet")), false},
        {App::TempFolder() + QStringLiteral("/inside"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(claBuildTarget::IsRefused(c.Target, project), c.Refused) << c.Target.toStdString();
}

// The build goes to Published/99/site below the cache folder, where 99 is the WebsiteId. It must
// exist while the window is shown and still be there after the window has closed. The info file
// given to the window lists index.htm and carries the website's name and id.
TEST_F(WebsiteJobsTest, PublishingHandsTheBuildInTheWebsitesCacheFolderToThePublishWindowAndKeepsIt)
{
    mDocument.mProject.Bag().SetValue(QStringLiteral("WebsiteId"), 99);
    mDocument.RunJob(new claHtmlPublishThread(mDocument, QStringLiteral("Publishing")));
    const PublishRecord& publish = mDocument.Publish;
    EXPECT_EQ(publish.Folder, QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                  + QStringLiteral("/Published/99/site"));
    EXPECT_EQ(publish.SiteFolder, publish.Folder);
    EXPECT_TRUE(publish.FolderExistedWhileShown);
    // Info is a pointer that stays null when the window never receives it, so the test must stop
    // here before reading through it.
    ASSERT_TRUE(publish.Info);
    EXPECT_EQ(publish.Info->WebsiteName, QStringLiteral("Site"));
    EXPECT_EQ(publish.Info->WebsiteIdentifer, 99);
    EXPECT_TRUE(publish.Info->HasKey(QStringLiteral("index.htm")));
    EXPECT_TRUE(publish.Closed);
    EXPECT_TRUE(QFileInfo::exists(publish.Folder + QStringLiteral("/index.htm")));
    ASSERT_EQ(mDocument.Messages.size(), 1);
    EXPECT_TRUE(mDocument.Messages[0].second);
}

// Publishes once successfully and then makes the build fail by switching on the news feed of the
// home page. The second run may change nothing: the kept index.htm has the same bytes, no "last"
// folder appears beside it and the temp folder holds the same directories as before.
TEST_F(WebsiteJobsTest, AFailedBuildOpensNoPublishWindowAndKeepsTheLastBuild)
{
    mDocument.mProject.Bag().SetValue(QStringLiteral("WebsiteId"), 98);
    mDocument.RunJob(new claHtmlPublishThread(mDocument, QStringLiteral("Publishing")));
    const QString site = mDocument.Publish.Folder;
    const QByteArray built = ReadBytes(site + QStringLiteral("/index.htm"));
    // Clears what the first run recorded, so an empty folder below proves that the second run
    // opened no window.
    mDocument.Publish = {};
    mDocument.Messages.clear();

    BuildErrorRecorder errors;
    mDocument.mProject.Page(1)->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
    // Taken after the first run and just before the second, so a difference can be laid to the
    // failed build.
    const QStringList before = QDir(App::TempFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    mDocument.RunJob(new claHtmlPublishThread(mDocument, QStringLiteral("Publishing")));
    EXPECT_FALSE(errors.Shown.isEmpty());
    EXPECT_TRUE(mDocument.Publish.Folder.isEmpty());
    EXPECT_EQ(QDir(App::TempFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(ReadBytes(site + QStringLiteral("/index.htm")), built);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(site).path() + QStringLiteral("/last")));
    EXPECT_TRUE(mDocument.Messages.isEmpty());
    ASSERT_EQ(mDialogs.size(), 1);
    EXPECT_TRUE(mDialogs[0].endsWith(Multilingual::GetString(QStringLiteral("PublishErrorNotStarted")))) << mDialogs[0].toStdString();
}

// The lock is held by a second claPublishFolder for the same id while the job runs. The job must
// give up before building, so no site folder appears and the one dialog gives the busy text as its
// explanation.
TEST_F(WebsiteJobsTest, AWebsiteBeingPublishedElsewhereIsNotBuiltOver)
{
    mDocument.mProject.Bag().SetValue(QStringLiteral("WebsiteId"), 97);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Published/97");
    // The folder is made first, as the lock file lies within it.
    ASSERT_TRUE(QDir().mkpath(base));
    claPublishFolder other(97);
    ASSERT_TRUE(other.Lock());
    mDocument.RunJob(new claHtmlPublishThread(mDocument, QStringLiteral("Publishing")));
    EXPECT_TRUE(mDocument.Publish.Folder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/site")));
    ASSERT_EQ(mDialogs.size(), 1);
    EXPECT_TRUE(mDialogs[0].endsWith(Multilingual::GetString(QStringLiteral("PublishErrorFolderBusy"))));
}

namespace {

// The publish folder of website id, emptied.
QString EmptyPublishFolder(int32_t id)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Published/")
                         + QString::number(id);
    QDir(base).removeRecursively();
    QDir().mkpath(base);
    return base;
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct LeftLockCase
{
    const char* name;
    QByteArray content;
};

class WebsiteJobsLeftLock : public WebsiteJobsTest, public testing::WithParamInterface<LeftLockCase>
{
};

// A lock file left by a crash or another computer, which no process of this one holds.
TEST_P(WebsiteJobsLeftLock, IsTakenOver)
{
    // The file is written and closed, so it exists but nobody holds a lock on it. Whatever its
    // content, the job has to reach the publish window without showing a dialog.
    mDocument.mProject.Bag().SetValue(QStringLiteral("WebsiteId"), 95);
    QFile lock(EmptyPublishFolder(95) + QStringLiteral("/lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(GetParam().content);
    lock.close();
    mDocument.RunJob(new claHtmlPublishThread(mDocument, QStringLiteral("Publishing")));
    EXPECT_TRUE(mDialogs.isEmpty()) << mDialogs.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mDocument.Publish.FolderExistedWhileShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, WebsiteJobsLeftLock,
                         testing::Values(LeftLockCase{"Empty", ""}, LeftLockCase{"Garbage", "\x01\xffnot a lock\n"},
                                         LeftLockCase{"OtherHost", "4242\npavlune\nanother-host.example\n"}),
                         [](const testing::TestParamInfo<LeftLockCase>& info) { return info.param.name; });

} // namespace

// A lock file that cannot be created must not be mistaken for one that is held: the dialog names
// the path of the lock file and does not end with the busy text.
TEST_F(WebsiteJobsTest, AnUnwritablePublishFolderIsReportedWithItsReason)
{
    mDocument.mProject.Bag().SetValue(QStringLiteral("WebsiteId"), 94);
    const QString base = EmptyPublishFolder(94);
    {
        // The inner block limits the guard to the job, so it has ended before the checks below.
        // Where the folder cannot be made unwritable the test is skipped, as the job would then
        // simply succeed.
        UnwritableFolder unwritable(base);
        if (!unwritable.Made)
            GTEST_SKIP() << "this file system cannot make a folder unwritable for root";
        mDocument.RunJob(new claHtmlPublishThread(mDocument, QStringLiteral("Publishing")));
    }
    EXPECT_TRUE(mDocument.Publish.Folder.isEmpty());
    ASSERT_EQ(mDialogs.size(), 1);
    EXPECT_TRUE(mDialogs[0].contains(base + QStringLiteral("/lock"))) << mDialogs[0].toStdString();
    EXPECT_FALSE(mDialogs[0].endsWith(Multilingual::GetString(QStringLiteral("PublishErrorFolderBusy"))));
}

// A republish whose kept build is that of a larger site: the build before is still being
// deleted when the job ends. Answers the website's publish folder.
QString RepublishOfALargerSite(FakeDocument& document, int32_t id)
{
    document.mProject.Bag().SetValue(QStringLiteral("WebsiteId"), id);
    const QString base = EmptyPublishFolder(id);
    // The first publish leaves the kept build, which is then padded with 2000 empty files. The
    // second publish has to replace it, and deleting that many files takes a while.
    document.RunJob(new claHtmlPublishThread(document, QStringLiteral("Publishing")));
    const QString extra = base + QStringLiteral("/site/extra");
    // EXPECT is used in this helper because ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(QDir().mkpath(extra));
    int made = 0;
    for (int k = 0; k < 2000; ++k)
        made += QFile(extra + QStringLiteral("/%1.htm").arg(k)).open(QIODevice::WriteOnly) ? 1 : 0;
    EXPECT_EQ(made, 2000);
    document.RunJob(new claHtmlPublishThread(document, QStringLiteral("Publishing")));
    EXPECT_TRUE(document.Publish.FolderExistedWhileShown);
    return base;
}

// The build before goes while the new one is in the publish window, and on once the window has
// closed; the next publish of the website in this program waits for it, so it finds the folder
// as a finished publish leaves it.
TEST_F(WebsiteJobsTest, TheNextPublishFindsTheBuildBeforeARepublishDeletedGone)
{
    const QString base = RepublishOfALargerSite(mDocument, 92);
    // Lock comes back only after the deletion has ended, so "last" can be checked right away
    // without a wait. The current build in "site" must not be touched by it.
    claPublishFolder next(92);
    ASSERT_TRUE(next.Lock());
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/last")));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/site/index.htm")));
}

// Another program finds the folder locked until the deletion has ended, and free once the
// window's events have turned after it.
TEST_F(WebsiteJobsTest, ARepublishLeavesItsFolderToOtherProgramsOnceTheBuildBeforeIsGone)
{
    const QString base = RepublishOfALargerSite(mDocument, 91);
    // A flock lock belongs to the opened file and not to the process. Opening the lock file anew
    // therefore meets the job's lock just as another program would, although both are in this
    // process.
    const int lock = ::open(QFile::encodeName(base + QStringLiteral("/lock")).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    QElapsedTimer waited;
    waited.start();
    bool locked = false;
    // The lock is tried without blocking because it is freed by events of this very thread; a
    // blocking call would wait for something that can then never happen. The loop ends as soon as
    // the lock is gained, or after 60 seconds.
    while (!(locked = ::flock(lock, LOCK_EX | LOCK_NB) == 0) && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ::close(lock);
    EXPECT_TRUE(locked);
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/last")));
}

// A plain file named 96 stands where the website's folder should go, so the folder cannot be made.
// The dialog has to name that path, and no window opens.
TEST_F(WebsiteJobsTest, APublishFolderThatCannotBeMadeIsReported)
{
    mDocument.mProject.Bag().SetValue(QStringLiteral("WebsiteId"), 96);
    const QString published = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Published");
    ASSERT_TRUE(QDir().mkpath(published));
    QFile blocking(published + QStringLiteral("/96"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    mDocument.RunJob(new claHtmlPublishThread(mDocument, QStringLiteral("Publishing")));
    EXPECT_TRUE(mDocument.Publish.Folder.isEmpty());
    ASSERT_EQ(mDialogs.size(), 1);
    EXPECT_TRUE(mDialogs[0].contains(published + QStringLiteral("/96"))) << mDialogs[0].toStdString();
}

// The window is shown and answers false. It must still be closed, but the website is not announced
// as published.
TEST_F(WebsiteJobsTest, ACancelledPublicationShowsNoMessage)
{
    mDocument.PublishSucceeds = false;
    mDocument.RunJob(new claHtmlPublishThread(mDocument, QStringLiteral("Publishing")));
    EXPECT_TRUE(mDocument.Publish.Closed);
    EXPECT_TRUE(mDocument.Messages.isEmpty());
}
