#pragma once

#include "platform/OneBasedList.h"
#include "publish/claFtpConnectionTimeout.h"
#include "publish/claFtpDataSocket.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <cstdint>
#include <memory>

class claPavluneInfoFile;

// The client end of an FTP control connection, driven by the server's replies on the GUI
// thread: logs in, reads the info file and the listing of each folder it enters, and runs one
// publish: deletes what the new site no longer has or has changed, creates folders, uploads
// files, sets permissions and puts the new info file in place last, under a temporary name
// renamed into place, so the server never holds an info file naming files it lacks.
// Every reply line goes through ParseData; Controller picks the next command state and
// DoNext writes its command.
class claFtpSocket : public QObject
{
    Q_OBJECT
public:
    claFtpSocket();
    ~claFtpSocket() override;

    // Error codes of LastErrorCode: the connection was closed or lost, the name was not
    // resolved; other failures are 200 + the socket's error number.
    static constexpr int ErrorClosed = 102;
    static constexpr int ErrorNotResolved = 103;
    static int ErrorCode(QAbstractSocket::SocketError error);
    // What the user is told for such an error code.
    static QString ConnectionErrorText(int code);
    // How often one command is written again after the same kind of refusal.
    static constexpr int MaxRepeats = 3;
    // The name the new info file is uploaded under before it is renamed into place.
    static inline const QString InfoFileUploadName = QStringLiteral("pavlune_info.txt.upload");

    // The command state: one of the names of the command table, "" when nothing is pending.
    QString Command;
    QString User;
    QString Password;
    QString DataSeperator = QStringLiteral("\r\n");
    claFtpDataSocket DataSocket;
    bool PassiveMode = false;
    // The local files and folders to upload in order (each folder before its contents), and the
    // site path of each: the name used on the server and the key in the info files.
    OneBasedList<QString> FileList;
    OneBasedList<QString> FileListPath;
    // The current server folder, "/" or "/" + names + "/"; before connecting the start folder.
    QString WorkingDirectoryPath = QStringLiteral("/");
    std::shared_ptr<claPavluneInfoFile> PavluneInfoFile;
    std::shared_ptr<claPavluneInfoFile> RemotePavluneInfoFile;
    claFtpConnectionTimeout ConnectionTimeout;
    // The status name of the last reply whose code the reply table knows.
    QString Status;
    QString Address;
    quint16 Port = 21;
    int LastErrorCode = 0;

    void Connect();
    void Disconnect();
    bool IsConnected() const;
    // Sends text as it is and logs it (a password masked).
    void Write(const QString& text);
    void CallProtocolMessage(const QString& text);

    // Browsing: enters a folder (a name in the current folder or an absolute path), or goes up.
    void WorkingDirectoryChange(const QString& name);
    void WorkingDirectoryUp();
    // The publish run: the deletion pass (when the server folder has an info file), which goes
    // on with the upload pass.
    void DeleteNextFile();
    void SendNextFile();
    void UpdateFileSendStatus(int percent);
    void Controller();
    bool BufferEmpty() const;

    // Whether the upload list was worked through with nothing refused.
    bool Finished() const { return mFinished; }
    // The site paths whose deletion, creation or upload was refused or aborted.
    const QStringList& FailedPaths() const { return mFailedPaths; }
    // The site paths the server refused for a name beginning with "." (answering 550 or 553):
    // many servers keep their users off such names. The run goes on past them, and the info
    // file it leaves on the server does not list them, so the next run tries them again.
    const QStringList& RefusedPaths() const { return mRefusedPaths; }
    // Why the last run did not finish, ready to show: never empty once a run has ended
    // unfinished (the connection's own errors included); "" when it finished or nothing was run.
    const QString& RunError() const { return mRunError; }

    // Reports of the data connection and the time-out.
    void DataConnectionClosed();
    void TransferAlive();
    void DataConnectionUp();
    void TimedOut();
    void DownloadTooLarge();

    // A site path from a server's info file that may be deleted: relative, no "." or ".."
    // segments, no backslash, line break or NUL.
    static bool IsSafeRemotePath(const QString& path);
    static bool HasLineBreak(const QString& text);
    // Whether a name in the site path begins with ".".
    static bool HasDotName(const QString& path);
    // The folder name and listing of FileListReceived for a path and an NLST text.
    static QString FolderName(const QString& workingDirectoryPath);
    static QString ListingText(const QString& nlst);

signals:
    void FtpError(int code);
    void FileListReceived(const QString& folderName, const QString& listing);
    void StatusChanged(int status, int value, int maximum, const QString& text);
    void ProtocolMessage(const QString& line);
    void PublishFinished(bool finished);
    void Error();

private:
    void Event_DataAvailable();
    // A reply line far longer than any FTP reply: the peer is no FTP server.
    void ReplyTooLong();
    void Event_Error(QAbstractSocket::SocketError error);
    void Event_Connected();
    void ParseData(const QString& line);
    void SetCommand(const QString& command);
    void DoNext();
    QString CommandText() const;
    void Repeat();
    void EndConnection(bool finished);
    void Abort(const QString& explanation);
    // Sets RunError, with a general text when explanation came empty.
    void SetRunError(const QString& explanation);

    void PrepareDataSocket();
    void SetUpSocketPassiveMode(const QString& reply);
    void ActivateDataSocket();
    QString TransferCommand() const;
    void StartTransfer();
    void ListFolder(int mode);

    // Rows of the reply state machine, by status.
    void CommandSuccessful();
    void TransferComplete();
    void FileError();
    void NoFilesFound();
    void FileOperationDone();
    // Refusals beyond the reply table, and the replies of our own commands.
    void ErrorReply();
    void OtherReply();
    bool IsEntryCommand() const;
    void DeliverInfoFile();
    void DeliverListing();

    QString DeleteKey() const;
    bool DeletesFolder() const;
    // The folder being deleted is gone from the server: it and all it held are sent again.
    void FolderRemoved();
    // A refused RMD: a folder that the site keeps is looked into, as the server may have lost it.
    void FolderNotRemoved();
    // The kept folder cannot be entered: lost on the server.
    void FolderLost();
    // The local info file keeps path as the server has it (DoNotOverwrite).
    bool IsKept(const QString& path) const;
    bool SelectedForDeletion(int index, bool folders);
    bool IsInfoFileEntry(int pos) const;
    int InfoFileEntry() const;
    bool NeedsUpload(int pos) const;
    // The stream an entry is sent from; none when its file cannot be read.
    std::unique_ptr<QIODevice> UploadStreamOf(int pos) const;
    QString CurrentPath() const;
    QString RemoteName() const;
    int32_t LocalPermissions() const;
    bool StartEntry();
    void CheckPermissions();
    void AfterEntry();
    void FailEntry();
    // The server refused path with code: a refused dot-name is passed over, anything else
    // keeps the run from finishing.
    void NotPublished(const QString& path, int code);
    void DeletionRefused(int code);
    void Finish();

    QTcpSocket mSocket;
    QByteArray mReceived;
    int FileListPos = 0;
    bool mFinished = false;
    int RemotePavluneInfoFilePos = -1;
    bool RemotePavluneInfoFileFolderDelete = false;
    QString WorkingDirectoryPathTemp;
    QString LastServerMessage;
    int LastServerCode = 0;
    int mRepeats = 0;
    int mMultiLineCode = 0;
    // Runs from the first line of a multi-line reply: the whole reply must come within the time-out.
    QElapsedTimer mMultiLineClock;
    bool mInfoFileSending = false;
    bool mEnded = false;
    QStringList mFailedPaths;
    QStringList mRefusedPaths;
    QString mRunError;
};
