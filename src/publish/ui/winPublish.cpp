/*
 * Runs the publish dialog as a sequence of states: login, connecting, browsing the server's
 * folders, running. The button pusOK connects first and starts the run once tcpServer is
 * connected. Controls are locked when a request goes out and released by the signals tcpServer
 * sends back: a received listing enables pusOK, an error or a failed run leads to BackToLogin. The
 * socket object also holds the shared state, such as the login, the working directory and the info
 * files of the local and the remote site.
 */
#include "publish/ui/winPublish.h"

#include "services/App.h"
#include "publish/claFtpProfiles.h"
#include "publish/claPavluneInfoFile.h"
#include "publish/claPublishRun.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

using K = ControlKind;

// Space kept free at the right edge when the window is widened for debug mode and when pusCancel
// moves there for a run.
constexpr int kMargin = 20;
constexpr int kGap = 8;
// Hidden second column of lstFolder; it holds the row kind that lstFolder_DoubleClick decides by.
constexpr int kKindColumn = 1;

// The numbers are x, y, width and height. The groLogin row ends at 20 + 546 = 566, which leaves 20
// of the window's 586. The protocol and shell rows reach to 577 + 406 = 983 and fit only after
// ShowDebugControls has widened the window.
std::vector<LayoutRow> Rows()
{
    return {
        // The login controls lie over groLogin, placed in window coordinates like every control.
        {"groLogin", K::GroupBox, 20, 14, 546, 189, "PublishPublishWebsite"},
        {"comServer", K::ComboBox, 206, 45, 345, 20},
        {"txtUser", K::EditField, 206, 76, 345, 22},
        {"txtPassword", K::EditField, 206, 108, 345, 22},
        {"StaticText3", K::StaticText, 32, 45, 165, 20, "PublishServer"},
        {"StaticText4", K::StaticText, 32, 77, 162, 20, "PublishUsername"},
        {"StaticText5", K::StaticText, 32, 109, 162, 20, "PublishPassword"},
        {"chePassword", K::CheckBox, 206, 141, 345, 20, "PublishRememberPassword"},
        {"chePassive", K::CheckBox, 32, 173, 519, 20, "PublishUsePassiveFtp"},
        {"pusOK", LayoutRow::Of<claDialogButton>(), 431, 454, 135, 20, "ButtonConnect"},
        {"pusCancel", LayoutRow::Of<claDialogButton>(), 296, 454, 123, 20, "ButtonCancel"},
        {"lstFolder", K::ListBox, 20, 215, 546, 198, "", false},
        {"proStatus", K::ProgressBar, 19, 454, 189, 20},
        {"staStatus", K::StaticText, 20, 425, 545, 20, "PublishStatusNotConnected"},
        // Shown only with a note; the folder list then ends above it.
        {"staNote", K::StaticText, 20, 365, 546, 52},
        {"txtProtocol", K::TextArea, 577, 14, 406, 365},
        {"txtShell", K::EditField, 577, 391, 406, 22},
    };
}

// SetLoginEnabled switches these one by one, so a login control added to Rows must be named here
// too or it stays editable during a connection. The names must match those in Rows, by which the
// layout finds the widgets.
const QStringList kLoginControls = {"comServer", "txtUser", "txtPassword", "StaticText3", "StaticText4",
                                    "StaticText5", "chePassword", "chePassive"};

QString Text(const char* key, const QString& placeholder = QString())
{
    return Multilingual::GetString(QLatin1String(key), placeholder);
}

}

