/*
 * Checks what a publish run decides and tells the user, with no test connecting to a server. Most
 * tests call static functions of claPublishRun on info files that Info builds in memory: which
 * entries count as unchanged, how a run starts, and how warnings, status lines and folder rows
 * read. The SetPublishFolder tests lay out a real site in a temporary folder and compare the
 * socket's queue with what the same build records in its info file. Expected texts come from the
 * same translation table as the tested ones, so that fixture loads English first.
 */
#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "build/claSavedFolderAccess.h"
#include "publish/claFtpSocket.h"
#include "publish/claPavluneInfoFile.h"
#include "publish/claPublishRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A trailing slash on the path decides the element's second argument: "img/" gets true, "same.htm"
// gets false. All entries share the same octal 0644, so tests can differ only in paths and dates.
std::shared_ptr<claPavluneInfoFile> Info(int32_t identifier, const QString& name,
                                         const QList<std::pair<QString, QString>>& entries)
{
    auto info = std::make_shared<claPavluneInfoFile>();
    info->WebsiteIdentifer = identifier;
    info->WebsiteName = name;
    for (const auto& [path, date] : entries)
        info->SetValue(path, QVariant::fromValue(std::make_shared<claPavluneInfoFileElement>(
                                 date, path.endsWith(QLatin1Char('/')), 0644)));
    return info;
}

TEST(SyncWebsite, MarksOnlyEntriesOfTheSameSecond)
{
    // Each name is a case of its own: an equal date, a date one second newer, a file the server
    // lacks, a folder, and the info file itself.
    const auto local = Info(1, "Site", {{"same.htm", "2024-05-01 10:00:00"}, {"later.htm", "2024-05-01 10:00:01"},
                                        {"new.htm", "2024-05-01 10:00:00"}, {"img/", "2024-05-01 10:00:00"},
                                        {"pavlune_info.txt", "2024-05-01 10:00:00"}});
    // SAME.htm differs from the local name in letter case only and must still be matched.
    const auto remote = Info(1, "Site", {{"SAME.htm", "2024-05-01 10:00:00"}, {"later.htm", "2024-05-01 10:00:00"},
                                         {"img/", "2024-05-01 10:00:00"},
                                         {"pavlune_info.txt", "2024-05-01 10:00:00"}});
    claPublishRun::SyncWebsite(*local, *remote);
    // The looked-up element is dereferenced unchecked, so ask only for paths that are in the local
    // info file.
    const auto marked = [&local](const char* path) { return local->GetFileInfo(QLatin1String(path))->DoNotOverwrite; };
    EXPECT_TRUE(marked("same.htm"));
    EXPECT_FALSE(marked("later.htm"));
    EXPECT_FALSE(marked("new.htm"));
    EXPECT_TRUE(marked("img/"));
    // Both sides give the info file the same date, yet it stays unmarked: an equal date must not
    // hold it back.
    EXPECT_FALSE(marked("pavlune_info.txt"));
}

TEST(SyncWebsite, MarksAreClearedForTheNextRun)
{
    const auto local = Info(1, "Site", {{"same.htm", "2024-05-01 10:00:00"}});
    // The remote info file is a temporary that lives until this statement ends. The marks stay
    // behind in the local file's own elements.
    claPublishRun::SyncWebsite(*local, *Info(1, "Site", {{"same.htm", "2024-05-01 10:00:00"}}));
    // Proves there is a mark to clear, otherwise the last check would pass without ClearMarks
    // doing anything.
    ASSERT_TRUE(local->GetFileInfo("same.htm")->DoNotOverwrite);
    claPublishRun::ClearMarks(*local);
    EXPECT_FALSE(local->GetFileInfo("same.htm")->DoNotOverwrite);
}

// One socket is taken through three states: no remote info file gives Upload, a remote identifier
// equal to the local 5 gives Update, and a different website, here 6, gives Overwrite.
TEST(PublishRunStart, FollowsTheServersInfoFile)
{
    claFtpSocket socket;
    socket.PavluneInfoFile = Info(5, "Mine", {});
    EXPECT_EQ(claPublishRun::StartOf(socket), claPublishRun::Start::Upload);
    socket.RemotePavluneInfoFile = Info(5, "Mine", {});
    EXPECT_EQ(claPublishRun::StartOf(socket), claPublishRun::Start::Update);
    socket.RemotePavluneInfoFile = Info(6, "Theirs", {});
    EXPECT_EQ(claPublishRun::StartOf(socket), claPublishRun::Start::Overwrite);
}

class PublishRunTexts : public testing::Test
{
protected:
    // GetString gives an empty string for a missing key, so with an empty table many expected and
    // actual texts would agree without proving anything.
    void SetUp() override { LoadEnglish(); }
};

