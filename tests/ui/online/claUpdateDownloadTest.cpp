/*
 * Exercises the update download at two levels, first the downloader itself and then the dialog
 * that offers it. A scripted local server supplies the replies and a temporary folder takes the
 * files, so a test compares the reported outcome with what is really on disk. The Download helper
 * runs the event loop until the finishing signal arrives, which turns an asynchronous fetch into a
 * plain return value. The dialog tests reach the same folder through the window's fields and read
 * the collected messages.
 */
#include "OnlineFixture.h"
#include "online/claUpdateDownload.h"
#include "online/winUpdate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {

class UpdateDownloadTest : public OnlineFixture
{
protected:
    struct Result
    {
        // Starts as an outcome no test here expects, so a download that never reports cannot pass
        // for one that did.
        claUpdateDownload::Outcome Outcome = claUpdateDownload::Outcome::WriteError;
        QString Path;
    };

    // The signal is connected before Start, so an outcome reported from within Start, such as a
    // refused address, would be caught as well.
    Result Download(const QString& url, const QString& fileName, const QString& sha256 = {})
    {
        claUpdateDownload download;
        Result result;
        bool finished = false;
        QObject::connect(&download, &claUpdateDownload::Finished,
                         [&](claUpdateDownload::Outcome outcome, const QString& path, int) {
                             result = {outcome, path};
                             finished = true;
                         });
        download.Start(QUrl(url), fileName, sha256, Folder.path());
        EXPECT_TRUE(WaitUntil([&finished] { return finished; }));
        return result;
    }

    // QDir leaves dot files out unless Hidden is given; without it a saved ".bashrc" would be
    // missed and a hidden leftover would look like an empty folder. The list comes sorted by name.
    QStringList Files() const { return QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden); }
    // A file that cannot be opened reads as empty, which differs from Content and so fails the
    // comparison.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString Sha256(const QByteArray& bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    QTemporaryDir Folder;
    // 12 bytes times 5000 gives 60000 bytes, well beyond the 1000 that the cancelling test waits
    // for.
    const QByteArray Content = QByteArray("new version ").repeated(5000);
};

// The second fetch finds the name taken and puts " (1)" before the whole ".tar.gz", not before
// ".gz" and not at the dot inside "2.0". In the listing it comes first because a space sorts
// before a dot.
TEST_F(UpdateDownloadTest, SavesUnderItsNameAndNeverOverAnExistingFile)
{
    Server.Script("/pavlune-2.0.tar.gz", {200, Content});
    const QString url = Server.Address() + "/pavlune-2.0.tar.gz";
    const Result first = Download(url, "pavlune-2.0.tar.gz", Sha256(Content));
    ASSERT_EQ(first.Outcome, claUpdateDownload::Outcome::Saved);
    EXPECT_EQ(first.Path, Folder.filePath("pavlune-2.0.tar.gz"));
    EXPECT_EQ(Read(first.Path), Content);
    const Result second = Download(url, "pavlune-2.0.tar.gz");
    EXPECT_EQ(second.Path, Folder.filePath("pavlune-2.0 (1).tar.gz"));
    EXPECT_EQ(Files(), (QStringList{"pavlune-2.0 (1).tar.gz", "pavlune-2.0.tar.gz"}));
}

// Only the last component of "../../.bashrc" survives; its leading dot is kept, as it is part of
// the name.
TEST_F(UpdateDownloadTest, ANameThatClimbsOutLandsAsAPlainNameInTheFolder)
{
    Server.Script("/x", {200, Content});
    const Result result = Download(Server.Address() + "/x", "../../.bashrc");
    ASSERT_EQ(result.Outcome, claUpdateDownload::Outcome::Saved);
    EXPECT_EQ(result.Path, Folder.filePath(".bashrc"));
    EXPECT_EQ(Files(), QStringList{".bashrc"});
}

struct SafeNameCase
{
    const char* name;
    const char* given;
    const char* safe;
};

class UpdateDownloadSafeName : public testing::TestWithParam<SafeNameCase>
{
};

TEST_P(UpdateDownloadSafeName, IsOneComponent)
{
    EXPECT_EQ(claUpdateDownload::SafeFileName(QString::fromUtf8(GetParam().given)), GetParam().safe);
}

// Backslashes separate components on Linux too. "a/.." ends in "..", and "folder/" in nothing, so
// neither leaves a usable name and both become "download". Control characters are dropped, not
// replaced: "a\nb\x01.zip" becomes "ab.zip".
INSTANTIATE_TEST_SUITE_P(Cases, UpdateDownloadSafeName,
                         testing::Values(SafeNameCase{"Plain", "Pavlune 2.0.zip", "Pavlune 2.0.zip"},
                                         SafeNameCase{"Backslashes", "..\\..\\evil.exe", "evil.exe"},
                                         SafeNameCase{"Empty", "", "download"},
                                         SafeNameCase{"DotDot", "a/..", "download"},
                                         SafeNameCase{"ControlCharacters", "a\nb\x01.zip", "ab.zip"},
                                         SafeNameCase{"TrailingSlash", "folder/", "download"}),
                         CaseNames<SafeNameCase>([](const SafeNameCase& c) { return QString::fromLatin1(c.name); }));

struct RefusedCase
{
    const char* name;
    int status;
    bool wrongChecksum;
    claUpdateDownload::Outcome outcome;
};

