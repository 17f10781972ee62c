#pragma once

#include "platform/ui/WindowLayout.h"
#include "publish/claFtpSocket.h"
#include "services/ui/claDialogWindow.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTreeWidget;
class claCreateWebsite;
class claPavluneInfoFile;

// The dialog that publishes a freshly built website by FTP: the user picks or types a server
// login (up to ten are remembered, passwords only in the keyring), connects, browses to the
// folder for the site and starts the run, which publishes the whole site or updates the site
// published there before. In debug mode it is wider and shows the FTP protocol and a command
// line. A run that ends completely ends the dialog through its action button.
class winPublish : public claDialogWindow
{
    Q_OBJECT
public:
    explicit winPublish(QWidget* parent = nullptr);

    static constexpr int Width = 586;
    static constexpr int Height = 494;

    // Lists the built files and folders for the upload; called before the dialog is shown.
    void SetPublishFolder(const QString& folder, claCreateWebsite& website, const QString& siteFolder);
    // Marks what the server already holds unchanged.
    void SyncWebsite();
    // Shows a note above the status line for as long as the window is open.
    void ShowNote(const QString& note);

    claFtpSocket tcpServer;

    const WindowLayout& Layout() const { return mLayout; }
    QGroupBox* groLogin() const { return mGroLogin; }
    QComboBox* comServer() const { return mComServer; }
    QLineEdit* txtUser() const { return mTxtUser; }
    QLineEdit* txtPassword() const { return mTxtPassword; }
    QCheckBox* chePassword() const { return mChePassword; }
    QCheckBox* chePassive() const { return mChePassive; }
    claDialogButton* pusOK() const { return mPusOK; }
    claDialogButton* pusCancel() const { return mPusCancel; }
    QTreeWidget* lstFolder() const { return mLstFolder; }
    QProgressBar* proStatus() const { return mProStatus; }
    QLabel* staStatus() const { return mStaStatus; }
    QLabel* staNote() const { return mStaNote; }
    QPlainTextEdit* txtProtocol() const { return mTxtProtocol; }
    QLineEdit* txtShell() const { return mTxtShell; }

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_ChangeButtonCaption() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void comServer_Change();
    bool pusOK_Action();
    bool pusCancel_Action();
    void lstFolder_DoubleClick();
    void txtShell_Return();
    void ConnectToServer();
    void StartRun();

    void tcpServer_Error();
    void tcpServer_FileListReceived(const QString& folderName, const QString& listing);
    void tcpServer_ProtocolMessage(const QString& text);
    void tcpServer_PublishFinished(bool finished);
    void tcpServer_StatusChanged(int status, int value, int maximum, const QString& text);

    void ShowDebugControls();
    void SetLoginEnabled(bool enabled);
    void BackToLogin();
    void LimitField(QLineEdit* field);
    bool InDebugMode() const;
    // Debug mode: the protocol field is shown, and the end of a run leaves the dialog as it is.
    bool ProtocolShown() const;

    WindowLayout mLayout;
    // The controls, found once the layout is built.
    QGroupBox* mGroLogin = nullptr;
    QComboBox* mComServer = nullptr;
    QLineEdit* mTxtUser = nullptr;
    QLineEdit* mTxtPassword = nullptr;
    QCheckBox* mChePassword = nullptr;
    QCheckBox* mChePassive = nullptr;
    claDialogButton* mPusOK = nullptr;
    claDialogButton* mPusCancel = nullptr;
    QTreeWidget* mLstFolder = nullptr;
    QProgressBar* mProStatus = nullptr;
    QLabel* mStaStatus = nullptr;
    QLabel* mStaNote = nullptr;
    QPlainTextEdit* mTxtProtocol = nullptr;
    QLineEdit* mTxtShell = nullptr;
};