winPublish::winPublish(QWidget* parent)
    : claDialogWindow(parent)
    , mLayout(this, Rows())
{
    // With CustomizeWindowHint Qt adds no default title bar buttons, so the window gets a title
    // and a close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    WindowLayout::SetWindowSize(this, Width, Height, false);
    mLayout.Build();
    mGroLogin = mLayout.Control<QGroupBox>("groLogin");
    mComServer = mLayout.Control<QComboBox>("comServer");
    mTxtUser = mLayout.Control<QLineEdit>("txtUser");
    mTxtPassword = mLayout.Control<QLineEdit>("txtPassword");
    mChePassword = mLayout.Control<QCheckBox>("chePassword");
    mChePassive = mLayout.Control<QCheckBox>("chePassive");
    mPusOK = mLayout.Control<claDialogButton>("pusOK");
    mPusCancel = mLayout.Control<claDialogButton>("pusCancel");
    mLstFolder = mLayout.Control<QTreeWidget>("lstFolder");
    mProStatus = mLayout.Control<QProgressBar>("proStatus");
    mStaStatus = mLayout.Control<QLabel>("staStatus");
    mStaNote = mLayout.Control<QLabel>("staNote");
    mTxtProtocol = mLayout.Control<QPlainTextEdit>("txtProtocol");
    mTxtShell = mLayout.Control<QLineEdit>("txtShell");
    // Qt's completer would fill in a remembered server while a similar new one is typed, and the
    // login fields would follow it.
    comServer()->setCompleter(nullptr);
    txtPassword()->setEchoMode(QLineEdit::Password);
    for (QLineEdit* field : {txtUser(), txtPassword()})
        LimitField(field);
    LimitField(comServer()->lineEdit());
    lstFolder()->setColumnCount(2);
    lstFolder()->setColumnHidden(kKindColumn, true);
    // Rows stay in the order FolderRows gives them.
    lstFolder()->setSortingEnabled(false);
    lstFolder()->setHeaderLabels({QString(), QString()});
    // A range of 0 to 0 would show Qt's moving busy bar; 0 to 1 with the value 0 shows an empty
    // one.
    proStatus()->setRange(0, 1);
    proStatus()->setValue(0);
    proStatus()->setTextVisible(false);
    staStatus()->setWordWrap(true);
    staNote()->setWordWrap(true);
    staNote()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    staNote()->hide();
    txtProtocol()->setReadOnly(true);
    txtProtocol()->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtProtocol()->hide();
    txtShell()->hide();
    // Lets eventFilter catch the Return key before the dialog sees it.
    txtShell()->installEventFilter(this);

    // Typing changes the text but not the index, and picking changes the index, so both signals
    // are needed. A pick may call the slot twice, which does no harm because it works out the same
    // login again.
    connect(comServer(), &QComboBox::editTextChanged, this, &winPublish::comServer_Change);
    connect(comServer(), &QComboBox::currentIndexChanged, this, &winPublish::comServer_Change);
    pusOK()->SetActionHandler([this] { return pusOK_Action(); });
    pusCancel()->SetActionHandler([this] { return pusCancel_Action(); });
    connect(lstFolder(), &QTreeWidget::itemDoubleClicked, this, &winPublish::lstFolder_DoubleClick);
    connect(&tcpServer, &claFtpSocket::Error, this, &winPublish::tcpServer_Error);
    connect(&tcpServer, &claFtpSocket::FileListReceived, this, &winPublish::tcpServer_FileListReceived);
    connect(&tcpServer, &claFtpSocket::ProtocolMessage, this, &winPublish::tcpServer_ProtocolMessage);
    connect(&tcpServer, &claFtpSocket::PublishFinished, this, &winPublish::tcpServer_PublishFinished);
    connect(&tcpServer, &claFtpSocket::StatusChanged, this, &winPublish::tcpServer_StatusChanged);
}

void winPublish::SetPublishFolder(const QString& folder, claCreateWebsite& website, const QString& siteFolder)
{
    claPublishRun::SetPublishFolder(tcpServer, folder, website, siteFolder);
}

void winPublish::SyncWebsite()
{
    // Comparing needs both info files; until both are there the call does nothing.
    if (tcpServer.PavluneInfoFile && tcpServer.RemotePavluneInfoFile)
        claPublishRun::SyncWebsite(*tcpServer.PavluneInfoFile, *tcpServer.RemotePavluneInfoFile);
}

void winPublish::ShowNote(const QString& note)
{
    staNote()->setText(note);
    staNote()->show();
    // The list is cut to end 8 above the note: 365 - 8 - 215 gives a height of 142 instead of 198.
    // The height comes from fixed positions, so a second note does not shrink it further.
    lstFolder()->resize(lstFolder()->width(), staNote()->y() - kGap - lstFolder()->y());
}