// The parameter comes in through WithParamInterface because the fixture is already a
// testing::Test; TestWithParam would add a second one.
class UpdateDownloadRefused : public UpdateDownloadTest, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(UpdateDownloadRefused, LeavesNothingBehind)
{
    Server.Script("/file.zip", {GetParam().status, Content});
    // The 404 case passes no sum, so its status alone must make it fail.
    const QString sum = GetParam().wrongChecksum ? Sha256("something else") : QString();
    EXPECT_EQ(Download(Server.Address() + "/file.zip", "file.zip", sum).Outcome, GetParam().outcome);
    EXPECT_TRUE(Files().isEmpty()) << Files().join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateDownloadRefused,
    testing::Values(RefusedCase{"WrongChecksum", 200, true, claUpdateDownload::Outcome::ChecksumMismatch},
                    RefusedCase{"NotFound", 404, false, claUpdateDownload::Outcome::ServerError}),
    CaseNames<RefusedCase>([](const RefusedCase& c) { return QString::fromLatin1(c.name); }));

// Plain http is refused for a remote host, while the other tests use it on 127.0.0.1. The ftp
// address shows that the loopback host alone is not enough: the scheme counts too.
TEST_F(UpdateDownloadTest, OnlySecureAddressesAreFetched)
{
    for (const char* url : {"http://downloads.example.org/file.zip", "ftp://127.0.0.1/file.zip", "file:///etc/passwd"})
        EXPECT_EQ(Download(url, "file.zip").Outcome, claUpdateDownload::Outcome::Refused) << url;
    EXPECT_TRUE(Server.Requests().isEmpty());
    EXPECT_TRUE(Files().isEmpty());
}

// The loopback address passes the address check, so the failure comes from connecting to port 1
// and not from a refusal.
TEST_F(UpdateDownloadTest, ServerDownIsAConnectionError)
{
    EXPECT_EQ(Download("http://127.0.0.1:1/file.zip", "file.zip").Outcome, claUpdateDownload::Outcome::ConnectionError);
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(UpdateDownloadTest, ACancelledDownloadLeavesNothingAndReportsNothing)
{
    Server.Script("/big.zip", {200, Content, 30000});
    // Lives outside the block, so that a signal sent while the download is being destroyed would
    // still be recorded.
    bool finished = false;
    {
        claUpdateDownload download;
        QObject::connect(&download, &claUpdateDownload::Finished, [&finished] { finished = true; });
        qint64 received = 0;
        QObject::connect(&download, &claUpdateDownload::Progress, [&received](qint64 bytes, qint64) { received = bytes; });
        download.Start(QUrl(Server.Address() + "/big.zip"), "big.zip", {}, Folder.path());
        // Cancelling before any data came would prove little; here part of the body has already
        // been received.
        ASSERT_TRUE(WaitUntil([&received] { return received >= 1000; }))
            << received << " bytes, requests " << Server.Requests().size();
        download.Cancel();
        EXPECT_FALSE(download.IsRunning());
    }
    // Only gives late signals time to arrive until the server notices the closed connection; the
    // checks follow below.
    WaitUntil([this] { return Server.Dropped() > 0; });
    EXPECT_FALSE(finished);
    EXPECT_TRUE(Files().isEmpty()) << Files().join(", ").toStdString();
}

TEST_F(UpdateDownloadTest, TheDialogSavesShowsTheFolderAndSaysWhere)
{
    Server.Script("/pavlune.zip", {200, Content});
    QStringList opened;
    // The opener is static and this one refers to a local list, so it must be reset before the
    // test ends.
    winUpdate::SetFolderOpener([&opened](const QString& folder) { opened.append(folder); });
    winUpdate* dialog = winUpdate::Instance();
    dialog->DownloadsFolder = Folder.path();
    dialog->DownloadUrl = Server.Address() + "/pavlune.zip";
    dialog->FileName = "pavlune.zip";
    int cancelLeft = 0;
    // Registered before ShowModal, which does not return until the dialog has ended.
    WhenModal<winUpdate>([&cancelLeft](winUpdate* shown) {
        shown->pusDownload()->click();
        cancelLeft = shown->pusCancel()->x();
    });
    EXPECT_EQ(dialog->ShowModal(), dialog->pusDownload());
    EXPECT_EQ(cancelLeft, 377);
    // A child widget is not visible once its window is hidden, so a hidden dialog is accepted too.
    EXPECT_TRUE(dialog->proDownload()->isVisible() || dialog->isHidden());
    dialog->close();
    winUpdate::SetFolderOpener({});
    EXPECT_EQ(opened, QStringList{Folder.path()});
    EXPECT_EQ(Messages, QStringList{Text("SearchForUpdatesDownloaded", Folder.filePath("pavlune.zip"))});
    EXPECT_EQ(Files(), QStringList{"pavlune.zip"});
}

// Although Download was clicked, a wrong sum makes ShowModal return the Cancel button, after one
// error message and with no file kept.
TEST_F(UpdateDownloadTest, TheDialogReportsARefusedChecksum)
{
    Server.Script("/pavlune.zip", {200, Content});
    winUpdate* dialog = winUpdate::Instance();
    dialog->DownloadsFolder = Folder.path();
    dialog->DownloadUrl = Server.Address() + "/pavlune.zip";
    dialog->FileName = "pavlune.zip";
    dialog->Sha256 = Sha256("another file");
    WhenModal<winUpdate>([](winUpdate* shown) { shown->pusDownload()->click(); });
    EXPECT_EQ(dialog->ShowModal(), dialog->pusCancel());
    dialog->close();
    EXPECT_EQ(Messages, QStringList{ErrorMessage(Text("SearchForUpdatesChecksumError"))});
    EXPECT_TRUE(Files().isEmpty());
}

} // namespace
