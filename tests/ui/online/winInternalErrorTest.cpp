/*
 * Follows an error report from its bytes to the window that sends it. The first tests compare the
 * multipart body with exact expected bytes, including the choice of a boundary that no part
 * contains. The window tests then open the dialog modally, act on it from a job and check the
 * request at a scripted local server, the stored preferences and the messages shown. The last test
 * starts one step earlier, with an exception thrown in a job that has to bring up the window
 * through the application's reporter.
 */
#include "OnlineFixture.h"
#include "online/claFeedbackSocket.h"
#include "online/winInternalError.h"
#include "services/App.h"
#include "services/claPerformThread.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// The boundary BuildBody takes first; the expected bodies below hold as long as no part contains
// it.
const QByteArray B = "---------------------------168072824752491622650073";

// Begins with the line end of the boundary before it and ends with the next boundary, still
// without a line end. Parts can therefore be chained after "--" + B, and a final "--" closes the
// body.
QByteArray TextPart(const QByteArray& name, const QByteArray& text)
{
    return "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + text + "\r\n--" + B;
}

TEST(FeedbackBody, IsMultipartByteForByte)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("my \"best\" site.pvp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after "PV". The ten bytes show that file content passes through unchanged.
    file.write(QByteArray("PV\0\r\nbytes", 10));
    file.close();
    QByteArray boundary;
    // The third value marks a part whose text is a path to read. The file "gone.pvp" does not
    // exist, and its part is left out entirely instead of being sent empty.
    const QByteArray body = claFeedbackSocket::BuildBody({{"message", "It broke.\nTwice."},
                                                          {"mail", "me@example.org"},
                                                          {"file", path, true},
                                                          {"missing", folder.filePath("gone.pvp"), true}},
                                                         boundary);
    EXPECT_EQ(boundary, B);
    EXPECT_EQ(body, "--" + B + TextPart("message", "It broke.\nTwice.") + TextPart("mail", "me@example.org")
                        + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"my %22best%22 site.pvp\"\r\n"
                          "Content-Type: application/octet-stream\r\n\r\n"
                        + QByteArray("PV\0\r\nbytes", 10) + "\r\n--" + B + "--");
    // Without parts the opening boundary is also the closing one, with no line end between.
    EXPECT_EQ(claFeedbackSocket::BuildBody({}, boundary), "--" + B + "--");
    // Only the quote and the line ends are escaped, as they would break the header line; the space
    // stays and the umlaut goes out as its two UTF-8 bytes.
    EXPECT_EQ(claFeedbackSocket::QuotedFileName("a\"b\rc\nd ä"), "a%22b%0Dc%0Ad \xc3\xa4");
}

// A part that holds the boundary line would end early; another boundary is taken.
TEST(FeedbackBody, NoPartHoldsTheBoundary)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("site.pvp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Holds both B and B + "-1", so the search has to go on to B + "-2". A check of the text parts
    // alone would miss the second.
    const QByteArray content = "a\r\n--" + B + "\r\nb --" + B + "-1--\r\n";
    file.write(content);
    file.close();
    QByteArray boundary;
    const QByteArray body = claFeedbackSocket::BuildBody({{"message", "see " + B}, {"file", path, true}}, boundary);
    EXPECT_EQ(boundary, B + "-2");
    // Written out in full because TextPart is tied to B, which is not the boundary here.
    EXPECT_EQ(body, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"message\"\r\n\r\nsee " + B + "\r\n--"
                        + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"site.pvp\"\r\n"
                                     "Content-Type: application/octet-stream\r\n\r\n"
                        + content + "\r\n--" + boundary + "--");
    EXPECT_EQ(claFeedbackSocket::ContentType(boundary), "multipart/form-data; boundary=" + boundary);
}

class InternalErrorTest : public OnlineFixture
{
protected:
    // Sets both remembered values for each test, since clicking OK writes them back to the
    // preferences.
    void SetUp() override
    {
        OnlineFixture::SetUp();
        App::Preferences().InternalErrorMail = "me@example.org";
        App::Preferences().InternalErrorSendProject = false;
    }

