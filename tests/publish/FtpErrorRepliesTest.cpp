/*
 * Publishes a small site to a scripted FTP server in the same process and checks how the run copes
 * with refusals, lost connections, silence, floods and odd paths. The fixture writes the site to a
 * temporary folder and describes it in mInfo and mFiles; Publish hands both to an FtpClientRun and
 * returns once the run has ended. A test therefore sets the server's replies, delays or info file
 * before Publish, and afterwards compares the commands and files the server received with the
 * outcome the socket reports.
 */
#include "FtpClientRun.h"
#include "ScriptedFtpServer.h"
#include "build/BuildTestSupport.h"
#include "publish/claPavluneInfoFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A site of one page, one folder with a picture and the info file, published to the
// scripted server.
class FtpErrorRepliesTest : public testing::Test
{
protected:
    // The info file is written last because its content is mInfo's own data, which must already
    // hold all four entries and both permissions. Only img/ and the info file are given
    // permissions, and just these two appear in the SITE chmod commands expected below; the octal
    // 0777 is sent as 777.
    void SetUp() override
    {
        LoadEnglish();
        QDir().mkpath(InSite(QStringLiteral("img")));
        Write(QStringLiteral("index.htm"), "<html>home</html>");
        Write(QStringLiteral("img/a.png"), QByteArray(2500, 'p'));
        mInfo->WebsiteIdentifer = 7;
        mInfo->WebsiteName = QStringLiteral("Site");
        for (const char* path : {"index.htm", "img/", "img/a.png", "pavlune_info.txt"})
            Add(QString::fromLatin1(path));
        mInfo->GetFileInfo(QStringLiteral("img/"))->Permissions = 0777;
        mInfo->GetFileInfo(claPavluneInfoFile::FileName)->Permissions = 0700;
        Write(claPavluneInfoFile::FileName, mInfo->GetData().toUtf8());
    }

    QString InSite(const QString& path) const { return mSite.filePath(path); }

    void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(InSite(path));
        // ASSERT_TRUE leaves only this helper, not the test that called it, and needs a function
        // returning void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    void Add(const QString& path)
    {
        // mInfo describes the site while mFiles is the list to upload, in order: a folder has to
        // stand before the files in it. Some tests put a path in mFiles alone.
        mInfo->AddFile(InSite(path), path);
        mFiles.append(path);
    }

    // The run waits at most dataPeriod for a data connection and replyPeriod for a reply.
    std::unique_ptr<FtpClientRun> Publish(int dataPeriod = 2000, int replyPeriod = 2000)
    {
        auto run = std::make_unique<FtpClientRun>(mServer.Port(), QStringLiteral("anna"),
                                                  QStringLiteral("secret-of-anna"), true);
        for (const QString& path : std::as_const(mFiles)) {
            // The two lists run in parallel: the local file and its path on the server share one
            // index.
            run->Socket.FileList.Append(InSite(path));
            run->Socket.FileListPath.Append(path);
        }
        run->Socket.PavluneInfoFile = mInfo;
        run->Socket.ConnectionTimeout.DataPeriod = dataPeriod;
        run->Socket.ConnectionTimeout.ReplyPeriod = replyPeriod;
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. A run that
        // hangs fails after 10 s with its protocol printed.
        EXPECT_TRUE(run->Run(10000)) << run->Protocol.join(QLatin1Char('\n')).toStdString();
        return run;
    }

    // The commands the server received that begin with prefix.
    QStringList Received(const QString& prefix) const { return mServer.Commands.filter(QRegularExpression("^" + prefix)); }

    ScriptedFtpServer mServer;
    QTemporaryDir mSite;
    std::shared_ptr<claPavluneInfoFile> mInfo = std::make_shared<claPavluneInfoFile>();
    QStringList mFiles;
};

