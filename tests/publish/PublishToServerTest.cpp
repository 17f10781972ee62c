/*
 * Runs publishes of a built sample site against a live FTP server and checks both the commands
 * sent and the files that end up below the server's root. Each test starts with a site folder
 * exported in SetUp; it may alter that folder, then starts a run whose local info file is made
 * afresh from what the folder holds. The server keeps its files from one run to the next within a
 * test, so a second run is measured against what the first one left. Changes to the site folder
 * must therefore come before NewRun or Publish, since the info file is written there.
 */
#include "FtpClientRun.h"
#include "SampleOnServerTest.h"
#include "build/claCreateWebsite.h"
#include "build/claSavedFolderAccess.h"
#include "build/claWebsiteExport.h"
#include "publish/claPavluneInfoFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The sample project built into a site folder, published to pure-ftpd on the loopback.
class PublishToServerTest : public SampleOnServerTest
{
protected:
    using SampleOnServerTest::SampleOnServerTest;

    // Builds the site but publishes nothing, so each test decides what the server holds before its
    // first run.
    void SetUp() override
    {
        SampleOnServerTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function; without this check the
        // export would go on with a sample or server that was not set up.
        if (HasFatalFailure())
            return;
        mWebsite = claWebsiteExport::Export(mSample->Project, Site(), false, QStringLiteral("Sample"));
        ASSERT_TRUE(mWebsite) << mErrors.Shown.toStdString();
    }

    QString Site() const { return mFolder.filePath(QStringLiteral("site")); }
    QString InSite(const QString& path) const { return Site() + QLatin1Char('/') + path; }

