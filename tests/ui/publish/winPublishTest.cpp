/*
 * Drives the publish window as a user would, from login through folder browsing to upload, and
 * checks its controls, the messages shown and the commands that reach the server. Most tests open
 * the window with Open() and connect to a scripted server within the test; one uses a
 * PureFtpServer instead, and two run the whole modal dialog. The fixture replaces the message
 * dialog by a recorder that answers with mAnswer, and puts the global preferences back afterwards.
 * Network replies arrive through the event loop, so tests wait with WaitFor() for a control or a
 * command to change.
 */
#include "services/App.h"
#include "services/MessageDialog.h"
#include "publish/PureFtpServer.h"
#include "publish/ScriptedFtpServer.h"
#include "publish/claPavluneInfoFile.h"
#include "publish/claPublishRun.h"
#include "publish/ui/PublishDialogWindow.h"
#include "publish/ui/winPublish.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"
#include "support/InMemorySecretStore.h"
#include "support/Languages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Expected texts are looked up like the window's own, so the checks do not depend on the wording
// of the loaded language.
QString Text(const char* key, const QString& placeholder = QString())
{
    return Multilingual::GetString(QLatin1String(key), placeholder);
}

// Types text into a widget key by key, as the user would.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar character : text) {
        // The event carries only the character and no key code; a line edit inserts the text of
        // the event. It is delivered directly, so the widget needs no focus.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(widget, &press);
    }
}

// Qt passes a key press that the widget does not accept on to its parents, so a Return the widget
// leaves alone can reach the dialog and its default button.
void PressReturn(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(widget, &press);
}

// Runs the event loop in slices of 5 ms until the condition holds or limit milliseconds have
// passed. A plain sleep would not do, as timers and socket signals of this thread would stand
// still. A condition that already holds returns at once, so the action before the wait must have
// made it false.
bool WaitFor(const std::function<bool()>& done, int limit = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limit) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asked once more, so that a condition met in the last slice still counts.
    return done();
}

// The row shows the program's own picture as its icon.
bool ShowsPicture(const QTreeWidgetItem* row, const ResourceFile::Picture& picture)
{
    // Through a pixmap, as the icon holds it (semi-transparent pixels are stored premultiplied).
    const QImage expected = QPixmap::fromImage(*picture).toImage().convertToFormat(QImage::Format_ARGB32);
    // Both sides are converted to ARGB32, because images of different formats compare as unequal.
    return row->icon(0).pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32) == expected;
}