// The info file goes up under a temporary name and gets its permissions there; the rename comes
// after everything else, so a run that stops earlier leaves the server's previous one in place.
TEST_F(FtpErrorRepliesTest, ACompleteRunUploadsInOrderAndRenamesTheInfoFileLast)
{
    const auto run = Publish();
    EXPECT_TRUE(run->FinishedFlag);
    EXPECT_EQ(mServer.Commands.mid(mServer.Commands.indexOf(QStringLiteral("NLST")) + 1),
              QStringList({"PASV", "STOR index.htm", "MKD img/", "SITE chmod 777 img/", "PASV", "STOR img/a.png", "PASV",
                           "STOR pavlune_info.txt.upload", "SITE chmod 700 pavlune_info.txt.upload",
                           "RNFR pavlune_info.txt.upload", "RNTO pavlune_info.txt", "QUIT"}));
    EXPECT_EQ(mServer.Stored.value(QStringLiteral("img/a.png")), QByteArray(2500, 'p'));
    // The first entry, skipped by mid, is index.htm, whose 17 bytes fit in one piece. The
    // picture's 2500 bytes go out as 1024 + 1024 + 452.
    EXPECT_EQ(run->Lines(QStringLiteral("Data: send bytes")).mid(1, 3),
              QStringList({"Data: send bytes 1024", "Data: send bytes 1024", "Data: send bytes 452"}));
    // Each of the four entries counts for 100. The picture is the third, so it starts at 200: 1024
    // of 2500 bytes are 40.96 %, rounded to 241, then 2048 bytes are 81.92 %, giving 282, and the
    // whole file gives 300.
    EXPECT_EQ(run->Progress.filter(QStringLiteral("a.png")), QStringList({"241/400 a.png", "282/400 a.png", "300/400 a.png"}));
}

TEST_F(FtpErrorRepliesTest, AnEmptyFileIsUploadedWithoutProgress)
{
    Write(QStringLiteral("empty.txt"), QByteArray());
    // Placed second, between index.htm and img/, so the run also has to go on after a file that
    // sends no bytes.
    mFiles.insert(1, QStringLiteral("empty.txt"));
    const auto run = Publish();
    EXPECT_TRUE(run->FinishedFlag);
    EXPECT_TRUE(mServer.Stored.contains(QStringLiteral("empty.txt")));
    EXPECT_TRUE(mServer.Stored.value(QStringLiteral("empty.txt")).isEmpty());
    EXPECT_TRUE(run->Progress.filter(QStringLiteral("empty.txt")).isEmpty());
}

TEST_F(FtpErrorRepliesTest, ThePasswordNeverReachesTheProtocol)
{
    auto run = Publish();
    // The second way to the protocol is a command typed by hand, here in lower case, so the
    // masking may not depend on the case of PASS. Both passwords, 14 and 18 characters long, leave
    // the same eight asterisks, which hide the length too.
    run->Socket.Write(QStringLiteral("pass typed-in-the-shell\r\n"));
    EXPECT_EQ(run->Lines(QStringLiteral("-> PASS")), QStringList({"-> PASS ********", "-> PASS ********"}));
    EXPECT_FALSE(run->Protocol.join(QLatin1Char('\n')).contains(QStringLiteral("secret-of-anna")));
    // Only the record is masked: the server must still get the real password.
    EXPECT_TRUE(mServer.Commands.contains(QStringLiteral("PASS secret-of-anna")));
}

// One refusal of a single command: the reply given to verb, and the path that the run must then
// name as failed.
struct RefusalCase
{
    const char* name;
    const char* verb;
    const char* reply;
    const char* namedPath;
};

class RefusedEntryTest : public FtpErrorRepliesTest, public testing::WithParamInterface<RefusalCase>
{
};