TEST_F(PublishRunTexts, RefusedNamesTellWhichFolderTheirAccessFileLeavesOpen)
{
    EXPECT_EQ(claPublishRun::RefusedText({}), "");
    // The access file's warning comes first although its name is last in the list, and it also
    // names the folder, the path without ".htaccess". The other dotted names share one warning,
    // joined by a comma and a blank, after an empty line.
    EXPECT_EQ(claPublishRun::RefusedText({".well-known/", ".well-known/x.txt", "support/saved/.htaccess"}),
              Multilingual::GetString("PublishWarningAccessFileRefused", "support/saved/.htaccess", "support/saved/")
                  + "\n\n" + Multilingual::GetString("PublishWarningDotNamesRefused", ".well-known/, .well-known/x.txt"));
    // With one kind of refused name there is no second warning and no trailing empty line.
    EXPECT_EQ(claPublishRun::RefusedText({"support/saved/.htaccess"}),
              Multilingual::GetString("PublishWarningAccessFileRefused", "support/saved/.htaccess", "support/saved/"));
}

TEST_F(PublishRunTexts, StatusLinesByState)
{
    const auto text = [](const char* key, const QString& placeholder = QString()) {
        return Multilingual::GetString(QLatin1String(key), placeholder);
    };
    EXPECT_EQ(claPublishRun::StatusText(0, "", false), text("PublishStatusNotConnected"));
    EXPECT_EQ(claPublishRun::StatusText(1, "", false), text("PublishStatusConnecting"));
    // The last argument, true for an update, picks between two texts in state 2; the other states
    // are tried with false only.
    EXPECT_EQ(claPublishRun::StatusText(2, "/web/", false), text("PublishStatusConnectedPublish", "/web/"));
    EXPECT_EQ(claPublishRun::StatusText(2, "/web/", true), text("PublishStatusConnectedUpdate", "/web/"));
    EXPECT_EQ(claPublishRun::StatusText(3, "", false), text("PublishStatusClearingUp"));
    EXPECT_EQ(claPublishRun::StatusText(4, "a.png", false), text("PublishStatusUploading", "a.png"));
    EXPECT_EQ(claPublishRun::StatusText(5, "", false), text("PublishStatusFinishing"));
    // A state without a text gives a null string, which is stricter than empty: an empty but
    // non-null string would fail here.
    EXPECT_TRUE(claPublishRun::StatusText(6, "", false).isNull());
    EXPECT_EQ(claFtpSocket::ConnectionErrorText(claFtpSocket::ErrorNotResolved), text("PublishErrorServerNotFound"));
    EXPECT_EQ(claFtpSocket::ConnectionErrorText(claFtpSocket::ErrorClosed), text("PublishErrorConnectionLost"));
    // A code other than the two above, such as 200, gets the general connection text.
    EXPECT_EQ(claFtpSocket::ConnectionErrorText(200), text("PublishInternetConnectionError"));
}

using Row = claPublishRun::FolderRow;

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.Text.toStdString() << " (" << row.Kind.toStdString() << ")";
}

TEST(FolderRows, AtTheRootNoBackRowAndDottedNamesHidden)
{
    EXPECT_EQ(claPublishRun::FolderHeading("", "ftp.example.org"), "ftp.example.org");
    // The listing is split at carriage returns. The empty line is dropped, and so is a name with a
    // dot anywhere in it, which removes index.htm as well as .hidden. No remote info file means no
    // website row.
    EXPECT_EQ(claPublishRun::FolderRows("web\rindex.htm\r\r.hidden\rcgi-bin", "/", nullptr),
              QList<Row>({{"web", "File"}, {"cgi-bin", "File"}}));
}

TEST(FolderRows, BelowTheRootTheBackRowComesFirstAndTheWebsiteLast)
{
    EXPECT_EQ(claPublishRun::FolderHeading("web", "ftp.example.org"), "web");
    // The remote info file records img/ and news/, so those folders belong to the website and are
    // replaced by the single row "My Site". The folder old is not recorded and keeps its own row.
    const auto remote = Info(1, "My Site", {{"img/", "2024-05-01 10:00:00"}, {"news/", "2024-05-01 10:00:00"}});
    EXPECT_EQ(claPublishRun::FolderRows("img\rold\rnews\rpavlune_info.txt", "/web/", remote.get()),
              QList<Row>({{"...", "Back"}, {"old", "File"}, {"My Site", "Website"}}));
}

TEST(FolderName, IsTheLastFolderOfThePath)
{
    EXPECT_EQ(claFtpSocket::FolderName("/web/docs/"), "docs");
    EXPECT_EQ(claFtpSocket::FolderName("/web/"), "web");
    // The root has no last folder, and the empty name is what makes FolderHeading fall back to the
    // server's name.
    EXPECT_EQ(claFtpSocket::FolderName("/"), "");
    // Line ends become the single carriage returns that FolderRows splits at. The last one stays,
    // which is harmless because FolderRows skips empty lines.
    EXPECT_EQ(claFtpSocket::ListingText("a\r\nb\r\n"), "a\rb\r");
}

struct SchemeCase
{
    const char* typed;
    const char* server;
};

class ServerScheme : public testing::TestWithParam<SchemeCase>
{
};