// Opening and closing.

void winPublish::Event_Open()
{
    mLayout.ApplyCaptions();
    setWindowTitle(Text("PublishTitle"));
    SetActionButton(pusOK());
    SetCancelButton(pusCancel());
    if (InDebugMode())
        ShowDebugControls();
    const claFtpProfiles profiles(App::Preferences());
    // Filling an empty combo box selects its first entry, which would make comServer_Change load
    // that login. The signals stay blocked to the end of this method, while the index and the text
    // are set back to nothing.
    const QSignalBlocker quiet(comServer());
    comServer()->addItems(profiles.Servers());
    comServer()->setCurrentIndex(-1);
    comServer()->setEditText(QString());
    chePassive()->setChecked(App::Preferences().FtpPassive);
    // SetLoginEnabled applies the same condition, so that returning to the login does not enable
    // the box again.
    chePassword()->setEnabled(profiles.CanRememberPasswords());
    comServer()->setFocus();
}

void winPublish::Event_ChangeButtonCaption()
{
    // The base captions the action button "ButtonOK"; this one connects first.
    pusOK()->setText(Text("ButtonConnect"));
}

bool winPublish::ProtocolShown() const
{
    // isHidden tells whether the field itself was hidden, whereas isVisible would also be false
    // while the window is not on screen.
    return !txtProtocol()->isHidden();
}

bool winPublish::InDebugMode() const
{
    return App::Preferences().DebugMode;
}

void winPublish::ShowDebugControls()
{
    // QRect::right() is x + width - 1, hence the + 1. With the numbers of Rows this gives 982 + 1
    // + 20 = 1003, so wider is 1003 - 586 = 417. The buttons move by that amount and the progress
    // bar and status line grow by it: pusOK goes from 431 to 848 and the bar from 189 to 606 wide.
    // Since wider is measured from the fixed Width, a second call would shift everything again.
    const int width = txtProtocol()->geometry().right() + 1 + kMargin;
    const int wider = width - Width;
    WindowLayout::SetWindowSize(this, width, Height, false);
    for (QWidget* control : {static_cast<QWidget*>(pusOK()), static_cast<QWidget*>(pusCancel())})
        control->move(control->x() + wider, control->y());
    for (QWidget* control : {static_cast<QWidget*>(proStatus()), static_cast<QWidget*>(staStatus())})
        control->resize(control->width() + wider, control->height());
    txtProtocol()->show();
    txtShell()->show();
}

void winPublish::Event_Close()
{
    // The login is stored without asking how the dialog ended, so a cancelled or failed attempt is
    // handed to the profiles as well. The folder stored is the one last browsed to.
    claFtpProfiles::Login login;
    login.User = txtUser()->text();
    login.Password = txtPassword()->text();
    login.RememberPassword = chePassword()->isChecked();
    login.Folder = tcpServer.WorkingDirectoryPath;
    claFtpProfiles(App::Preferences()).Store(comServer()->currentText(), login);
    App::Preferences().FtpPassive = chePassive()->isChecked();
    // A closed window says nothing more of its server: the connection ends with it.
    tcpServer.Disconnect();
}

// Controls.

void winPublish::LimitField(QLineEdit* field)
{
    // textEdited reports only the user's own edits, so the setText below does not call this
    // handler again. Text set by the program, such as a stored login, is not cut here.
    connect(field, &QLineEdit::textEdited, this, [field](const QString& text) {
        const QString limited = claFtpProfiles::Limited(text);
        if (limited != text)
            field->setText(limited);
    });
}