// Shared setup: two saved servers, a small website in a temporary folder and a recorder for
// messages. The preferences are global, so a test that needs debug mode or a secret store sets it
// before Open().
class PublishWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // A full copy, taken before the test data goes in, for TearDown() to put back.
        mSaved = App::Preferences();
        // No message box opens: the explanation is recorded and mAnswer returned at once, so a
        // click that asks the user does not block the test.
        MessageDialog::SetRunner([this](const MessageDialog& dialog) {
            mShown.push_back(dialog.Explanation);
            return mAnswer;
        });
        // The four lists belong together by position: the first login is anna at one.example with
        // a password and the folder /web/, the second is bert at two.example without a password.
        App::Preferences().FtpServer = {"one.example", "two.example"};
        App::Preferences().FtpUser = {"anna", "bert"};
        App::Preferences().FtpPassword = {"pw-anna", ""};
        App::Preferences().FtpWorkingDirectoryPath = {"/web/", "/"};
        MakeSite();
    }

    void TearDown() override
    {
        // Closing comes first because it stores the login in the preferences; restored earlier,
        // they would keep the test's login. The pointer is null if the window has already been
        // deleted.
        if (mWindow)
            mWindow->close();
        // The recorder refers to this fixture, so it must not stay installed after the test.
        MessageDialog::SetRunner({});
        App::Preferences() = mSaved;
    }

    void MakeSite()
    {
        QFile page(mSite.filePath("index.htm"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
        page.close();
        mInfo->WebsiteIdentifer = 3;
        mInfo->WebsiteName = "Mine";
        mInfo->AddFile(page.fileName(), "index.htm");
        // The info file lists itself. Its entry is added before the file exists, because the file
        // is written from this list.
        mInfo->AddFile(mSite.filePath("pavlune_info.txt"), "pavlune_info.txt");
        QFile info(mSite.filePath("pavlune_info.txt"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(mInfo->GetData().toUtf8());
    }

    // Opens the window with the two files of the site to upload. FileList holds the local paths
    // and FileListPath the names on the server, matched by position, so both must grow together.
    winPublish& Open()
    {
        mWindow = new winPublish;
        mWindow->Open();
        for (const char* path : {"index.htm", "pavlune_info.txt"}) {
            mWindow->tcpServer.FileList.Append(mSite.filePath(path));
            mWindow->tcpServer.FileListPath.Append(path);
        }
        mWindow->tcpServer.PavluneInfoFile = mInfo;
        return *mWindow;
    }

    // Connects the open window to the scripted server and waits for the first folder list.
    void ConnectToScriptedServer()
    {
        // The scheme is there on purpose: after connecting the box has to show the bare address.
        mWindow->comServer()->setEditText("ftp://127.0.0.1");
        // Set before the click, since the scripted server listens on a port of its own.
        mWindow->tcpServer.Port = mServer.Port();
        mWindow->pusOK()->click();
        // Relies on the click having disabled the button; it becomes enabled again with the folder
        // list.
        ASSERT_TRUE(WaitFor([this] { return mWindow->pusOK()->isEnabled(); }));
    }

    claPreferences mSaved;
    std::vector<QString> mShown;
    // The default agrees to whatever is asked; a test that refuses sets Cancel before its click.
    MessageDialog::Button mAnswer = MessageDialog::Button::Action;
    QTemporaryDir mSite;
    std::shared_ptr<claPavluneInfoFile> mInfo = std::make_shared<claPavluneInfoFile>();
    ScriptedFtpServer mServer;
    // A QPointer, so it turns null when the window is deleted, for example together with its
    // dialog.
    QPointer<winPublish> mWindow;
};

TEST_F(PublishWindowTest, OpensWithItsTextsAndTheSavedServers)
{
    winPublish& window = Open();
    EXPECT_EQ(window.size(), QSize(winPublish::Width, winPublish::Height));
    EXPECT_EQ(window.windowTitle(), Text("PublishTitle"));
    EXPECT_EQ(window.pusOK()->text(), Text("ButtonConnect"));
    EXPECT_EQ(window.pusCancel()->text(), Text("ButtonCancel"));
    EXPECT_EQ(window.groLogin()->title(), Text("PublishPublishWebsite"));
    EXPECT_EQ(window.staStatus()->text(), Text("PublishStatusNotConnected"));
    EXPECT_EQ(window.comServer()->count(), 2);
    // The saved servers are offered, but none is selected.
    EXPECT_EQ(window.comServer()->currentText(), "");
    EXPECT_TRUE(window.chePassive()->isChecked());
    EXPECT_EQ(window.txtPassword()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(window.lstFolder()->isEnabled());
    // isHidden() tells the control's own state, whether or not the window itself is on screen.
    EXPECT_TRUE(window.txtProtocol()->isHidden());
    EXPECT_TRUE(window.txtShell()->isHidden());
    EXPECT_EQ(window.comServer()->geometry(), QRect(206, 45, 345, 20));
    EXPECT_EQ(window.pusOK()->geometry(), QRect(431, 454, 135, 20));
    // Without a keyring nothing can be remembered.
    EXPECT_FALSE(window.chePassword()->isEnabled());
}

TEST_F(PublishWindowTest, InDebugModeTheWindowWidensForTheProtocolAndShell)
{
    App::Preferences().DebugMode = true;
    winPublish& window = Open();
    // The buttons keep to the right edge: 848 plus the button width of 135 and a margin of 20
    // gives 1003. In the normal layout the same button starts at 431, so it moves by 417.
    EXPECT_EQ(window.width(), 1003);
    EXPECT_FALSE(window.txtProtocol()->isHidden());
    EXPECT_FALSE(window.txtShell()->isHidden());
    EXPECT_EQ(window.pusOK()->x(), 848);
    EXPECT_EQ(window.pusCancel()->x(), 713);
    EXPECT_EQ(window.proStatus()->width(), 606);
    EXPECT_EQ(window.staStatus()->width(), 962);
}

TEST_F(PublishWindowTest, PickingAServerFillsItsLoginAndTypingEmptiesIt)
{
    // Needed before Open(), as the password box stays disabled without a store.
    App::Preferences().SetSecretStore(std::make_shared<InMemorySecretStore>());
    winPublish& window = Open();
    window.comServer()->setCurrentIndex(0);
    EXPECT_EQ(window.txtUser()->text(), "anna");
    EXPECT_EQ(window.txtPassword()->text(), "pw-anna");
    EXPECT_TRUE(window.chePassword()->isChecked());
    EXPECT_EQ(window.tcpServer.WorkingDirectoryPath, "/web/");
    window.comServer()->setCurrentIndex(1);
    // The second server has no saved password, so the box follows and is cleared.
    EXPECT_FALSE(window.chePassword()->isChecked());
    // A name that is not among the saved servers empties the login and puts the folder back to the
    // root.
    window.comServer()->setEditText("three.example");
    EXPECT_EQ(window.txtUser()->text(), "");
    EXPECT_EQ(window.txtPassword()->text(), "");
    EXPECT_EQ(window.tcpServer.WorkingDirectoryPath, "/");
}

TEST_F(PublishWindowTest, ClosingStoresTheLoginFirst)
{
    App::Preferences().SetSecretStore(std::make_shared<InMemorySecretStore>());
    winPublish& window = Open();
    // The server comes first, because changing it rewrites the user and password fields.
    window.comServer()->setEditText("TWO.example");
    window.txtUser()->setText("carl");
    window.txtPassword()->setText("pw-carl");
    window.chePassword()->setChecked(true);
    window.chePassive()->setChecked(false);
    window.close();
    const claPreferences& preferences = App::Preferences();
    // TWO.example matches the saved two.example despite its case: the old entry goes and the new
    // one moves to the front. In the other lists carl takes the place of bert at the same
    // position, ahead of anna.
    EXPECT_EQ(preferences.FtpServer.Items(), QStringList({"TWO.example", "one.example"}));
    EXPECT_EQ(preferences.FtpUser.Items(), QStringList({"carl", "anna"}));
    EXPECT_EQ(preferences.FtpPassword.Items(), QStringList({"pw-carl", "pw-anna"}));
    EXPECT_FALSE(preferences.FtpPassive);
}

TEST_F(PublishWindowTest, TypedFieldsKeepAt255BytesOfWholeCharacters)
{
    winPublish& window = Open();
    // The character takes two bytes in UTF-8. 127 of them make 254 bytes and one more would make
    // 256, so the last three of the 130 keys are ignored and no character is cut in half.
    Type(window.txtUser(), QString(130, QChar(0xe4)));
    EXPECT_EQ(window.txtUser()->text(), QString(127, QChar(0xe4)));
}

TEST_F(PublishWindowTest, ConnectingListsTheFolderAndOffersToPublish)
{
    mServer.Listing = "web\r\nindex.htm\r\n";
    winPublish& window = Open();
    ConnectToScriptedServer();
    EXPECT_EQ(window.comServer()->currentText(), "127.0.0.1");
    EXPECT_FALSE(window.groLogin()->isEnabled());
    EXPECT_FALSE(window.txtUser()->isEnabled());
    // The server lists a folder and a file, but only the folder becomes a row.
    ASSERT_EQ(window.lstFolder()->topLevelItemCount(), 1);
    EXPECT_EQ(window.lstFolder()->topLevelItem(0)->text(0), "web");
    EXPECT_TRUE(ShowsPicture(window.lstFolder()->topLevelItem(0), picIconFolder()));
    EXPECT_EQ(window.lstFolder()->headerItem()->text(0), "127.0.0.1");
    EXPECT_EQ(window.pusOK()->text(), Text("ButtonPublish"));
    EXPECT_EQ(window.staStatus()->text(), Text("PublishStatusConnectedPublish", "/"));

    window.lstFolder()->setCurrentItem(window.lstFolder()->topLevelItem(0));
    // The signal is emitted by hand; the row is made current first, as a real double click would
    // do.
    emit window.lstFolder()->itemDoubleClicked(window.lstFolder()->topLevelItem(0), 0);
    // The old rows go at once and publishing is blocked until the new list arrives, which the next
    // wait depends on.
    EXPECT_EQ(window.lstFolder()->topLevelItemCount(), 0);
    EXPECT_FALSE(window.pusOK()->isEnabled());
    ASSERT_TRUE(WaitFor([&window] { return window.pusOK()->isEnabled(); }));
    EXPECT_EQ(window.tcpServer.WorkingDirectoryPath, "/web/");
    // Below the root the first row leads back up; its marker is in the second column.
    EXPECT_EQ(window.lstFolder()->topLevelItem(0)->text(1), "Back");
    EXPECT_TRUE(ShowsPicture(window.lstFolder()->topLevelItem(0), picIconBack()));
    EXPECT_EQ(window.lstFolder()->headerItem()->text(0), "web");
    EXPECT_TRUE(mServer.Commands.contains("CWD /web/"));

    window.lstFolder()->setCurrentItem(window.lstFolder()->topLevelItem(0));
    emit window.lstFolder()->itemDoubleClicked(window.lstFolder()->topLevelItem(0), 0);
    ASSERT_TRUE(WaitFor([&window] { return window.pusOK()->isEnabled(); }));
    EXPECT_EQ(window.tcpServer.WorkingDirectoryPath, "/");
    // The way up uses CDUP, sent exactly once, where the way down named the folder with CWD.
    EXPECT_EQ(mServer.Commands.filter("CDUP").size(), 1);
}

TEST_F(PublishWindowTest, ClosingTheWindowEndsItsConnection)
{
    winPublish& window = Open();
    ConnectToScriptedServer();
    ASSERT_TRUE(window.tcpServer.IsConnected());
    window.close();
    // Checked without running the event loop in between, so the connection has to end during
    // close().
    EXPECT_FALSE(window.tcpServer.IsConnected());
}

TEST_F(PublishWindowTest, AFinishedRunEndsTheDialogThroughItsActionButton)
{
    // The dialog brings its own window, so the port and the file lists that Open() would fill are
    // set here.
    PublishDialogWindow dialog;
    mWindow = dialog.Window();
    mWindow->tcpServer.Port = mServer.Port();
    for (const char* path : {"index.htm", "pavlune_info.txt"}) {
        mWindow->tcpServer.FileList.Append(mSite.filePath(path));
        mWindow->tcpServer.FileListPath.Append(path);
    }
    dialog.SetPavluneInfoFile(mInfo);
    // ShowModal() blocks, so the user's part is queued and runs inside its event loop. The first
    // click connects; once the button is enabled again, the second one publishes.
    QTimer::singleShot(0, [this] {
        mWindow->comServer()->setEditText("127.0.0.1");
        mWindow->pusOK()->click();
        if (WaitFor([this] { return mWindow->pusOK()->isEnabled(); }))
            mWindow->pusOK()->click();
    });
    EXPECT_TRUE(dialog.ShowModal());
    // RNTO is the second half of a rename in FTP: the info file gets its final name by renaming.
    EXPECT_TRUE(mServer.Commands.contains("RNTO pavlune_info.txt"));
    EXPECT_TRUE(mShown.empty());
}

// A host that keeps its users off names beginning with "." refuses the saved folder's access
// file and a dot-named folder: the run still finishes, with the info file, and the window says
// what the server refused and that the saved folder is not protected.
TEST_F(PublishWindowTest, NamesRefusedForTheirDotAreReportedAndTheRunStillFinishes)
{
    // Declared before the dialog, so it is still there when the dialog is destroyed.
    PureFtpServer server({"-x"});
    ASSERT_TRUE(server.StartError.isEmpty()) << server.StartError.toStdString();
    const QStringList entries{"index.htm", "saved/", "saved/.htaccess", ".well-known/", ".well-known/x.txt",
                              "pavlune_info.txt"};
    for (const QString& path : entries) {
        QFile file(mSite.filePath(path));
        // A trailing slash marks a folder, and folders stand before their content so that the
        // files can be created. Files that MakeSite() wrote already are left as they are.
        ASSERT_TRUE(path.endsWith('/') ? QDir().mkpath(file.fileName()) : file.exists() || file.open(QIODevice::WriteOnly));
        // The info file, like the build's, records every entry but the dot-named folder.
        if (path != ".well-known/")
            mInfo->AddFile(file.fileName(), path);
    }
    QFile info(mSite.filePath("pavlune_info.txt"));
    // Written again, since the list has grown after MakeSite(); closed below so that the whole
    // content is on disk before the upload reads it.
    ASSERT_TRUE(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
    info.write(mInfo->GetData().toUtf8());
    info.close();

    PublishDialogWindow dialog;
    mWindow = dialog.Window();
    mWindow->tcpServer.Port = server.Port;
    for (const QString& path : entries) {
        mWindow->tcpServer.FileList.Append(mSite.filePath(path));
        mWindow->tcpServer.FileListPath.Append(path);
    }
    dialog.SetPavluneInfoFile(mInfo);
    QTimer::singleShot(0, [this, &server] {
        mWindow->comServer()->setEditText("127.0.0.1");
        mWindow->txtUser()->setText(server.User);
        mWindow->txtPassword()->setText(server.Password);
        mWindow->pusOK()->click();
        // These waits allow 30 seconds instead of the usual 5.
        if (WaitFor([this] { return mWindow->pusOK()->isEnabled(); }, 30000))
            mWindow->pusOK()->click();
        // A run that does not finish brings the login back and leaves the dialog open.
        const auto ended = [this] { return !mWindow->isVisible() || !mWindow->pusOK()->isHidden(); };
        // An unfinished run is cancelled, so that ShowModal() returns and the test fails instead
        // of hanging.
        if (!WaitFor(ended, 30000) || mWindow->isVisible())
            mWindow->pusCancel()->click();
    });
    EXPECT_TRUE(dialog.ShowModal());
    // In the order of the upload list. The file inside the refused folder counts as refused as
    // well.
    const QStringList refused{"saved/.htaccess", ".well-known/", ".well-known/x.txt"};
    // One message covers all three names, with a separate warning for the access file and the
    // folder it belongs to.
    ASSERT_EQ(mShown.size(), 1u);
    EXPECT_EQ(mShown[0], claPublishRun::RefusedText(refused));
    EXPECT_TRUE(mShown[0].contains(Multilingual::GetString("PublishWarningAccessFileRefused", "saved/.htaccess", "saved/")));
    EXPECT_TRUE(QFileInfo::exists(server.InRoot("pavlune_info.txt")));
    EXPECT_TRUE(QFileInfo::exists(server.InRoot("index.htm")));
}

TEST_F(PublishWindowTest, ARefusedUploadIsReportedAndTheLoginComesBack)
{
    // Every upload is answered with this error, so the run stops at its first file, index.htm.
    mServer.Replies.insert("STOR", "452 Insufficient storage space");
    winPublish& window = Open();
    ConnectToScriptedServer();
    window.pusOK()->click();
    EXPECT_TRUE(window.pusOK()->isHidden());
    // With the action button hidden, Cancel moves to its place at the right edge, 20 pixels from
    // the border.
    EXPECT_EQ(window.pusCancel()->x(), winPublish::Width - 20 - window.pusCancel()->width());
    // The button comes back only when the run has ended, here by the failure.
    ASSERT_TRUE(WaitFor([&window] { return !window.pusOK()->isHidden(); }));
    ASSERT_EQ(mShown.size(), 1u);
    EXPECT_EQ(mShown[0], Text("PublishErrorNotFinished", "index.htm"));
    EXPECT_TRUE(window.groLogin()->isEnabled());
    EXPECT_FALSE(window.lstFolder()->isEnabled());
    EXPECT_EQ(window.pusOK()->text(), Text("ButtonConnect"));
}

TEST_F(PublishWindowTest, ARefusedLoginIsReportedOnceAndTheLoginComesBack)
{
    mServer.Replies.insert("PASS", "530 Login incorrect");
    winPublish& window = Open();
    window.comServer()->setEditText("127.0.0.1");
    window.tcpServer.Port = mServer.Port();
    window.pusOK()->click();
    // The connect helper is not used, because no folder list follows; the login group becoming
    // enabled again marks the end.
    ASSERT_TRUE(WaitFor([&window] { return window.groLogin()->isEnabled(); }));
    // Compares the whole list, so a second message for the same failure would fail the test.
    EXPECT_EQ(mShown, std::vector<QString>{Text("PublishErrorUserPasswordIncorrect")});
    EXPECT_TRUE(window.pusOK()->isEnabled());
    EXPECT_EQ(mServer.Commands.last(), "QUIT");
}

TEST_F(PublishWindowTest, AnotherWebsiteIsReplacedOnlyWhenTheUserAgrees)
{
    claPavluneInfoFile theirs;
    // The site being published has identifier 3, so this info file on the server belongs to
    // another website.
    theirs.WebsiteIdentifer = 99;
    theirs.WebsiteName = "Theirs";
    // The entry only needs some existing local file, so the page serves for it.
    theirs.AddFile(mSite.filePath("index.htm"), "pavlune_info.txt");
    mServer.InfoFile = theirs.GetData().toUtf8();
    winPublish& window = Open();
    ConnectToScriptedServer();
    // The website found in the folder is shown as the last row.
    const QTreeWidgetItem* website = window.lstFolder()->topLevelItem(window.lstFolder()->topLevelItemCount() - 1);
    EXPECT_EQ(website->text(0), "Theirs");
    EXPECT_TRUE(ShowsPicture(website, picIconWeb()));
    mAnswer = MessageDialog::Button::Cancel;
    window.pusOK()->click();
    // No wait is needed: the question is asked and answered within the click.
    ASSERT_EQ(mShown.size(), 1u);
    EXPECT_EQ(mShown[0], Text("PublishWebsiteOverwriteExplanation", "Theirs"));
    EXPECT_FALSE(window.pusOK()->isHidden());
    EXPECT_TRUE(window.lstFolder()->isEnabled());
    // After Cancel nothing may be uploaded, and the window stays connected for another choice of
    // folder.
    EXPECT_TRUE(mServer.Commands.filter("STOR").isEmpty());
}

TEST_F(PublishWindowTest, TheShellSendsItsLineOnReturnOnly)
{
    // The shell and the protocol are shown only in debug mode, which has to be set before the
    // window opens.
    App::Preferences().DebugMode = true;
    winPublish& window = Open();
    ConnectToScriptedServer();
    window.txtShell()->setText("NOOP");
    PressReturn(window.txtShell());
    EXPECT_EQ(window.txtShell()->text(), "");
    ASSERT_TRUE(WaitFor([this] { return mServer.Commands.contains("NOOP"); }));
    EXPECT_TRUE(window.txtProtocol()->toPlainText().contains("-> NOOP"));
    // The password is logged as asterisks, even in the protocol that shows the other commands as
    // sent.
    EXPECT_TRUE(window.txtProtocol()->toPlainText().contains("-> PASS ********"));
    // Return in the shell is not the dialog's default button.
    EXPECT_TRUE(mServer.Commands.filter("STOR").isEmpty());
}

TEST_F(PublishWindowTest, UploadProgressSpansTheWholeList)
{
    winPublish& window = Open();
    // The signal is emitted directly, without a server. The second and third numbers become the
    // value and the maximum of the bar, and the name goes into the status text.
    emit window.tcpServer.StatusChanged(4, 250, 1000, "c.png");
    EXPECT_EQ(window.proStatus()->value(), 250);
    EXPECT_EQ(window.proStatus()->maximum(), 1000);
    EXPECT_EQ(window.staStatus()->text(), Text("PublishStatusUploading", "c.png"));
}

// Why a publish could not keep its cache copy: the folder list makes room for it in every language.
TEST_F(PublishWindowTest, ANoteStandsWholeBetweenTheFolderListAndTheStatusLine)
{
    for (const QString language : {QStringLiteral("English"), QStringLiteral("German")}) {
        // Loaded before the window opens, so that its own texts are in the same language as the
        // note.
        LoadLanguage(language);
        winPublish& window = Open();
        EXPECT_TRUE(window.staNote()->isHidden());
        EXPECT_EQ(window.lstFolder()->geometry(), QRect(20, 215, 546, 198));
        // A long path and a system error make the note long enough to test the space kept for it.
        const QString note = Multilingual::GetString(QStringLiteral("PublishNoteCacheNotKept"),
                                                     QStringLiteral("/home/somebody/.cache/Pavlune/Published/2147483647"),
                                                     QStringLiteral("Operation not permitted"));
        window.ShowNote(note);
        window.show();
        EXPECT_FALSE(window.staNote()->isHidden());
        EXPECT_EQ(window.staNote()->text(), note);
        // bottom() is the last row inside a rectangle, so a strict comparison is enough to exclude
        // any overlap.
        EXPECT_LT(window.lstFolder()->geometry().bottom(), window.staNote()->geometry().top());
        EXPECT_LT(window.staNote()->geometry().bottom(), window.staStatus()->geometry().top());
        // The height the wrapped text needs at the label's width must not exceed the height it
        // has, or lines would be cut off.
        EXPECT_LE(window.staNote()->heightForWidth(window.staNote()->width()), window.staNote()->height()) << language.toStdString();
        // Closed within the loop, as TearDown() closes only the window opened last.
        window.close();
    }
}

TEST_F(PublishWindowTest, ARefusedConnectionIsReported)
{
    winPublish& window = Open();
    QTcpServer probe;
    // Port 0 lets the system pick a free port. Its number is read while the probe still listens,
    // and closing the probe leaves a port where nobody answers.
    probe.listen(QHostAddress::LocalHost, 0);
    window.tcpServer.Port = probe.serverPort();
    probe.close();
    window.comServer()->setEditText("127.0.0.1");
    window.pusOK()->click();
    ASSERT_TRUE(WaitFor([this] { return !mShown.empty(); }));
    EXPECT_EQ(mShown[0], Text("PublishInternetConnectionError"));
    // The user can correct the server and try again without reopening the window.
    EXPECT_TRUE(window.groLogin()->isEnabled());
    EXPECT_TRUE(window.pusOK()->isEnabled());
}

}
