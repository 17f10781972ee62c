#include "PublishJobDocument.h"
#include "SampleOnServerTest.h"
#include "build/claPublishFolder.h"
#include "items/counter/claItemCounter.h"
#include "items/form/claItemForm.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "publish/claPavluneInfoFile.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "support/UnwritableFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace {

// An item that counts how often builds write it.
class CountedItem : public claPageItem
{
public:
    static inline std::atomic<int> Exports = 0;

protected:
    void Event_Construct() override { Type = QStringLiteral("Shape"); }
    PageItemPtr Event_Duplicate(claProject* project, claMedia*, claMedia*) override
    {
        return New<CountedItem>(project, Bag().Duplicate());
    }
    void Event_Export(claHtmlFile&, claCreateWebsite&, int32_t, int32_t, int32_t, int32_t) override { ++Exports; }
};

const QString kInfoUpload = QStringLiteral("-> STOR ") + claFtpSocket::InfoFileUploadName;

// The sample project published through the program's publish job to pure-ftpd on the loopback.
class PublishJobTest : public SampleOnServerTest
{
protected:
    using SampleOnServerTest::SampleOnServerTest;

    // Publishes the project as it is now, by a document window of its own.
    const FtpClientRun& Publish(claProject& project)
    {
        mDocument = std::make_unique<PublishJobDocument>(project, mServer.Port, mServer.User, mServer.Password);
        EXPECT_TRUE(mDocument->Publish());
        EXPECT_TRUE(mDocument->LastRun) << mErrors.Shown.toStdString();
        if (!mDocument->LastRun)
            throw std::runtime_error("no publish window");
        const FtpClientRun& run = *mDocument->LastRun;
        EXPECT_TRUE(run.FinishedFlag) << run.Protocol.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(mDocument->PublishedMessages, 1);
        return run;
    }
    const FtpClientRun& Publish() { return Publish(mSample->Project); }