TEST_P(ServerScheme, LosesOnlyALeadingFtpScheme)
{
    EXPECT_EQ(claPublishRun::WithoutScheme(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().server));
}

// The scheme is matched in any letter case and may leave nothing behind, but it must stand at the
// start and have both slashes. Tests are named by index, Case0 to Case4, because gtest does not
// allow the punctuation of these texts in a test name.
INSTANTIATE_TEST_SUITE_P(Texts, ServerScheme,
                         testing::Values(SchemeCase{"ftp://ftp.example.org", "ftp.example.org"},
                                         SchemeCase{"FtP://Host", "Host"}, SchemeCase{"ftp://", ""},
                                         SchemeCase{"host/ftp://x", "host/ftp://x"}, SchemeCase{"ftp:/host", "ftp:/host"}),
                         [](const testing::TestParamInfo<SchemeCase>& info) { return "Case" + std::to_string(info.index); });

// Empty files of these names in site, with the folders they lie in.
void MakeFiles(const QString& site, const QStringList& names)
{
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it. Each file is
    // closed at the end of its turn, so it exists on disk before the site is scanned.
    for (const QString& name : names) {
        QDir().mkpath(QFileInfo(site + "/" + name).path());
        QFile file(site + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
}

// The paths the build's info file records of site, in its order.
QStringList RecordedPaths(claCreateWebsite& website, const QString& site)
{
    claPavluneInfoFile info;
    website.FillPavluneInfoFile(site, info);
    QStringList listed;
    // The info file's keys are counted from 0, unlike the socket's FileList, which is counted from
    // 1.
    for (int i = 0; i < info.Count(); ++i)
        listed.append(info.Key(i).toString());
    return listed;
}

// Of the hidden entries only the saved folder's access file goes up, which keeps the server
// scripts' data off the web; the info file lists exactly what is sent.
TEST(SetPublishFolder, ListsVisibleEntriesAndTheSavedFoldersAccessFileEachFolderBeforeItsContents)
{
    PreferencesGuard preferences;
    QTemporaryDir folder;
    const QString site = folder.filePath("site");
    QDir().mkpath(site + "/img/small");
    claCreateWebsite website(nullptr, site, false);
    // Install puts the access file into the saved folder; MakeFiles below does not create it, yet
    // it is expected in the queue.
    const QString saved = claSavedFolderAccess::Install(website);
    // The dotted names are decoys: access files in other folders, a hidden file beside the real
    // access file, and a folder named .saved instead of saved. None of them may be sent.
    MakeFiles(site, {"index.htm", "img/a.png", "img/small/b.png", ".htaccess", "img/.htaccess", "support/saved/.hidden",
                     "support/.saved/.htaccess"});
    // The link leads to the folder that holds the site, so following it would come back to the
    // site and this link again.
    ASSERT_TRUE(QFile::link(folder.path(), site + "/outside"));
    claFtpSocket socket;
    claPublishRun::SetPublishFolder(socket, site, website, site);
    // A folder has to exist on the server before a file can go into it, so img/ precedes
    // img/a.png.
    const QStringList sent{"img/", "img/a.png", "img/small/", "img/small/b.png", "index.htm", "support/",
                           "support/saved/", "support/saved/.htaccess"};
    EXPECT_EQ(socket.FileListPath.Items(), sent);
    // FileList holds the local source of the entry at the same position in FileListPath; position
    // 2 is img/a.png.
    EXPECT_EQ(socket.FileList(2), site + "/img/a.png");
    EXPECT_EQ(socket.FileList(8), saved + "/.htaccess");
    EXPECT_EQ(RecordedPaths(website, site), sent);
}

// The info file leaves a dot-named folder out, but the server needs it before the files it holds.
TEST(SetPublishFolder, ADotNamedFolderComesBeforeTheFilesItHoldsAndOnlyWhenItHoldsOne)
{
    PreferencesGuard preferences;
    QTemporaryDir folder;
    const QString site = folder.filePath("site");
    claCreateWebsite website(nullptr, site, false);
    // .empty holds nothing but a hidden file, which is not sent, so the folder must not be sent
    // either.
    MakeFiles(site, {".well-known/x.txt", ".well-known/.deep/y.txt", ".empty/.hidden", "index.htm"});
    claFtpSocket socket;
    claPublishRun::SetPublishFolder(socket, site, website, site);
    EXPECT_EQ(socket.FileListPath.Items(), QStringList({".well-known/", ".well-known/.deep/", ".well-known/.deep/y.txt",
                                                        ".well-known/x.txt", "index.htm"}));
    // A folder's local path has no trailing slash, while its entry in FileListPath has one.
    EXPECT_EQ(socket.FileList(1), site + "/.well-known");
    // Five entries are sent but three recorded: both dotted folders are missing here, their files
    // are not.
    EXPECT_EQ(RecordedPaths(website, site), QStringList({".well-known/.deep/y.txt", ".well-known/x.txt", "index.htm"}));
}

}