    // The local info file as the build makes it, from what the site folder holds now.
    std::shared_ptr<claPavluneInfoFile> LocalInfo()
    {
        // A fresh object on each call, so files added, changed or removed since the last run show
        // up as differences from the info file on the server.
        auto info = std::make_shared<claPavluneInfoFile>();
        mWebsite->FillPavluneInfoFile(Site(), *info);
        // The identity is copied from the build's own info file, so all runs of a test publish as
        // the same site.
        info->WebsiteIdentifer = mWebsite->PavluneInfoFile->WebsiteIdentifer;
        info->WebsiteName = mWebsite->PavluneInfoFile->WebsiteName;
        // The info file lists itself. The entry and its mode must be in place before GetData
        // below, or the text written to disk would lack them.
        info->AddFile(InSite(claPavluneInfoFile::FileName), claPavluneInfoFile::FileName);
        info->GetFileInfo(claPavluneInfoFile::FileName)->Permissions = 0700;
        QFile file(InSite(claPavluneInfoFile::FileName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(info->GetData().toUtf8());
        return info;
    }

    // Prepares a run without starting it, so a test can still set a protocol hook or a start
    // folder. The local info file is written here, so later changes to the site folder are not in
    // it.
    std::unique_ptr<FtpClientRun> NewRun(bool passive = true)
    {
        auto run = std::make_unique<FtpClientRun>(mServer.Port, mServer.User, mServer.Password, passive);
        claPublishRun::SetPublishFolder(run->Socket, Site(), *mWebsite, Site());
        run->Socket.PavluneInfoFile = LocalInfo();
        return run;
    }

    // Publishes to the end and returns the run, whose protocol and socket the tests read
    // afterwards. The checks are EXPECTs, so the run is returned even when it failed.
    std::unique_ptr<FtpClientRun> Publish(bool passive = true)
    {
        auto run = NewRun(passive);
        EXPECT_TRUE(run->Run()) << run->Protocol.join(QLatin1Char('\n')).toStdString();
        // A run that failed unseen would leave the next one a server without an info file.
        EXPECT_TRUE(run->FinishedFlag) << run->Socket.RunError().toStdString();
        return run;
    }

    // A file of the site changed in content and date, as a new build would leave it.
    void Change(const QString& path, const QByteArray& bytes)
    {
        QFile file(InSite(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Written out first: bytes still buffered would date the file anew when it closes, maybe
        // in the very second of the build, and the change would pass for none.
        ASSERT_TRUE(file.flush());
        // A minute ahead is clearly another date even when times are kept in whole seconds: a page
        // built at 12:00:00 and changed at once is dated about 12:01:00.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }

    // Every entry of the local info file is on the server, files with the same bytes.
    void ExpectServerHoldsTheSite(const claPavluneInfoFile& info)
    {
        // The info file is an entry of its own list, so its bytes are compared too. Folders are
        // only checked for existence.
        for (int i = 0; i < info.Count(); ++i) {
            const QString path = info.Key(i).toString();
            const QFileInfo remote(mServer.InRoot(path));
            ASSERT_TRUE(remote.exists()) << path.toStdString();
            if (!info.GetFileInfo(path)->Folder)
                EXPECT_EQ(ReadBytes(remote.filePath()), ReadBytes(InSite(path))) << path.toStdString();
        }
        // The info file is uploaded under this other name and then renamed; a file still bearing
        // it would mean that the rename did not happen.
        EXPECT_FALSE(QFileInfo::exists(mServer.InRoot(claFtpSocket::InfoFileUploadName)));
    }

    // A page of the site folder other than the start page.
    QString AnotherPage() const
    {
        // Sorted by name, so the choice does not depend on the order in which the file system
        // lists the pages. A page already removed from the folder is no longer found.
        QStringList pages = QDir(Site()).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
        pages.removeAll(QStringLiteral("index.htm"));
        return pages.value(0);
    }

    // The permission bits of a file or folder, without its type: a plain file with st_mode 0100644
    // gives 0644. A path that cannot be read gives -1, which equals no recorded mode.
    static int ModeOf(const QString& path)
    {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
    }

    // Set by SetUp and used by every run of the test. It is not built again when a test changes
    // the site folder; only the info file is.
    std::shared_ptr<claCreateWebsite> mWebsite;
};

// The parameter is the data connection's mode: true for passive, false for active.
class FirstPublishTest : public PublishToServerTest, public testing::WithParamInterface<bool>
{
};

TEST_P(FirstPublishTest, UploadsEveryFileWithTheRecordedModes)
{
    const auto run = Publish(GetParam());
    EXPECT_TRUE(run->FinishedFlag) << run->Socket.RunError().toStdString();
    const claPavluneInfoFile& info = *run->Socket.PavluneInfoFile;
    ExpectServerHoldsTheSite(info);
    // Folders are in the list as well, so their modes are compared along with those of the files.
    for (int i = 0; i < info.Count(); ++i) {
        const QString path = info.Key(i).toString();
        EXPECT_EQ(ModeOf(mServer.InRoot(path)), info.GetFileInfo(path)->Permissions) << path.toStdString();
    }
    EXPECT_EQ(ModeOf(mServer.InRoot(claPavluneInfoFile::FileName)), 0700);
    EXPECT_EQ(run->Statuses.first(), 1);
    EXPECT_EQ(run->Statuses.last(), 0);
    // Comparing the whole list shows that there was exactly one rename in the run, the one that
    // puts the info file in place.
    EXPECT_EQ(run->Lines(QStringLiteral("-> RNTO")), QStringList{QStringLiteral("-> RNTO pavlune_info.txt")});
}

// The names replace the default index, so a failure reads Passive or Active.
INSTANTIATE_TEST_SUITE_P(DataConnections, FirstPublishTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Passive" : "Active"; });

TEST_F(PublishToServerTest, ActiveModeListensOnAnotherPortWhenItsOwnIsTaken)
{
    // Held here for the whole run: another test program may hold it now, but only for a moment.
    QTcpServer taken;
    QElapsedTimer clock;
    clock.start();
    // Tries again every 50 ms for up to 30 seconds. When the time runs out the port is not ours,
    // and the ASSERT below ends the test.
    while (!taken.listen(QHostAddress::LocalHost, claFtpDataSocket::ActivePort) && clock.elapsed() < 30000)
        QThread::msleep(50);
    ASSERT_TRUE(taken.isListening());
    const auto run = Publish(false);
    EXPECT_TRUE(run->FinishedFlag) << run->Socket.RunError().toStdString();
    const QStringList ports = run->Lines(QStringLiteral("-> PORT"));
    ASSERT_FALSE(ports.isEmpty());
    // PORT ends with the high and the low byte of the port: 48,57 stands for 48 * 256 + 57 =
    // 12345.
    EXPECT_FALSE(ports.first().endsWith(QStringLiteral(",48,57")));
}

TEST_F(PublishToServerTest, AnUnchangedRepublishUploadsOnlyTheInfoFile)
{
    // Only fills the server; the checks are about the second run.
    Publish();
    const auto again = Publish();
    EXPECT_TRUE(again->FinishedFlag);
    EXPECT_EQ(again->Lines(QStringLiteral("-> STOR")),
              QStringList{QStringLiteral("-> STOR ") + claFtpSocket::InfoFileUploadName});
    EXPECT_TRUE(again->Lines(QStringLiteral("-> DELE")).isEmpty());
    EXPECT_TRUE(again->Lines(QStringLiteral("-> MKD")).isEmpty());
    ExpectServerHoldsTheSite(*again->Socket.PavluneInfoFile);
}

TEST_F(PublishToServerTest, AChangedPageUploadsOnlyThatFile)
{
    Publish();
    Change(QStringLiteral("index.htm"), "<html>changed</html>");
    const auto again = Publish();
    EXPECT_TRUE(again->FinishedFlag);
    // The order counts: the info file goes last, so a run cut off before it leaves the old one,
    // and the next run still sees the page as changed.
    EXPECT_EQ(again->Lines(QStringLiteral("-> STOR")),
              QStringList({QStringLiteral("-> STOR index.htm"), QStringLiteral("-> STOR ") + claFtpSocket::InfoFileUploadName}));
    EXPECT_EQ(ReadBytes(mServer.InRoot(QStringLiteral("index.htm"))), QByteArray("<html>changed</html>"));
    EXPECT_EQ(ReadBytes(mServer.InRoot(claPavluneInfoFile::FileName)), ReadBytes(InSite(claPavluneInfoFile::FileName)));
}

TEST_F(PublishToServerTest, ARemovedPageIsDeleted)
{
    Publish();
    // The name is taken before the file is removed, because AnotherPage reads the folder as it is.
    const QString removed = AnotherPage();
    ASSERT_TRUE(QFile::remove(InSite(removed)));
    const auto again = Publish();
    EXPECT_TRUE(again->FinishedFlag);
    // The page is missing from the new local info file but still listed in the one on the server,
    // and that difference leads to the deletion.
    EXPECT_TRUE(again->Lines(QStringLiteral("-> DELE")).contains(QStringLiteral("-> DELE ") + removed));
    EXPECT_FALSE(QFileInfo::exists(mServer.InRoot(removed)));
    ExpectServerHoldsTheSite(*again->Socket.PavluneInfoFile);
}

TEST_F(PublishToServerTest, ARunKilledInTheMiddleIsCompletedByTheNextRun)
{
    Publish();
    // Kept to show later that the broken run did not replace the server's info file.
    const QByteArray publishedInfo = ReadBytes(mServer.InRoot(claPavluneInfoFile::FileName));
    // Leaves one upload and one deletion to do, so the next run has both kinds of work to
    // complete.
    Change(QStringLiteral("index.htm"), "<html>new</html>");
    ASSERT_TRUE(QFile::remove(InSite(AnotherPage())));

    auto killed = NewRun();
    // The disconnect waits for the event loop, so the socket is not closed from inside its own
    // protocol callback. Capturing by reference is enough because the run outlives the loop that
    // fires the timer.
    killed->OnProtocol = [&killed](const QString& line) {
        if (line.startsWith(QStringLiteral("-> STOR")))
            QTimer::singleShot(0, [&killed] {
                killed->Socket.Disconnect();
                // Tells the waiting Run that it is over, since a run cut off like this does not
                // finish by itself.
                killed->Ended = true;
            });
    };
    // Only the end of the run is asserted, not FinishedFlag: Run also returns true for a run that
    // ended without finishing.
    ASSERT_TRUE(killed->Run());
    // The old info file still describes the state before the change, so the next run finds all the
    // differences again.
    EXPECT_EQ(ReadBytes(mServer.InRoot(claPavluneInfoFile::FileName)), publishedInfo);

    const auto again = Publish();
    EXPECT_TRUE(again->FinishedFlag) << again->Socket.RunError().toStdString();
    ExpectServerHoldsTheSite(*again->Socket.PavluneInfoFile);
    EXPECT_EQ(ReadBytes(mServer.InRoot(claPavluneInfoFile::FileName)), ReadBytes(InSite(claPavluneInfoFile::FileName)));
}

// One start folder and the folder the publish must end up in. Both paths begin and end with a
// slash, as the test joins the expected one directly between the server's root and a file name.
struct StartFolderCase
{
    const char* name;
    const char* startFolder;
    const char* expectedFolder;
};

class StartFolderTest : public PublishToServerTest, public testing::WithParamInterface<StartFolderCase>
{
};

TEST_P(StartFolderTest, PublishesIntoTheStartFolderWhenTheServerHasIt)
{
    // Made in every case, so the Missing and Root cases also show that a folder is not chosen
    // merely because it exists.
    ASSERT_TRUE(QDir().mkpath(mServer.InRoot(QStringLiteral("web"))));
    // The test made the folder under its own account; it is handed over so that the FTP user may
    // write in it.
    ASSERT_EQ(::chown(QFile::encodeName(mServer.InRoot(QStringLiteral("web"))).constData(), PureFtpServer::kNobody,
                      PureFtpServer::kNobody),
              0);
    auto run = NewRun();
    run->Socket.WorkingDirectoryPath = QString::fromUtf8(GetParam().startFolder);
    ASSERT_TRUE(run->Run());
    EXPECT_TRUE(run->FinishedFlag);
    const QString folder = QString::fromUtf8(GetParam().expectedFolder);
    // The socket's path is replaced when the folder is missing: "/nowhere/" becomes "/", and the
    // info file then lies directly in the root.
    EXPECT_EQ(run->Socket.WorkingDirectoryPath, folder);
    EXPECT_TRUE(QFileInfo::exists(mServer.Root() + folder + claPavluneInfoFile::FileName));
}

INSTANTIATE_TEST_SUITE_P(Folders, StartFolderTest,
                         testing::Values(StartFolderCase{"Existing", "/web/", "/web/"},
                                         StartFolderCase{"Missing", "/nowhere/", "/"},
                                         StartFolderCase{"Root", "/", "/"}),
                         [](const testing::TestParamInfo<StartFolderCase>& info) { return info.param.name; });

// The sample with what hosts may keep their users from writing: the saved folder's access file,
// and a visible file in a dot-named folder that the server does not have yet.
class DotNamesTest : public PublishToServerTest
{
protected:
    using PublishToServerTest::PublishToServerTest;

    void SetUp() override
    {
        PublishToServerTest::SetUp();
        if (HasFatalFailure())
            return;
        // The access file and the dot-named one are added after the export and before any run is
        // prepared, so LocalInfo lists them like built files.
        claSavedFolderAccess::Install(*mWebsite);
        ASSERT_TRUE(QDir().mkpath(InSite(QStringLiteral(".well-known"))));
        QFile file(InSite(kWellKnown));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("proof");
    }

    QStringList Stored(const FtpClientRun& run) const { return run.Lines(QStringLiteral("-> STOR")); }

    const QString kWellKnown = QStringLiteral(".well-known/x.txt");
    const QString kAccessFile = QStringLiteral("support/saved/.htaccess");
    const QString kInfoUpload = QStringLiteral("-> STOR ") + claFtpSocket::InfoFileUploadName;
};

// A server started with -x refuses to write any name beginning with ".".
class DotNamesRefusedTest : public DotNamesTest
{
protected:
    // The option goes through the inherited constructors to the fixture that starts the server.
    DotNamesRefusedTest() : DotNamesTest({QStringLiteral("-x")}) {}
};

TEST_F(DotNamesRefusedTest, ThePublishFinishesWithAnInfoFileWithoutThemAndTheNextSendsOnlyThemAgain)
{
    const auto run = Publish();
    // In the order the run reports them, since lists are compared item by item. A folder's entry
    // ends with a slash; the folder and the file in it are refused separately.
    const QStringList refused{QStringLiteral(".well-known/"), kWellKnown, kAccessFile};
    EXPECT_EQ(run->Socket.RefusedPaths(), refused);
    EXPECT_TRUE(run->Socket.FailedPaths().isEmpty());
    const QByteArray built = ReadBytes(InSite(claPavluneInfoFile::FileName));
    // The server's info file leaves out what was refused, so it does not claim files the server
    // lacks, and the next run tries them again.
    EXPECT_EQ(ReadBytes(mServer.InRoot(claPavluneInfoFile::FileName)), claPavluneInfoFile::WithoutEntries(built, refused));
    const claPavluneInfoFile& info = *run->Socket.PavluneInfoFile;
    // The local list keeps the refused entries; only the copy sent to the server is shortened.
    ASSERT_TRUE(info.HasKey(kWellKnown) && info.HasKey(kAccessFile));
    for (int i = 0; i < info.Count(); ++i) {
        const QString path = info.Key(i).toString();
        EXPECT_EQ(QFileInfo::exists(mServer.InRoot(path)), !refused.contains(path)) << path.toStdString();
    }

    const auto again = Publish();
    // The refused files are tried again and the rest of the site is not sent. The info file still
    // closes the run.
    EXPECT_EQ(Stored(*again), QStringList({QStringLiteral("-> STOR ") + kWellKnown,
                                           QStringLiteral("-> STOR ") + kAccessFile, kInfoUpload}));
    EXPECT_TRUE(again->Lines(QStringLiteral("-> DELE")).isEmpty());
    EXPECT_EQ(again->Socket.RefusedPaths(), refused);
}

// A server that took a dot-name before, from this site, now refuses to delete it: the publish
// still ends, and the server keeps the file it had.
TEST_F(DotNamesRefusedTest, ARefusedDeletionOfADotNameStillLetsThePublishEnd)
{
    // Prepared first, because the earlier info file below needs this site's identifier to count as
    // its own.
    auto run = NewRun();
    claPavluneInfoFile earlier;
    earlier.WebsiteIdentifer = run->Socket.PavluneInfoFile->WebsiteIdentifer;
    // The date of 2001 differs from that of the local file, so the dot-named file counts as
    // changed and its old copy is to be deleted.
    for (const QString& path : {kWellKnown, claPavluneInfoFile::FileName})
        earlier.AddFileInfo(path, std::make_shared<claPavluneInfoFileElement>(QStringLiteral("2001-02-03 04:05:06"), false, 0644));
    ASSERT_TRUE(QDir().mkpath(mServer.InRoot(QStringLiteral(".well-known"))));
    // Written straight into the server's root, past the FTP server, which would refuse the
    // dot-name.
    for (const auto& [path, bytes] : {std::pair{kWellKnown, QByteArray("old proof")},
                                      std::pair{claPavluneInfoFile::FileName, earlier.GetData().toUtf8()}}) {
        QFile file(mServer.InRoot(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ASSERT_TRUE(run->Run());
    EXPECT_TRUE(run->FinishedFlag) << run->Socket.RunError().toStdString();
    EXPECT_TRUE(run->Lines(QStringLiteral("-> DELE")).contains(QStringLiteral("-> DELE ") + kWellKnown));
    EXPECT_TRUE(run->Socket.RefusedPaths().contains(kWellKnown));
    EXPECT_EQ(ReadBytes(mServer.InRoot(kWellKnown)), QByteArray("old proof"));
    // The refused paths come from the run itself, so this holds for whatever else it was refused
    // besides the file checked above.
    EXPECT_EQ(ReadBytes(mServer.InRoot(claPavluneInfoFile::FileName)),
              claPavluneInfoFile::WithoutEntries(ReadBytes(InSite(claPavluneInfoFile::FileName)), run->Socket.RefusedPaths()));
}

// The same files on a server started without -x, which accepts names beginning with a dot.
class DotNamedFolderTest : public DotNamesTest
{
};

TEST_F(DotNamedFolderTest, IsMadeOnTheServerBeforeItsFilesAndOnlyWhileOneIsSent)
{
    const auto run = Publish();
    const QStringList made = run->Lines(QStringLiteral("-> MKD"));
    // The position in the whole protocol, not among the MKD lines alone, so it can be compared
    // with that of the upload. A missing line gives -1 and ends the test at the ASSERT.
    const qsizetype folderMade = run->Protocol.indexOf(QStringLiteral("-> MKD .well-known/"));
    ASSERT_GE(folderMade, 0) << made.join(QLatin1Char(' ')).toStdString();
    // A missing upload also fails here, as its -1 is below any position found.
    EXPECT_GT(run->Protocol.indexOf(QStringLiteral("-> STOR ") + kWellKnown), folderMade);
    EXPECT_TRUE(run->Socket.RefusedPaths().isEmpty());
    EXPECT_EQ(ReadBytes(mServer.InRoot(kWellKnown)), QByteArray("proof"));
    ExpectServerHoldsTheSite(*run->Socket.PavluneInfoFile);

    const auto again = Publish();
    EXPECT_EQ(Stored(*again), QStringList{kInfoUpload});
    // The folder is on the server and none of its files is sent, so it is not made again.
    EXPECT_TRUE(again->Lines(QStringLiteral("-> MKD")).isEmpty());

    // The folder exists by now; only the changed file and the info file may be sent.
    Change(kWellKnown, "new proof");
    const auto changed = Publish();
    EXPECT_EQ(Stored(*changed), QStringList({QStringLiteral("-> STOR ") + kWellKnown, kInfoUpload}));
    EXPECT_EQ(ReadBytes(mServer.InRoot(kWellKnown)), QByteArray("new proof"));
}

}
