/*
 * Tests the search for updates at two levels. The cases built on SearchForUpdatesTest run a whole
 * check against the fixture's local server and look at what reaches the user: messages, the update
 * window or lines in the protocol. The UpdateReplyRead cases hand a status and a body straight to
 * claUpdateReply::Read, without network or windows. In the first group the reply must be scripted
 * before Check, and a case that expects the window must queue its answer before Check as well,
 * because the check does not finish while the window waits.
 */
#include "OnlineFixture.h"
#include "support/CaseNames.h"
#include "online/claSearchForUpdates.h"
#include "online/claUpdateReply.h"
#include "online/winUpdate.h"
#include "services/App.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTextEdit>
#include <gtest/gtest-spi.h>

namespace {

class SearchForUpdatesTest : public OnlineFixture
{
protected:
    // Runs one check to its end.
    void Check(bool showDialog)
    {
        auto* check = new claSearchForUpdates(showDialog);
        bool done = false;
        QObject::connect(check, &claSearchForUpdates::Done, [&done] { done = true; });
        // WaitUntil runs the event loop that both the request and the local server depend on, for
        // 10 seconds at most. A failed assertion here ends only Check; the calling test goes on.
        ASSERT_TRUE(WaitUntil([&done] { return done; }));
    }
};

TEST_F(SearchForUpdatesTest, AsksWithTheExactQuery)
{
    Server.Script("/services/update.php", {200, "false"});
    Check(false);
    ASSERT_EQ(Server.Requests().size(), 1);
    EXPECT_EQ(Server.Requests()[0].Method, "GET");
    // The comparison covers the whole target, so the order of the parameters counts. The language
    // is en because the fixture loads the English texts.
    EXPECT_EQ(Server.Requests()[0].Target,
              "/services/update.php?name=Pavlune&version=" + App::LongVersion().toUtf8() + "&language=en&system=linux");
}

struct ReplyCase
{
    const char* name;
    int status;
    QByteArray body;
    // The message a check from the menu shows; one from the start-up shows none.
    const char* key;
};

// The parameters come through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class SearchForUpdatesReplies : public SearchForUpdatesTest, public testing::WithParamInterface<ReplyCase>
{
};

TEST_P(SearchForUpdatesReplies, MenuCheckReportsStartupCheckStaysSilent)
{
    Server.Script("/services/update.php", {GetParam().status, GetParam().body});
    // false stands for the check at start-up and true for the one from the menu. The scripted
    // reply serves both, and since Messages is still empty after the first, the final list must
    // hold just the message of the second.
    Check(false);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join("\n").toStdString();
    Check(true);
    const QString text = Text(GetParam().key);
    // Having no new version is plain news and shows the bare text; the other outcomes are wrapped
    // in the program's error message.
    const QString expected = QString::fromLatin1(GetParam().key) == "SearchForUpdatesNoNewVersion" ? text
                                                                                                 : ErrorMessage(text);
    EXPECT_EQ(Messages, QStringList{expected});
}

// The status outweighs the body: "false" with status 404 is a server error, though with 200 it
// means no new version. An ftp address is refused even when it points to the local machine.
INSTANTIATE_TEST_SUITE_P(Cases, SearchForUpdatesReplies,
                         testing::Values(ReplyCase{"NoNewVersion", 200, "false", "SearchForUpdatesNoNewVersion"},
                                         ReplyCase{"NoNewVersionInCapitals", 200, "FaLSE", "SearchForUpdatesNoNewVersion"},
                                         ReplyCase{"FalseWithLineEnd", 200, "false\r\n", "SearchForUpdatesNoNewVersion"},
                                         ReplyCase{"FalseInCapitalsWithLineEnd", 200, "FALSE\r\n", "SearchForUpdatesNoNewVersion"},
                                         ReplyCase{"EmptyBody", 200, "", "SearchForUpdatesNoNewVersion"},
                                         ReplyCase{"TheRunningVersion", 200, "Pavlune 1.0.0\n\nhttps://a.example/p\np.tar.gz",
                                                   "SearchForUpdatesNoNewVersion"},
                                         ReplyCase{"ServiceError", 200, "error", "SearchForUpdatesServerError"},
                                         ReplyCase{"ABetaTitle", 200, "Pavlune 2.0 Beta\n\nhttps://a.example/p\np.tar.gz",
                                                   "SearchForUpdatesUnreadable"},
                                         ReplyCase{"PlainHttpElsewhere", 200, "Pavlune 2.0\n\nhttp://downloads.example.org/p\np.tar.gz",
                                                   "SearchForUpdatesAddressRefused"},
                                         ReplyCase{"FtpAddress", 200, "Pavlune 2.0\n\nftp://127.0.0.1/p\np.tar.gz",
                                                   "SearchForUpdatesAddressRefused"},
                                         ReplyCase{"NotFound", 404, "false", "SearchForUpdatesServerError"},
                                         ReplyCase{"ServerFault", 500, "", "SearchForUpdatesServerError"}),
                         CaseNames<ReplyCase>([](const ReplyCase& c) { return QString::fromLatin1(c.name); }));

struct ProtocolCase
{
    const char* name;
    QByteArray body;
    const char* line;
};

class SearchForUpdatesProtocol : public SearchForUpdatesTest, public testing::WithParamInterface<ProtocolCase>
{
};

// A start-up check shows no message for these answers but leaves the reason as the last line of
// the protocol. The windows are closed at the end because the fixture's TearDown adds a failure
// for each one still visible.
TEST_P(SearchForUpdatesProtocol, AnAnswerThatIsNoNewVersionSaysWhyInTheProtocol)
{
    Server.Script("/services/update.php", {200, GetParam().body});
    App::Preferences().DebugMode = true;
    Check(false);
    App::Preferences().DebugMode = false;
    EXPECT_TRUE(Messages.isEmpty());
    // An assertion is needed here, since last() on an empty list is not allowed.
    ASSERT_FALSE(App::ProtocolLines().isEmpty());
    EXPECT_EQ(App::ProtocolLines().last(), GetParam().line);
    // The line opened the protocol window.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchForUpdatesProtocol,
    testing::Values(ProtocolCase{"Malformed", "false\n", "The update answer was taken as no new version: it names no version."},
                    ProtocolCase{"RefusedAddress", "Pavlune 2.0\n\nhttp://downloads.example.org/p.tar.gz\np.tar.gz",
                                 "The update answer was refused: it names a download address the download refuses: "
                                 "http://downloads.example.org/p.tar.gz."}),
    CaseNames<ProtocolCase>([](const ProtocolCase& c) { return QString::fromLatin1(c.name); }));

// A case whose program waits in a window nobody answers fails and goes on.
void ShowTheUpdateWindowUnanswered()
{
    winUpdate* dialog = winUpdate::Instance();
    dialog->Open();
    // Blocks until the fixture's watch hides the window, which ends the modal loop; nobody presses
    // a button.
    dialog->ShowModal();
    dialog->close();
}

TEST_F(SearchForUpdatesTest, AWindowLeftWaitingFailsTheCasePromptly)
{
    QElapsedTimer clock;
    clock.start();
    // The macro wants exactly one failure containing this text. The watch looks every 100 ms and
    // acts once the same window has waited more than 5000 ms; hiding it stops further failures.
    // The 30 seconds allowed below leave ample room for a slow machine.
    EXPECT_NONFATAL_FAILURE(ShowTheUpdateWindowUnanswered(), "was left waiting for an answer");
    EXPECT_LT(clock.elapsed(), 30000);
}

TEST_F(SearchForUpdatesTest, ServerDownIsAConnectionErrorOnlyFromTheMenu)
{
    // Replaces the address the fixture has set, with a port where no service is expected to
    // listen. TearDown puts back the value from before the test.
    qputenv("PAVLUNE_SERVICE_URL", "http://127.0.0.1:1");
    Check(false);
    EXPECT_TRUE(Messages.isEmpty());
    Check(true);
    ASSERT_EQ(Messages.size(), 1);
    // The placeholder takes the details of the network error, which vary. Filling in "X" and
    // cutting there leaves the fixed beginning of the message to compare.
    EXPECT_TRUE(Messages[0].startsWith(ErrorMessage(Text("SearchForUpdatesConnectionError", "X")).section("X", 0, 0)))
        << Messages[0].toStdString();
}

TEST_F(SearchForUpdatesTest, NewVersionFillsTheDialogAndCancelKeepsTheUntickedBox)
{
    Server.Script("/services/update.php",
                  {200, "Pavlune 2.0\r\n\r\nhttps://downloads.example.org/pavlune-2.0.tar.gz\r\npavlune-2.0.tar.gz\r\nignored"});
    App::Preferences().SearchForUpdates = true;
    QString title;
    QString message;
    bool checkedAtOpen = false;
    // The values are copied out while the window is open, as the checks run after Cancel has ended
    // it. The window appears even though Check(false) is the silent kind: only messages are held
    // back.
    WhenModal<winUpdate>([&](winUpdate* dialog) {
        title = dialog->windowTitle();
        message = dialog->txtMessage()->toPlainText();
        checkedAtOpen = dialog->cheCheckAtStartup()->isChecked();
        dialog->cheCheckAtStartup()->setChecked(false);
        dialog->pusCancel()->click();
    });
    Check(false);
    EXPECT_EQ(title, "Pavlune 2.0");
    EXPECT_EQ(message, "Pavlune 2.0\n" + Text("SearchForUpdates") + "\n" + Text("SearchForUpdatesFilename", "pavlune-2.0.tar.gz")
                           + "\n");
    EXPECT_TRUE(checkedAtOpen);
    // Cancel declines the update but still saves the unticked box.
    EXPECT_FALSE(App::Preferences().SearchForUpdates);
    EXPECT_TRUE(Messages.isEmpty());
    // The fixture restores only the sound setting, so this preference is set back by hand for the
    // cases that follow.
    App::Preferences().SearchForUpdates = true;
}

struct ParseCase
{
    const char* name;
    int status;
    QByteArray body;
    claUpdateReply::Kind kind;
    const char* title;
    const char* url;
    const char* file;
    const char* sha256;
};

const QByteArray kSum = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
constexpr auto kNew = claUpdateReply::Kind::NewVersion;
constexpr auto kNone = claUpdateReply::Kind::NoNewVersion;
constexpr auto kUnreadable = claUpdateReply::Kind::Unreadable;
constexpr auto kRefused = claUpdateReply::Kind::AddressRefused;

class UpdateReplyRead : public testing::TestWithParam<ParseCase>
{
};

TEST_P(UpdateReplyRead, ReadsTheWholeBody)
{
    // The running version is passed in as 1.0.0, so these cases do not depend on the version of
    // the program being built.
    const claUpdateReply reply = claUpdateReply::Read(GetParam().status, GetParam().body, QStringLiteral("1.0.0"));
    EXPECT_EQ(reply.ReplyKind, GetParam().kind);
    EXPECT_EQ(reply.Title, GetParam().title);
    EXPECT_EQ(reply.DownloadUrl, GetParam().url);
    EXPECT_EQ(reply.FileName, GetParam().file);
    EXPECT_EQ(reply.Sha256, GetParam().sha256);
    // None of these answers is "false": unless it is a new version or an error, each says why.
    EXPECT_EQ(reply.Problem.isEmpty(), reply.ReplyKind == kNew || reply.ReplyKind == claUpdateReply::Kind::ServerError)
        << reply.Problem.toStdString();
}


INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateReplyRead,
    testing::Values(
        ParseCase{"FalseWithLineEndIsNoNewVersion", 200, "false\n", kNone, "false", "", "", ""},
        ParseCase{"EmptyBodyIsNoNewVersion", 200, "", kNone, "", "", "", ""},
        ParseCase{"ThreeLinesCannotBeRead", 200, "Pavlune 2.0\rs\rhttps://a/b", kUnreadable, "Pavlune 2.0", "https://a/b", "", ""},
        ParseCase{"LinesAreTrimmed", 200, " Pavlune 2.0 \n s \n https://a/b \r\n f.zip \n", kNew, "Pavlune 2.0",
                  "https://a/b", "f.zip", ""},
        ParseCase{"FifthLineChecksum", 200, "Pavlune 1.0.1\ns\nhttps://a/b\nf.zip\nsha256:" + kSum.toUpper(), kNew,
                  "Pavlune 1.0.1", "https://a/b", "f.zip", kSum.constData()},
        ParseCase{"OtherFifthLineIsNoChecksum", 200, "Pavlune 2\ns\nhttps://a/b\nf.zip\nmore", kNew, "Pavlune 2",
                  "https://a/b", "f.zip", ""},
        ParseCase{"TheRunningVersionIsNoNewVersion", 200, "Pavlune 1.0.0\ns\nhttps://a/b\nf.zip", kNone, "Pavlune 1.0.0",
                  "https://a/b", "f.zip", ""},
        ParseCase{"AnOlderVersionIsNoNewVersion", 200, "Pavlune 0.9\ns\nhttps://a/b\nf.zip", kNone, "Pavlune 0.9",
                  "https://a/b", "f.zip", ""},
        ParseCase{"ATitleWithoutVersionCannotBeRead", 200, "T\ns\nhttps://a/b\nf.zip", kUnreadable, "T", "https://a/b",
                  "f.zip", ""},
        ParseCase{"ABetaTitleCannotBeRead", 200, "Pavlune 2.0 Beta\ns\nhttps://a/b\nf.zip", kUnreadable,
                  "Pavlune 2.0 Beta", "https://a/b", "f.zip", ""},
        ParseCase{"NoDownloadAddressCannotBeRead", 200, "Pavlune 2.0\ns\nf.zip\nf.zip", kUnreadable, "Pavlune 2.0",
                  "f.zip", "f.zip", ""},
        ParseCase{"PlainHttpElsewhereIsRefused", 200, "Pavlune 2.0\ns\nhttp://a.example/b\nf.zip", kRefused,
                  "Pavlune 2.0", "http://a.example/b", "f.zip", ""},
        ParseCase{"AFileAddressIsRefused", 200, "Pavlune 2.0\ns\nfile:///etc/passwd\nf.zip", kRefused, "Pavlune 2.0",
                  "file:///etc/passwd", "f.zip", ""},
        ParseCase{"ErrorInCapitals", 200, "ERROR", claUpdateReply::Kind::ServerError, "", "", "", ""},
        ParseCase{"StatusOtherThan200", 302, "T\ns\nu\nf", claUpdateReply::Kind::ServerError, "", "", "", ""}),
    CaseNames<ParseCase>([](const ParseCase& c) { return QString::fromLatin1(c.name); }));

} // namespace
