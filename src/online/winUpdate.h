#pragma once

#include "online/claUpdateDownload.h"
#include "platform/ui/WindowLayout.h"
#include "services/ui/claDialogWindow.h"

#include <functional>

class QCheckBox;
class QProgressBar;
class QTextEdit;

// The new-version dialog: what the update service announced, the download into the user's
// Downloads folder with its progress, and the switch of the update check at start-up.
// At most one is open; the update check fills it, runs it modally and closes it.
class winUpdate : public claDialogWindow
{
    Q_OBJECT
public:
    static winUpdate* Instance();

    QString FileName;
    QString DownloadUrl;
    // The SHA-256 the update service gave for the file; empty when it gave none.
    QString Sha256;
    // Where the download goes; the user's Downloads folder unless a test says otherwise.
    QString DownloadsFolder;

    QTextEdit* txtMessage() const;
    QCheckBox* cheCheckAtStartup() const;
    QProgressBar* proDownload() const;
    claDialogButton* pusDownload() const;
    claDialogButton* pusCancel() const;
    const WindowLayout& Layout() const { return mLayout; }
    claUpdateDownload& Download() { return *mDownload; }

    // Fills the message: the title in bold, the description, the file-name line.
    void SetMessage(const QString& title, const QString& description, const QString& fileLine);

    // Shows the folder that holds a finished download; tests replace it.
    using FolderOpener = std::function<void(const QString& folder)>;
    static void SetFolderOpener(FolderOpener opener);

protected:
    explicit winUpdate(QWidget* parent = nullptr);
    void Event_Open() override;
    void Event_ChangeButtonCaption() override;

private:
    bool pusDownload_Action();
    bool pusCancel_Action();
    void Download_Finished(claUpdateDownload::Outcome outcome, const QString& path, int code);
    void Download_Progress(qint64 received, qint64 total);

    WindowLayout mLayout;
    claUpdateDownload* mDownload;
};