    // Opens a fresh window, lets job act on it while it runs modally, then closes it.
    void Run(const std::function<void(winInternalError*)>& job)
    {
        // The job has to be in place before ShowModal, which blocks until the window ends.
        WhenModal<winInternalError>(job);
        winInternalError* window = winInternalError::Instance();
        window->Error = "std::out_of_range";
        window->ShowModal();
        window->close();
        // Handles what closing the window has queued before the test goes on to its checks.
        QApplication::processEvents();
    }
};

// Uses Open instead of ShowModal, so the window can be inspected directly without a job.
TEST_F(InternalErrorTest, ShowsItsTextsAndTheRememberedAddress)
{
    winInternalError* window = winInternalError::Instance();
    window->Open();
    EXPECT_EQ(window->windowTitle(), Text("InternalErrorTitle"));
    EXPECT_EQ(window->Layout().Control<QLabel>("StaticText1")->text(), Text("InternalErrorMessage"));
    EXPECT_EQ(window->groFeedback()->title(), Text("InternalErrorFeedback"));
    EXPECT_EQ(window->Layout().Control<QLabel>("StaticText3")->text(), Text("InternalErrorFeedbackMessage"));
    EXPECT_EQ(window->Layout().Control<QLabel>("StaticText4")->text(), Text("InternalErrorFeedbackEmail"));
    EXPECT_EQ(window->cheIncludeProjectFile()->text(), Text("InternalErrorFeedbackProject"));
    EXPECT_EQ(window->Layout().Control<QLabel>("StaticText5")->text(), Text("InternalErrorFeedbackProjectExplanation"));
    EXPECT_EQ(window->pusOK()->text(), Text("ButtonOK"));
    EXPECT_TRUE(window->pusOK()->isDefault());
    EXPECT_EQ(window->txtMail()->text(), "me@example.org");
    EXPECT_FALSE(window->cheIncludeProjectFile()->isChecked());
    EXPECT_TRUE(window->txtMessage()->toPlainText().isEmpty());
    // Asks for the bar's own state relative to the window, so the result does not depend on
    // whether the window itself is on screen.
    EXPECT_FALSE(window->proSend()->isVisibleTo(window));
    EXPECT_EQ(window->size(), QSize(578, 432));
    window->close();
}

// The ticked project box does not cause a send while the message is empty, yet the address and the
// tick are both remembered.
TEST_F(InternalErrorTest, OkWithoutAMessageSendsNothingAndRemembersTheAddress)
{
    Run([](winInternalError* window) {
        window->txtMail()->setText("other@example.org");
        window->cheIncludeProjectFile()->setChecked(true);
        window->pusOK()->click();
    });
    EXPECT_TRUE(Server.Requests().isEmpty());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(App::Preferences().InternalErrorMail, "other@example.org");
    EXPECT_TRUE(App::Preferences().InternalErrorSendProject);
}

TEST_F(InternalErrorTest, SendsExactlyWhatTheUserSees)
{
    Server.Script("/services/feedback.php", {200, "SUCCESS"});
    Run([](winInternalError* window) {
        // Two spaces already count as a message, and they arrive untrimmed in the request below.
        QTest::keyClicks(window->txtMessage(), "  ");
        window->pusOK()->click();
        // These checks run straight after the click, while the request is still under way: the OK
        // button now serves as Cancel and the input is locked.
        EXPECT_EQ(window->pusOK()->text(), Text("ButtonCancel"));
        EXPECT_FALSE(window->pusOK()->isDefault());
        EXPECT_EQ(window->CancelButton(), window->pusOK());
        EXPECT_FALSE(window->groFeedback()->isEnabled());
        EXPECT_TRUE(window->proSend()->isVisible());
    });
    ASSERT_EQ(Server.Requests().size(), 1);
    const LocalHttpServer::Request& request = Server.Requests()[0];
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Target, "/services/feedback.php");
    EXPECT_EQ(request.Headers.value("content-type"), "multipart/form-data; boundary=" + B);
    // The order of the parts is fixed, and there is no project part because SetUp left that box
    // unticked. The error part carries the text Run put into the window.
    EXPECT_EQ(request.Body, "--" + B + TextPart("message", "  ") + TextPart("mail", "me@example.org")
                                + TextPart("version", "Pavlune: " + App::LongVersion().toUtf8())
                                + TextPart("system", "Linux") + TextPart("error", "std::out_of_range") + "--");
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join("\n").toStdString();
}