// A refused entry does not stop the run at once. The cases naming img/a.png, which goes up after
// index.htm, need the run to carry on past the first refusal. The failure still counts at the end:
// the rename is left out and the run closes with QUIT.
TEST_P(RefusedEntryTest, EndsUnfinishedNamingThePathAndKeepsTheOldInfoFile)
{
    mServer.Replies.insert(QString::fromLatin1(GetParam().verb), QString::fromLatin1(GetParam().reply));
    const auto run = Publish();
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_TRUE(run->Socket.FailedPaths().contains(QString::fromLatin1(GetParam().namedPath)));
    EXPECT_TRUE(run->Socket.RunError().contains(QString::fromLatin1(GetParam().namedPath)))
        << run->Socket.RunError().toStdString();
    EXPECT_TRUE(Received(QStringLiteral("RNTO")).isEmpty());
    EXPECT_EQ(mServer.Commands.last(), QStringLiteral("QUIT"));
}

INSTANTIATE_TEST_SUITE_P(Replies, RefusedEntryTest,
                         testing::Values(RefusalCase{"CantOpenData425", "STOR", "425 Can't open data connection", "index.htm"},
                                         RefusalCase{"Aborted426", "STOR", "426 Connection closed; transfer aborted", "img/a.png"},
                                         RefusalCase{"LocalError451", "STOR", "451 Local error in processing", "index.htm"},
                                         RefusalCase{"NoSpace452", "STOR", "452 Insufficient storage space", "img/a.png"},
                                         RefusalCase{"BadName553", "STOR", "553 File name not allowed", "index.htm"},
                                         RefusalCase{"Refused550", "STOR", "550 Permission denied", "index.htm"},
                                         RefusalCase{"FolderRefused553", "MKD", "553 Not allowed", "img/"}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A 550 to MKD does not say whether the folder exists or could not be made, so the run tries to
// enter it. When that works the folder counts as present, the run goes back to the site's folder
// and the permissions are still set. The 553 in the cases above is a failure straight away,
// although CWD would succeed there too.
TEST_F(FtpErrorRepliesTest, AFolderThatExistsAlreadyIsNoFailure)
{
    mServer.Replies.insert(QStringLiteral("MKD"), QStringLiteral("550 File exists"));
    const auto run = Publish();
    EXPECT_TRUE(run->FinishedFlag);
    EXPECT_EQ(Received(QStringLiteral("CWD")), QStringList({"CWD /img/", "CWD /"}));
    EXPECT_TRUE(Received(QStringLiteral("SITE")).contains(QStringLiteral("SITE chmod 777 img/")));
}

// With the entry refused as well, the 550 to MKD does count as a failure. The list holds the
// folder alone, as STOR keeps its scripted success.
TEST_F(FtpErrorRepliesTest, AFolderThatCannotBeMadeIsNamed)
{
    mServer.Replies.insert(QStringLiteral("MKD"), QStringLiteral("550 Permission denied"));
    mServer.Replies.insert(QStringLiteral("CWD"), QStringLiteral("550 No such folder"));
    const auto run = Publish();
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_EQ(run->Socket.FailedPaths(), QStringList{QStringLiteral("img/")});
}

TEST_F(FtpErrorRepliesTest, ARefusedDeletionOfAFileStillThereIsNamed)
{
    // The server's info file is the site's own plus old.htm, which the site lacks, so the run sets
    // out to delete it. The local index.htm only lends AddFile an existing file to describe.
    claPavluneInfoFile remote;
    remote.SetData(mInfo->GetData());
    remote.AddFile(InSite(QStringLiteral("index.htm")), QStringLiteral("old.htm"));
    mServer.InfoFile = remote.GetData().toUtf8();
    mServer.Replies.insert(QStringLiteral("DELE"), QStringLiteral("550 Permission denied"));
    const auto run = Publish();
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_EQ(run->Socket.FailedPaths(), QStringList{QStringLiteral("old.htm")});
    // After the refused DELE the run asks for the size to learn whether the file is still there.
    // SIZE succeeds here, so the deletion has failed; in the next test it gets a 550 and the file
    // counts as gone.
    EXPECT_EQ(Received(QStringLiteral("SIZE")), QStringList{QStringLiteral("SIZE old.htm")});
}

TEST_F(FtpErrorRepliesTest, ADeletionOfAFileAlreadyGoneIsNoFailure)
{
    claPavluneInfoFile remote;
    remote.SetData(mInfo->GetData());
    remote.AddFile(InSite(QStringLiteral("index.htm")), QStringLiteral("old.htm"));
    mServer.InfoFile = remote.GetData().toUtf8();
    mServer.Replies.insert(QStringLiteral("DELE"), QStringLiteral("550 No such file"));
    mServer.Replies.insert(QStringLiteral("SIZE"), QStringLiteral("550 No such file"));
    const auto run = Publish();
    EXPECT_TRUE(run->FinishedFlag) << run->Socket.RunError().toStdString();
}

// Entries of the server's info file decide what is deleted, so each path is checked before it is
// used. Of the seven added lines six climb out with "..", start at the root, use backslashes or
// name the folder itself; these are skipped with a protocol line each and do not fail the run.
// Only gone.htm is deleted. The RMD of img/ comes from the regular entries in front of them.
TEST_F(FtpErrorRepliesTest, ATamperedInfoFileDeletesNothingOutsideTheFolder)
{
    QByteArray tampered = mInfo->GetData().toUtf8();
    for (const char* line : {"File\t../x\t2020-01-01 00:00:00\t644\r", "File\t/etc/passwd\t2020-01-01 00:00:00\t644\r",
                             "File\ta/../../y\t2020-01-01 00:00:00\t644\r", "File\ta\\..\\z\t2020-01-01 00:00:00\t644\r",
                             "Folder\t../up/\t2020-01-01 00:00:00\t755\r", "Folder\t./\t2020-01-01 00:00:00\t755\r",
                             "File\tgone.htm\t2020-01-01 00:00:00\t644\r"})
        tampered += line;
    mServer.InfoFile = tampered;
    const auto run = Publish();
    EXPECT_TRUE(run->FinishedFlag);
    EXPECT_EQ(Received(QStringLiteral("DELE")), QStringList{QStringLiteral("DELE gone.htm")});
    EXPECT_EQ(Received(QStringLiteral("RMD")), QStringList{QStringLiteral("RMD img/")});
    EXPECT_EQ(run->Lines(QStringLiteral("FTP: skipped the unsafe path")).size(), 6);
}

// The same website with the same dates: everything is kept, img/ among it, and the deletion
// pass tries to remove img/.
struct KeptFolderCase
{
    const char* name;
    // The server's replies to RMD and CWD; none for the scripted server's success.
    const char* rmd;
    const char* cwd;
    // The CWD commands expected, in order. There are none when RMD succeeds, as the folder is then
    // known to be gone.
    QStringList cwds;
    // Whether img/ is made again with what it held.
    bool made;
};

class KeptFolderTest : public FtpErrorRepliesTest, public testing::WithParamInterface<KeptFolderCase>
{
};

// With the info file equal on both sides, index.htm is not sent again, and img/a.png only when its
// folder had to be made anew. Without that second upload the site would lose the picture together
// with the folder. The info file is uploaded in every case.
TEST_P(KeptFolderTest, IsMadeAgainWithWhatItHeldWhenTheServerHasItNoMore)
{
    const KeptFolderCase& c = GetParam();
    mServer.InfoFile = mInfo->GetData().toUtf8();
    // A null reply adds nothing to Replies, so that command keeps the scripted success.
    for (const auto& [verb, reply] : {std::pair{"RMD", c.rmd}, {"CWD", c.cwd}})
        if (reply)
            mServer.Replies.insert(QLatin1String(verb), QLatin1String(reply));
    const auto run = Publish();
    EXPECT_TRUE(run->FinishedFlag) << run->Socket.RunError().toStdString();
    EXPECT_EQ(Received(QStringLiteral("RMD")), QStringList{QStringLiteral("RMD img/")});
    EXPECT_EQ(Received(QStringLiteral("CWD")), c.cwds);
    EXPECT_EQ(Received(QStringLiteral("MKD")), c.made ? QStringList{QStringLiteral("MKD img/")} : QStringList());
    const QString info = QStringLiteral("STOR ") + claFtpSocket::InfoFileUploadName;
    EXPECT_EQ(Received(QStringLiteral("STOR")), c.made ? QStringList({QStringLiteral("STOR img/a.png"), info}) : QStringList{info});
}

INSTANTIATE_TEST_SUITE_P(
    Replies, KeptFolderTest,
    testing::Values(
        // Removed: it held nothing, or the server removed what it held.
        KeptFolderCase{"Removed", nullptr, nullptr, {}, true},
        // Lost: neither removed nor there to enter.
        KeptFolderCase{"Lost", "550 No such folder", "550 No such folder", {"CWD /img/"}, true},
        // Still holding its files: a look inside, and back to the site's folder.
        KeptFolderCase{"Holding", "550 Directory not empty", nullptr, {"CWD /img/", "CWD /"}, false}),
    [](const testing::TestParamInfo<KeptFolderCase>& info) { return info.param.name; });

// Replies and data travel on separate connections and may arrive in either order. The end of the
// transfer must not be taken for the end of the data: old.htm stands only in the server's info
// file, so its deletion proves that the content was read.
TEST_F(FtpErrorRepliesTest, AnInfoFileWhoseRepliesComeBeforeItsDataConnectionIsStillRead)
{
    claPavluneInfoFile remote;
    remote.SetData(mInfo->GetData());
    remote.AddFile(InSite(QStringLiteral("index.htm")), QStringLiteral("old.htm"));
    mServer.InfoFile = remote.GetData().toUtf8();
    mServer.EarlyFirstTransferReplies = true;
    const auto run = Publish();
    EXPECT_TRUE(run->FinishedFlag) << run->Socket.RunError().toStdString();
    ASSERT_TRUE(run->Socket.RemotePavluneInfoFile);
    EXPECT_EQ(Received(QStringLiteral("DELE")), QStringList{QStringLiteral("DELE old.htm")});
}

// What floods the client: the server's info file or, when infoFile is false, the folder listing.
struct FloodCase
{
    const char* name;
    bool infoFile;
    // Pieces far under the limit, which only add up to too much.
    bool inPieces;
};

class ServerFloodTest : public FtpErrorRepliesTest, public testing::WithParamInterface<FloodCase>
{
};

TEST_P(ServerFloodTest, ADownloadBeyondTheLimitStopsTheRun)
{
    // The body is 1 MiB, four times the limit. In pieces of 16 KiB, 16 of them just reach 256 KiB,
    // so the bytes have to be summed over the whole download and not checked piece by piece.
    constexpr qint64 limit = 256 * 1024;
    (GetParam().infoFile ? mServer.InfoFile : mServer.Listing) = QByteArray(4 * limit, 'x');
    mServer.DataPiece = GetParam().inPieces ? limit / 16 : 0;
    // Built by hand because Publish returns only after the run, too late to set MaxDownloadSize.
    auto run = std::make_unique<FtpClientRun>(mServer.Port(), QStringLiteral("anna"), QStringLiteral("secret"), true);
    run->Socket.DataSocket.MaxDownloadSize = limit;
    run->Socket.PavluneInfoFile = mInfo;
    ASSERT_TRUE(run->Run(10000));
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_EQ(run->Socket.RunError(), Multilingual::GetString(QStringLiteral("PublishErrorServerTooMuch")));
    // The info file is fetched before the listing, so in either case no listing is handed on and
    // no publish begins.
    EXPECT_TRUE(run->Listings.isEmpty());
    EXPECT_TRUE(Received(QStringLiteral("STOR")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Downloads, ServerFloodTest,
                         testing::Values(FloodCase{"InfoFile", true, false}, FloodCase{"Listing", false, false},
                                         FloodCase{"InfoFileInPieces", true, true}, FloodCase{"ListingInPieces", false, true}),
                         [](const testing::TestParamInfo<FloodCase>& info) { return info.param.name; });

// The parameter tells whether the over-long greeting ends with a line break.
class OverLongReplyTest : public FtpErrorRepliesTest, public testing::WithParamInterface<bool>
{
};

TEST_P(OverLongReplyTest, SaysTheReplyWasTooLong)
{
    // Without a line break the client has to give up while the line is still growing; with one, a
    // complete line that starts with a valid code must be turned down for its length too. USER is
    // not sent in either case.
    mServer.Greeting = "230 " + QByteArray(1024 * 1024, 'y') + (GetParam() ? "\r\n" : "");
    const auto run = Publish();
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_EQ(run->Socket.RunError(), Multilingual::GetString(QStringLiteral("PublishErrorReplyTooLong")));
    EXPECT_TRUE(Received(QStringLiteral("USER")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Replies, OverLongReplyTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "WithLineEnd" : "WithoutLineEnd"; });

TEST_F(FtpErrorRepliesTest, AMultiLineReplyWithoutEndTimesOut)
{
    // The lines keep the reply open and never end it, so the reply period of 300 ms has to stop
    // the run. The bound of 5 s lies well below the 10 s after which Publish itself would give up.
    mServer.EndlessReplyTo = QStringLiteral("PASS");
    QElapsedTimer clock;
    clock.start();
    const auto run = Publish(300, 300);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_EQ(run->Socket.RunError(), Multilingual::GetString(QStringLiteral("PublishErrorTimeout")));
    EXPECT_TRUE(Received(QStringLiteral("TYPE")).isEmpty());
}

TEST_F(FtpErrorRepliesTest, AnEmptyServerInfoFileCountsAsNone)
{
    // A line break alone holds no entries, so no remote info is kept, and without it the run knows
    // of nothing to delete.
    mServer.InfoFile = "\r\n";
    const auto run = Publish();
    EXPECT_TRUE(run->FinishedFlag);
    EXPECT_FALSE(run->Socket.RemotePavluneInfoFile);
    EXPECT_TRUE(Received(QStringLiteral("DELE")).isEmpty());
}

// A reply that ends the whole run, with the key of the message expected for it. DROP is no FTP
// reply but tells the scripted server to cut the connection.
struct AbortCase
{
    const char* name;
    const char* verb;
    const char* reply;
    const char* messageKey;
};

class AbortedRunTest : public FtpErrorRepliesTest, public testing::WithParamInterface<AbortCase>
{
};

TEST_P(AbortedRunTest, EndsUnfinishedWithAClearMessage)
{
    mServer.Replies.insert(QString::fromLatin1(GetParam().verb), QString::fromLatin1(GetParam().reply));
    const auto run = Publish();
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_FALSE(run->Socket.Finished());
    // The server's reply is handed to the message text, so a text with a place for it must show
    // the server's own words.
    const QString expected = Multilingual::GetString(QString::fromLatin1(GetParam().messageKey), QString::fromLatin1(GetParam().reply));
    EXPECT_EQ(run->Socket.RunError(), expected);
}

// The same code weighs differently by command: 425 and 451 to STOR cost one file in the refusals
// above, but to NLST or RETR they end the run. A 500 to NLST is tried again until the repeats are
// used up, and a 221 nobody asked for counts as a lost connection.
INSTANTIATE_TEST_SUITE_P(Replies, AbortedRunTest,
                         testing::Values(AbortCase{"Closing421", "STOR", "421 Service closing", "PublishErrorServerReply"},
                                         AbortCase{"ListingRefused425", "NLST", "425 No data connection", "PublishErrorServerReply"},
                                         AbortCase{"ReadRefused451", "RETR", "451 Local error", "PublishErrorServerReply"},
                                         AbortCase{"Dropped", "STOR", "DROP", "PublishErrorConnectionLost"},
                                         AbortCase{"TypeRefused", "TYPE", "504 Not for this type", "PublishErrorServerReply"},
                                         AbortCase{"ListingRepeated", "NLST", "500 Unknown", "PublishErrorTooManyRepeats"},
                                         AbortCase{"LoginRefused", "PASS", "530 Login incorrect", "PublishErrorUserPasswordIncorrect"},
                                         AbortCase{"UnaskedGoodbye", "STOR", "221 Goodbye", "PublishErrorConnectionLost"}),
                         [](const testing::TestParamInfo<AbortCase>& info) { return info.param.name; });

TEST_F(FtpErrorRepliesTest, ADroppedConnectionIsReportedAsLost)
{
    mServer.Replies.insert(QStringLiteral("MKD"), QStringLiteral("DROP"));
    const auto run = Publish();
    EXPECT_EQ(run->ConnectionError, claFtpSocket::ErrorClosed);
    EXPECT_TRUE(run->Lines(QStringLiteral("-> RNTO")).isEmpty());
}

TEST_F(FtpErrorRepliesTest, ListingIsRepeatedAtMostThreeTimes)
{
    mServer.Replies.insert(QStringLiteral("NLST"), QStringLiteral("500 Unknown"));
    Publish();
    // The first attempt plus the repeats allowed; the scripted reply stays the same each time, so
    // nothing else would end the loop.
    EXPECT_EQ(Received(QStringLiteral("NLST")).size(), 1 + claFtpSocket::MaxRepeats);
}

TEST_F(FtpErrorRepliesTest, ASilentDataPortTimesOut)
{
    mServer.SilentData = true;
    const auto run = Publish(300, 300);
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_EQ(run->Socket.RunError(), Multilingual::GetString(QStringLiteral("PublishErrorTimeout")));
    // One time-out ends the run, so it must not be reported a second time while the connection
    // closes.
    EXPECT_TRUE(run->Lines(QStringLiteral("FTP: time-out")).size() == 1);
}

// A busy server may think long before it answers: pure-ftpd checking a password took more than
// the 10 s of a data connection on a loaded machine, and a re-publish gave up at the login.
TEST_F(FtpErrorRepliesTest, ASlowReplyIsAwaitedLongerThanADataConnection)
{
    // The delay of 1000 ms lies between the data period of 300 ms and the reply period of 5000 ms.
    // If the shorter period were applied to replies, the run would fail at the login or at the
    // final rename.
    mServer.Delays.insert(QStringLiteral("PASS"), 1000);
    mServer.Delays.insert(QStringLiteral("RNTO"), 1000);
    const auto run = Publish(300, 5000);
    EXPECT_TRUE(run->FinishedFlag) << run->Socket.RunError().toStdString();
    EXPECT_TRUE(run->Lines(QStringLiteral("FTP: time-out")).isEmpty());
    EXPECT_EQ(mServer.Stored.value(claFtpSocket::InfoFileUploadName), ReadBytes(InSite(claPavluneInfoFile::FileName)));
}

TEST_F(FtpErrorRepliesTest, ADataConnectionThatNeverComesUpTimesOutAtItsOwnPeriod)
{
    // Nobody listens on port 1.
    mServer.Replies.insert(QStringLiteral("PASV"), QStringLiteral("227 Entering Passive Mode (127,0,0,1,0,1)"));
    QElapsedTimer clock;
    clock.start();
    // The reply period of 60 s is longer than the whole test may take, so only the data period of
    // 300 ms can end the run within the 5 s checked below.
    const auto run = Publish(300, 60000);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(run->Socket.RunError(), Multilingual::GetString(QStringLiteral("PublishErrorTimeout")));
}

TEST_F(FtpErrorRepliesTest, ARefusedConnectionIsExplained)
{
    // Listening on port 0 lets the system pick a free port; once the probe is closed nobody
    // answers there, and the connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    FtpClientRun run(closedPort, QStringLiteral("anna"), QStringLiteral("secret-of-anna"), true);
    ASSERT_TRUE(run.Run(10000));
    EXPECT_EQ(run.Socket.RunError(), Multilingual::GetString(QStringLiteral("PublishInternetConnectionError")));
}

// A reason that reaches the run without words (here the texts lack it) still gives a message.
TEST_F(FtpErrorRepliesTest, AnErrorWithoutTextIsStillExplained)
{
    QFile bare(mSite.filePath(QStringLiteral("bare-strings.txt")));
    ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
    bare.write("LanguageCode: en\n");
    bare.close();
    // The loaded language is shared by all tests of the process. A destructor brings English back
    // even when an ASSERT leaves the test early.
    struct EnglishAgain
    {
        ~EnglishAgain() { LoadEnglish(); }
    } englishAgain;
    Multilingual::LoadLanguageFile(bare.fileName());
    // Makes sure the lookup really comes back empty; otherwise the check at the end would prove
    // nothing about the fallback.
    ASSERT_TRUE(Multilingual::GetString(QStringLiteral("PublishErrorServerReply")).isEmpty());
    mServer.Replies.insert(QStringLiteral("STOR"), QStringLiteral("421 Service closing"));
    const auto run = Publish();
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_FALSE(run->Socket.RunError().trimmed().isEmpty());
}

TEST_F(FtpErrorRepliesTest, ARefusedLoginQuitsWithTheLoginError)
{
    mServer.Replies.insert(QStringLiteral("PASS"), QStringLiteral("530 Login incorrect"));
    const auto run = Publish();
    // The refusal is signalled exactly once, and the run still says QUIT instead of just closing
    // the connection.
    EXPECT_EQ(run->FtpErrors, QList<int>{1});
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_EQ(mServer.Commands.last(), QStringLiteral("QUIT"));
    EXPECT_EQ(run->Statuses.last(), 0);
}

TEST_F(FtpErrorRepliesTest, AMultiLineGreetingIsAnsweredOnce)
{
    // A hyphen after the code means that more lines follow, and a space marks the last one.
    // Answering line by line would send USER three times.
    mServer.Greeting = "220-Welcome\r\n220-to the\r\n220 scripted server\r\n";
    Publish();
    EXPECT_EQ(Received(QStringLiteral("USER")).size(), 1);
}

TEST_F(FtpErrorRepliesTest, NamesWithLineBreaksAreNeverSent)
{
    // Put into a STOR command, this name would reach the server as two lines, the second being a
    // deletion of index.htm. The entry is therefore not sent at all and is named among the failed
    // paths.
    mFiles.append(QStringLiteral("evil\r\nDELE index.htm"));
    const auto run = Publish();
    EXPECT_FALSE(run->FinishedFlag);
    EXPECT_TRUE(Received(QStringLiteral("DELE")).isEmpty());
    EXPECT_TRUE(run->Socket.FailedPaths().contains(QStringLiteral("evil\r\nDELE index.htm")));
}

struct SafePathCase
{
    const char* path;
    bool safe;
};

class SafeRemotePathTest : public testing::TestWithParam<SafePathCase>
{
};

// A path passes only if it is relative and made of plain names. A slash at the end is allowed, as
// in img/, but an empty name in the middle is not, as in a//b, nor is "." or ".." as a whole name
// anywhere. Line breaks are turned down because they would end the FTP command.
TEST_P(SafeRemotePathTest, OnlyPlainRelativePathsAreSafe)
{
    EXPECT_EQ(claFtpSocket::IsSafeRemotePath(QString::fromLatin1(GetParam().path)), GetParam().safe);
}

// Cases are named by index because test names may hold only letters, digits and underscores, which
// these paths do not keep to.
INSTANTIATE_TEST_SUITE_P(Paths, SafeRemotePathTest,
                         testing::Values(SafePathCase{"index.htm", true}, SafePathCase{"img/", true},
                                         SafePathCase{"news/archive/a.htm", true}, SafePathCase{"", false},
                                         SafePathCase{"../x", false}, SafePathCase{"a/../b", false},
                                         SafePathCase{"./a", false}, SafePathCase{"/etc/passwd", false},
                                         SafePathCase{"a\\b", false}, SafePathCase{"a//b", false},
                                         SafePathCase{"a\rb", false}, SafePathCase{"a\nb", false},
                                         SafePathCase{"..", false}, SafePathCase{"a/./", false}),
                         [](const testing::TestParamInfo<SafePathCase>& info) { return "Case" + std::to_string(info.index); });

}