void winPublish::comServer_Change()
{
    const int row = comServer()->currentIndex();
    // The index stays on the picked row while the user types over its text. If row 0 reads "alpha"
    // and is edited to "alphab", the index is still 0 but the texts differ, so Choose gets -1
    // instead of the login of row 0.
    const bool picked = row >= 0 && comServer()->itemText(row) == comServer()->currentText();
    const claFtpProfiles::Login login = claFtpProfiles(App::Preferences()).Choose(picked ? row : -1);
    txtUser()->setText(login.User);
    txtPassword()->setText(login.Password);
    chePassword()->setChecked(login.RememberPassword);
    // With no stored folder, browsing starts at the server's root.
    tcpServer.WorkingDirectoryPath = login.Folder.isEmpty() ? QStringLiteral("/") : login.Folder;
}

bool winPublish::pusOK_Action()
{
    // The same button serves both steps, and the state of the connection decides, not the caption.
    if (tcpServer.IsConnected())
        StartRun();
    else
        ConnectToServer();
    return true;
}

void winPublish::ConnectToServer()
{
    const QString server = claPublishRun::WithoutScheme(comServer()->currentText());
    if (server != comServer()->currentText()) {
        // Changing the text would otherwise call comServer_Change, which replaces the user name
        // and password just typed with those chosen for the new text.
        const QSignalBlocker quiet(comServer());
        comServer()->setEditText(server);
    }
    SetLoginEnabled(false);
    lstFolder()->clear();
    lstFolder()->setEnabled(true);
    // Stays disabled until tcpServer_FileListReceived has a folder to publish into, or until
    // BackToLogin.
    pusOK()->setEnabled(false);
    // Connect takes no arguments, so the login has to be in the socket's fields before the call.
    tcpServer.Address = server;
    tcpServer.User = txtUser()->text();
    tcpServer.Password = txtPassword()->text();
    tcpServer.PassiveMode = chePassive()->isChecked();
    tcpServer.Connect();
}

void winPublish::StartRun()
{
    // Overwrite has to imply a remote info file, because the site's name is read from it. When the
    // user declines, nothing has changed yet and another folder can be chosen.
    if (claPublishRun::StartOf(tcpServer) == claPublishRun::Start::Overwrite) {
        const QString name = tcpServer.RemotePavluneInfoFile->WebsiteName;
        if (!App::Question(Text("PublishWebsiteOverwriteMessage", name), Text("PublishWebsiteOverwriteExplanation", name)))
            return;
    }
    // Locks the folder list so that a double click cannot change the working directory under a
    // running upload.
    lstFolder()->setEnabled(false);
    pusOK()->hide();
    // Takes the place of the hidden pusOK at the right edge: 586 - 20 - 123 = 443 in the normal
    // window. BackToLogin moves it back.
    pusCancel()->move(width() - kMargin - pusCancel()->width(), pusCancel()->y());
    claPublishRun::Begin(tcpServer);
}

bool winPublish::pusCancel_Action()
{
    tcpServer.Disconnect();
    return false;
}

void winPublish::lstFolder_DoubleClick()
{
    const QTreeWidgetItem* row = lstFolder()->currentItem();
    if (!row)
        return;
    // KindFile marks a row that can be entered, and it gets the folder icon in the listing. Rows
    // of kinds other than back and file, such as those with the web icon, do nothing here.
    const QString kind = row->text(kKindColumn);
    if (kind.compare(claPublishRun::KindBack, Qt::CaseInsensitive) == 0)
        tcpServer.WorkingDirectoryUp();
    else if (kind.compare(claPublishRun::KindFile, Qt::CaseInsensitive) == 0)
        tcpServer.WorkingDirectoryChange(row->text(0));
    else
        return;
    // The old rows no longer fit the directory asked for. Until the new listing arrives there is
    // no row to click and no run can start.
    lstFolder()->clear();
    pusOK()->setEnabled(false);
}

bool winPublish::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtShell() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtShell_Return();
            // The line is the shell's; the dialog's default button stays out of it.
            return true;
        }
    }
    return claDialogWindow::eventFilter(watched, event);
}

void winPublish::txtShell_Return()
{
    // The line goes to the connection as typed, with only the separator added.
    tcpServer.Write(txtShell()->text() + tcpServer.DataSeperator);
    txtShell()->clear();
}