    // The server's files below its root, by path, with their bytes.
    QMap<QString, QByteArray> ServerFiles() const
    {
        QMap<QString, QByteArray> files;
        const QDir root(mServer.Root());
        QDirIterator it(mServer.Root(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(root.relativeFilePath(path), ReadBytes(path));
        }
        return files;
    }

    QString StyleSheetOnServer() const
    {
        const QStringList sheets = ServerFiles().keys().filter(QRegularExpression(QStringLiteral("^support/global_style_\\d{5}\\.css$")));
        EXPECT_EQ(sheets.size(), 1) << sheets.join(QLatin1Char(' ')).toStdString();
        return sheets.value(0);
    }

    std::unique_ptr<PublishJobDocument> mDocument;
};

TEST_F(PublishJobTest, AnUnchangedProjectIsPublishedAgainByItsInfoFileAloneAlsoAfterARestart)
{
    const FtpClientRun& first = Publish();
    EXPECT_GT(first.Lines(QStringLiteral("-> STOR")).size(), 5);
    const QMap<QString, QByteArray> published = ServerFiles();

    const FtpClientRun& again = Publish();
    EXPECT_EQ(again.Lines(QStringLiteral("-> STOR")), QStringList{kInfoUpload});
    EXPECT_TRUE(again.Lines(QStringLiteral("-> DELE")).isEmpty());
    EXPECT_TRUE(again.Lines(QStringLiteral("-> MKD")).isEmpty());

    // A new program: the same project read anew, nothing kept in memory.
    SampleProject reopened(mPaper);
    const FtpClientRun& afterRestart = Publish(reopened.Project);
    EXPECT_EQ(afterRestart.Lines(QStringLiteral("-> STOR")), QStringList{kInfoUpload});

    QMap<QString, QByteArray> now = ServerFiles();
    EXPECT_FALSE(now.take(claPavluneInfoFile::FileName).isEmpty());
    QMap<QString, QByteArray> before = published;
    before.remove(claPavluneInfoFile::FileName);
    EXPECT_EQ(now, before);
}

// The server scripts of forms and counters hold a salt: drawn anew, it changed their bytes at every
// build, and a re-publish of a large unchanged site deleted and sent every form's script again.
TEST_F(PublishJobTest, TheScriptsOfAnUnchangedProjectAreNotPublishedAgain)
{
    claProject& project = mSample->Project;
    auto form = claPageItem::New<claItemForm>(&project, std::make_shared<claDynamicVariables>());
    form->Bag().SetValue(claItemForm::EmailKey, QStringLiteral("site@example.org"));
    project.Page(1)->Area(2)->Item.Append(form);
    project.Page(1)->Area(2)->Item.Append(claPageItem::New<claItemCounter>(&project, std::make_shared<claDynamicVariables>()));
    const FtpClientRun& first = Publish();
    EXPECT_TRUE(first.Lines(QStringLiteral("-> STOR support/counter.php")).size() == 1);
    EXPECT_EQ(first.Lines(QStringLiteral("-> STOR support/form_")).size(), 1);

    const FtpClientRun& again = Publish();
    EXPECT_EQ(again.Lines(QStringLiteral("-> STOR")), QStringList{kInfoUpload});
    EXPECT_TRUE(again.Lines(QStringLiteral("-> DELE")).isEmpty());
}

// The saved folder's access file keeps the counter's data off the web: it is on the server after
// the first publish, after an unchanged one, and after the server lost the saved folder.
TEST_F(PublishJobTest, TheSavedFoldersAccessFileReachesTheServerAndStaysThere)
{
    claProject& project = mSample->Project;
    project.Page(1)->Area(2)->Item.Append(claPageItem::New<claItemCounter>(&project, std::make_shared<claDynamicVariables>()));
    const QString access = QStringLiteral("support/saved/.htaccess");
    const QString built = claPublishFolder(project.Bag().IntegerValue(claProject::WebsiteIdKey)).SiteFolder();
    const auto expectOnServer = [&](const char* when) {
        SCOPED_TRACE(when);
        const QByteArray rules = ReadBytes(built + QLatin1Char('/') + access);
        EXPECT_TRUE(rules.contains("Require all denied"));
        EXPECT_EQ(ReadBytes(mServer.InRoot(access)), rules);
        EXPECT_EQ(QFileInfo(mServer.InRoot(QStringLiteral("support/saved"))).permissions() & QFileDevice::WriteOther,
                  QFileDevice::WriteOther);
    };
    const FtpClientRun& first = Publish();
    EXPECT_EQ(first.Lines(QStringLiteral("-> STOR ") + access).size(), 1);
    expectOnServer("first publish");

    const FtpClientRun& again = Publish();
    EXPECT_EQ(again.Lines(QStringLiteral("-> STOR")), QStringList{kInfoUpload});
    expectOnServer("unchanged publish");

    ASSERT_TRUE(QDir(mServer.InRoot(QStringLiteral("support/saved"))).removeRecursively());
    Publish();
    expectOnServer("publish after the server lost the saved folder");
}

// A host that refuses to write names beginning with "." (pure-ftpd -x) refuses the access file of
// a site with a counter: the publish still ends, with its info file, and the next one does not
// send the whole site again, only the refused file.
class RefusingServerPublishJobTest : public PublishJobTest
{
protected:
    RefusingServerPublishJobTest() : PublishJobTest({QStringLiteral("-x")}) {}
};

TEST_F(RefusingServerPublishJobTest, ARefusedAccessFileStillLetsThePublishEnd)
{
    claProject& project = mSample->Project;
    project.Page(1)->Area(2)->Item.Append(claPageItem::New<claItemCounter>(&project, std::make_shared<claDynamicVariables>()));
    const QString access = QStringLiteral("support/saved/.htaccess");
    const FtpClientRun& first = Publish();
    EXPECT_EQ(first.Socket.RefusedPaths(), QStringList{access});
    EXPECT_TRUE(QFileInfo::exists(mServer.InRoot(claPavluneInfoFile::FileName)));
    EXPECT_TRUE(QFileInfo::exists(mServer.InRoot(QStringLiteral("support/counter.php"))));

    const FtpClientRun& again = Publish();
    EXPECT_EQ(again.Lines(QStringLiteral("-> STOR")), QStringList({QStringLiteral("-> STOR ") + access, kInfoUpload}));
    EXPECT_EQ(again.Socket.RefusedPaths(), QStringList{access});
}

TEST_F(PublishJobTest, AChangedTextItemUploadsOnlyItsPage)
{
    Publish();
    const QString sheet = StyleSheetOnServer();
    mSample->Project.Page(1)->Area(2)->Item(2)->Bag().SetValue(QStringLiteral("Text"), QStringLiteral("Welcome back"));
    const FtpClientRun& again = Publish();
    EXPECT_EQ(again.Lines(QStringLiteral("-> STOR")), QStringList({QStringLiteral("-> STOR index.htm"), kInfoUpload}));
    EXPECT_TRUE(ReadBytes(mServer.InRoot(QStringLiteral("index.htm"))).contains("Welcome back"));
    EXPECT_EQ(StyleSheetOnServer(), sheet);
}

TEST_F(PublishJobTest, AChangedStyleSheetGetsANewNameAndEveryPageLinksIt)
{
    mSample->Project.Page(1)->Area(2)->Item.Append(
        claPageItem::New<CountedItem>(&mSample->Project, std::make_shared<claDynamicVariables>()));
    Publish();
    const QString sheet = StyleSheetOnServer();
    mSample->Project.Page(1)->Area(2)->Bag().SetValue(QStringLiteral("Width"), 480);
    CountedItem::Exports = 0;
    const FtpClientRun& again = Publish();
    // Built once, not once more under the new name.
    EXPECT_EQ(CountedItem::Exports, 1);
    const QString renamed = StyleSheetOnServer();
    EXPECT_NE(renamed, sheet);
    EXPECT_TRUE(again.Lines(QStringLiteral("-> DELE")).contains(QStringLiteral("-> DELE ") + sheet));
    EXPECT_TRUE(again.Lines(QStringLiteral("-> STOR")).contains(QStringLiteral("-> STOR ") + renamed));
    const QByteArray link = QFileInfo(renamed).fileName().toUtf8();
    EXPECT_TRUE(ReadBytes(mServer.InRoot(QStringLiteral("index.htm"))).contains(link));
    EXPECT_TRUE(ReadBytes(mServer.InRoot(QStringLiteral("about.htm"))).contains(link));
}

// A cache folder that has become read-only but still holds its lock file.
TEST_F(PublishJobTest, AReadOnlyCacheFolderStillSendsOnlyWhatChangedAndSaysOnceWhy)
{
    Publish();
    const QString sheet = StyleSheetOnServer();
    const QString site = claPublishFolder(mSample->Project.Bag().IntegerValue(claProject::WebsiteIdKey)).SiteFolder();
    const QString base = QFileInfo(site).path();
    ASSERT_TRUE(QFileInfo::exists(base + QStringLiteral("/lock")));
    const QByteArray kept = ReadBytes(site + QStringLiteral("/index.htm"));
    mSample->Project.Page(1)->Area(2)->Item(2)->Bag().SetValue(QStringLiteral("Text"), QStringLiteral("Welcome back"));
    {
        UnwritableFolder readOnly(base);
        if (!readOnly.Made)
            GTEST_SKIP() << "this file system cannot make a folder unwritable for root";
        const FtpClientRun& again = Publish();
        EXPECT_EQ(again.Lines(QStringLiteral("-> STOR")), QStringList({QStringLiteral("-> STOR index.htm"), kInfoUpload}));
        const QString reason = QString::fromLocal8Bit(std::strerror(::geteuid() == 0 ? EPERM : EACCES));
        EXPECT_EQ(mDocument->Notes, QStringList{Multilingual::GetString(QStringLiteral("PublishNoteCacheNotKept"), base, reason)});
    }
    EXPECT_TRUE(ReadBytes(mServer.InRoot(QStringLiteral("index.htm"))).contains("Welcome back"));
    EXPECT_EQ(StyleSheetOnServer(), sheet);
    // The cache keeps the copy the server had, and the build made outside it is gone.
    EXPECT_EQ(ReadBytes(site + QStringLiteral("/index.htm")), kept);
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/last")));
    EXPECT_TRUE(QDir(App::TempFolder()).entryList({QStringLiteral("publish_temp_*")}, QDir::AllEntries).isEmpty());
}

TEST_F(PublishJobTest, ADeletedPageIsDeletedOnTheServer)
{
    Publish();
    ASSERT_TRUE(QFileInfo::exists(mServer.InRoot(QStringLiteral("about.htm"))));
    mSample->Project.Page.RemoveAt(2);
    const FtpClientRun& again = Publish();
    EXPECT_TRUE(again.Lines(QStringLiteral("-> DELE")).contains(QStringLiteral("-> DELE about.htm")));
    EXPECT_FALSE(QFileInfo::exists(mServer.InRoot(QStringLiteral("about.htm"))));
}

}