struct FailureCase
{
    const char* name;
    int status;
    QByteArray reply;
};

class InternalErrorFailures : public InternalErrorTest, public testing::WithParamInterface<FailureCase>
{
};

// The message names the HTTP status even when that is 200 and only the reply text was wrong.
TEST_P(InternalErrorFailures, BringOneMessageAndEndTheWindow)
{
    Server.Script("/services/feedback.php", {GetParam().status, GetParam().reply});
    Run([](winInternalError* window) {
        window->txtMessage()->setPlainText("Crashed while saving.");
        window->pusOK()->click();
    });
    EXPECT_EQ(Messages,
              QStringList{ErrorMessage(Text("InternalErrorFeedbackError", QString::number(GetParam().status)))});
}

// The whole reply must match: "SUCCESS" is accepted above, so case does not matter, but
// "success\n" fails because of its line end. With status 500 even the right word does not help.
INSTANTIATE_TEST_SUITE_P(Cases, InternalErrorFailures,
                         testing::Values(FailureCase{"SuccessWithLineEnd", 200, "success\n"},
                                         FailureCase{"ServerError", 500, "success"}),
                         CaseNames<FailureCase>([](const FailureCase& c) { return QString::fromLatin1(c.name); }));

TEST_F(InternalErrorTest, ServerDownBringsTheConnectionMessage)
{
    // Points the service at a loopback port instead of the scripted server, so the connection
    // itself fails.
    qputenv("PAVLUNE_SERVICE_URL", "http://127.0.0.1:1");
    Run([](winInternalError* window) {
        window->txtMessage()->setPlainText("x");
        window->pusOK()->click();
    });
    ASSERT_EQ(Messages.size(), 1);
    // section returns the text before the first "X", so only the fixed beginning is compared and
    // the error detail after it may vary.
    EXPECT_TRUE(Messages[0].startsWith(ErrorMessage(Text("InternalErrorFeedbackConnectionError", "X").section("X", 0, 0))));
}

TEST_F(InternalErrorTest, CancelDuringASendEndsWithoutAMessage)
{
    Server.Script("/services/feedback.php", {200, "success", 0});
    Run([this](winInternalError* window) {
        window->txtMessage()->setPlainText("x");
        window->pusOK()->click();
        // Waits until the request has reached the server, so that Escape interrupts a running
        // send. The button is the window's cancel button by then.
        WaitUntil([this] { return !Server.Requests().isEmpty(); });
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join("\n").toStdString();
    EXPECT_EQ(Server.Requests().size(), 1);
}

// Throws as soon as it runs, to stand for a job that fails with an exception nobody caught.
class ThrowingJob : public claPerformThread
{
public:
    ThrowingJob() : claPerformThread(nullptr, QString()) {}

protected:
    void Event_RunThread() override { throw std::out_of_range("index 7"); }
};

TEST_F(InternalErrorTest, AnExceptionInAJobShowsTheWindowOnceWithItsClassName)
{
    // The reporter is shared by the whole program, so it is cleared again once the window has been
    // shown.
    App::SetExceptionReporter(&winInternalError::ReportUnhandledException);
    int shown = 0;
    QString error;
    WhenModal<winInternalError>([&](winInternalError* window) {
        ++shown;
        error = window->Error;
        // A second exception while the window shows is only logged.
        try {
            // Reported from inside the modal window: shown has to stay at 1, and the error text
            // was already copied from the first exception.
            throw std::runtime_error("again");
        } catch (...) {
            App::ReportException(std::current_exception());
        }
        // With no message typed, OK ends the window without sending anything.
        window->pusOK()->click();
    });
    (new ThrowingJob)->Run();
    // The window may come up only later, from the event loop. A timeout is not checked here but
    // shows below, where shown would still be 0.
    WaitUntil([&shown] { return shown > 0; });
    App::SetExceptionReporter({});
    QApplication::processEvents();
    EXPECT_EQ(shown, 1);
    // The class name is reported, not the exception's own text "index 7".
    EXPECT_EQ(error, "std::out_of_range");
    EXPECT_TRUE(Messages.isEmpty());
}

} // namespace