void winPublish::SetLoginEnabled(bool enabled)
{
    groLogin()->setEnabled(enabled);
    // chePassword needs a second condition: it stays disabled where passwords cannot be
    // remembered, even when the login is open.
    for (const QString& name : kLoginControls)
        mLayout.Widget(name)->setEnabled(enabled && (name != QLatin1String("chePassword")
                                                     || claFtpProfiles(App::Preferences()).CanRememberPasswords()));
}

void winPublish::BackToLogin()
{
    // Undoes what ConnectToServer and StartRun changed, so it fits after a failure in either. The
    // old folder rows stay visible but disabled until the next connection clears them.
    SetLoginEnabled(true);
    lstFolder()->setEnabled(false);
    pusOK()->setText(Text("ButtonConnect"));
    pusOK()->setEnabled(true);
    pusOK()->show();
    // Gives 431 - 12 - 123 = 296, the place in Rows. It is measured from pusOK, so it also holds
    // in the wider debug window: 848 - 12 - 123 = 713.
    pusCancel()->move(pusOK()->x() - 12 - pusCancel()->width(), pusCancel()->y());
}

// Events of the FTP connection.

void winPublish::tcpServer_StatusChanged(int status, int value, int maximum, const QString& text)
{
    const QString line = claPublishRun::StatusText(status, text, claPublishRun::IsSameWebsite(tcpServer));
    // A null text keeps the line that is showing, while an empty but not null one clears it.
    if (!line.isNull())
        staStatus()->setText(line);
    // The maximum must come first, because QProgressBar ignores a value outside its range: going
    // from 0 of 1 to 5 of 10, the 5 would be dropped.
    proStatus()->setMaximum(maximum);
    proStatus()->setValue(value);
}

void winPublish::tcpServer_FileListReceived(const QString& folderName, const QString& listing)
{
    lstFolder()->setHeaderLabels({claPublishRun::FolderHeading(folderName, comServer()->currentText()), QString()});
    const QList<claPublishRun::FolderRow> rows =
        claPublishRun::FolderRows(listing, tcpServer.WorkingDirectoryPath, tcpServer.RemotePavluneInfoFile.get());
    // Rows are only added here; ConnectToServer and lstFolder_DoubleClick have emptied the list
    // before asking for a listing.
    for (const claPublishRun::FolderRow& row : rows) {
        auto* item = new QTreeWidgetItem(lstFolder(), {row.Text, row.Kind});
        const ResourceFile::Picture icon = row.Kind == claPublishRun::KindBack ? picIconBack()
                                           : row.Kind == claPublishRun::KindFile ? picIconFolder()
                                                                                 : picIconWeb();
        if (icon)
            item->setIcon(0, QIcon(QPixmap::fromImage(*icon)));
    }
    // The caption is worked out for each listing, since it depends on whether the folder just
    // entered holds this same website.
    pusOK()->setText(Text(claPublishRun::IsSameWebsite(tcpServer) ? "ButtonUpdate" : "ButtonPublish"));
    pusOK()->setEnabled(true);
}

void winPublish::tcpServer_ProtocolMessage(const QString& text)
{
    if (ProtocolShown())
        txtProtocol()->appendPlainText(text);
}

void winPublish::tcpServer_Error()
{
    App::Error(tcpServer.RunError());
    BackToLogin();
}

void winPublish::tcpServer_PublishFinished(bool finished)
{
    // A refused login is reported here too, once the connection has quit; names the server
    // refused are told also of a run that finished.
    QStringList reports;
    // Both reports can apply to one run, so they are joined into a single message.
    if (!finished)
        reports.append(tcpServer.RunError());
    if (!tcpServer.RefusedPaths().isEmpty())
        reports.append(claPublishRun::RefusedText(tcpServer.RefusedPaths()));
    if (!reports.isEmpty())
        App::Error(reports.join(QStringLiteral("\n\n")));
    if (ProtocolShown())
        return;
    // Ending through pusOK is what makes PublishDialogWindow::ShowModal answer true. After a
    // failure the dialog stays open with the login enabled for another try.
    if (finished)
        Action(pusOK());
    else
        BackToLogin();
}
