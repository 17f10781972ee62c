/*
 * Publishes a site over FTP as a state machine driven by the server's replies. Command names the
 * request that is pending and Status the meaning of the latest reply; ParseData turns each line
 * into a Status, Controller picks the next Command from the two, and DoNext writes it. After login
 * and folder change the info file and listing of the folder are read, then Command is emptied and
 * the run waits for a call from outside. DeleteNextFile works through the remote info file,
 * SendNextFile through the local list, and Finish sends QUIT. Once mEnded is set, later events are
 * ignored.
 */
#include "publish/claFtpSocket.h"

#include "publish/claPavluneInfoFile.h"
#include "services/Multilingual.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The values of Command; an empty one means that nothing is pending. CommandText turns them into
// the line to send, with two exceptions: PREPARE_DATA_SOCKET is written by PrepareDataSocket, as
// PASV or PORT, and CLOSE_DATA sends nothing.
const QString kSendUser = QStringLiteral("SEND_USER");
const QString kSendPassword = QStringLiteral("SEND_PASSWORD");
const QString kQuit = QStringLiteral("QUIT");
const QString kSetTransferType = QStringLiteral("SET_TRANSFER_TYPE");
const QString kPrepareDataSocket = QStringLiteral("PREPARE_DATA_SOCKET");
const QString kLoadInfoFile = QStringLiteral("LOAD_PAVLUNEINFOFILE");
const QString kGetFileList = QStringLiteral("GET_FILE_LIST");
const QString kWorkingDirChange = QStringLiteral("WORKING_DIR_CHANGE");
const QString kWorkingDirUp = QStringLiteral("WORKING_DIR_UP");
const QString kCreateFolder = QStringLiteral("CREATE_FOLDER");
const QString kDeleteFile = QStringLiteral("DELETE_FILE");
const QString kSendFile = QStringLiteral("SEND_FILE");
const QString kChangePermissions = QStringLiteral("CHANGE_PERMISSIONS");
// Our own states beyond the command table.
const QString kCloseData = QStringLiteral("CLOSE_DATA");        // closing after a refused RETR
const QString kCheckDeleted = QStringLiteral("CHECK_DELETED");  // SIZE: is a refused DELE's file gone?
const QString kCheckFolder = QStringLiteral("CHECK_FOLDER");    // CWD: does a refused MKD's folder exist?
const QString kReturnFolder = QStringLiteral("RETURN_FOLDER");  // CWD back after that test
const QString kCheckKeptFolder = QStringLiteral("CHECK_KEPT_FOLDER");  // CWD: is a kept folder RMD refused there?
const QString kReturnFromKeptFolder = QStringLiteral("RETURN_FROM_KEPT_FOLDER");  // CWD back after that test
// A pair: RNFR is answered 350 and goes on in OtherReply, RNTO is answered 250 and goes on in
// FileOperationDone.
const QString kRenameFrom = QStringLiteral("RENAME_FROM");
const QString kRenameTo = QStringLiteral("RENAME_TO");

// The values of Status, compared only by name, so their spelling does not matter as long as it
// stays distinct. TRANSFER_COMPLETE can also be set without a reply, by DataConnectionClosed.
const QString kCommandSuccessful = QStringLiteral("COMMAND_SUCESSFUL");
const QString kServerReady = QStringLiteral("SERVER_READY");
const QString kGoodbye = QStringLiteral("GODBYE");
const QString kTransferComplete = QStringLiteral("TRANSFER_COMPLETE");
const QString kEnteringPassiveMode = QStringLiteral("ENTERING_PASSIVE_MODE");
const QString kLoggedIn = QStringLiteral("LOGGED_IN");
const QString kFileOperation = QStringLiteral("SUCCESSFUL_FILE_OPERATION");
const QString kDirectoryCreated = QStringLiteral("DIRECTORY_SUCESSFULLY_CREATED");
const QString kPasswordRequired = QStringLiteral("PASSWORD_REQUIRED");
const QString kNoFilesFound = QStringLiteral("NO_FILES_FOUND");
const QString kBadCommand = QStringLiteral("BAD_COMMAND");
const QString kLoginIncorrect = QStringLiteral("LOGIN_INCORRECT");
const QString kFileError = QStringLiteral("FILE_ERROR");

// A reply line far beyond any real reply, whether its line end came or not: the peer is no FTP server.
constexpr qsizetype kMaxReplyLength = 64 * 1024;

// The last resort when even the texts are missing: a failed run is never reported without words.
const QString kUnknownError = QStringLiteral("The website could not be published completely. Publish it again.");

// A code outside this table gives an empty status, and ParseData then sorts it by its range: 213
// and 350 reach OtherReply, 553 reaches ErrorReply. Adding a code here therefore takes it away
// from those methods and hands it to Controller.
QString StatusOfCode(int code)
{
    switch (code) {
    case 200: return kCommandSuccessful;
    case 220: return kServerReady;
    case 221: return kGoodbye;
    case 226: return kTransferComplete;
    case 227: return kEnteringPassiveMode;
    case 230: return kLoggedIn;
    case 250: return kFileOperation;
    case 257: return kDirectoryCreated;
    case 331: return kPasswordRequired;
    case 450: return kNoFilesFound;
    case 500: return kBadCommand;
    case 530: return kLoginIncorrect;
    case 550: return kFileError;
    default: return QString();
    }
}

// The number at the start of the line: "220-Hello" gives 220. A line that starts with no digit
// gives 0, which ParseData passes over.
int LeadingCode(const QString& line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end].isDigit())
        ++end;
    return line.left(end).toInt();
}

QString Text(const char* key, const QString& placeholder = QString())
{
    return Multilingual::GetString(QLatin1String(key), placeholder);
}

// Matches "PASS" alone or followed by a blank, so PASV is not taken for it. The length is tested
// first, because a line of four characters has no line[4].
bool IsPasswordCommand(const QString& line)
{
    return line.startsWith(QLatin1String("PASS"), Qt::CaseInsensitive)
           && (line.size() == 4 || line[4] == QLatin1Char(' '));
}

}

claFtpSocket::claFtpSocket()
    : DataSocket(*this)
    , ConnectionTimeout(*this)
{
    connect(&mSocket, &QTcpSocket::readyRead, this, &claFtpSocket::Event_DataAvailable);
    connect(&mSocket, &QTcpSocket::errorOccurred, this, &claFtpSocket::Event_Error);
    connect(&mSocket, &QTcpSocket::connected, this, &claFtpSocket::Event_Connected);
}

// The socket is a member and is destroyed only after this body. Its signals are cut here, because
// closing it could otherwise still call into an object that is half gone.
claFtpSocket::~claFtpSocket()
{
    mSocket.disconnect(this);
}

QString claFtpSocket::ConnectionErrorText(int code)
{
    switch (code) {
    case ErrorClosed: return Text("PublishErrorConnectionLost");
    case ErrorNotResolved: return Text("PublishErrorServerNotFound");
    default: return Text("PublishInternetConnectionError");
    }
}

// Codes other than the two named ones are Qt's number plus 200, so a socket time-out, 5 in Qt,
// becomes 205 and a refused connection, 0 in Qt, becomes 200. That keeps them apart from the 0
// that Connect sets for no error.
int claFtpSocket::ErrorCode(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::RemoteHostClosedError: return ErrorClosed;
    case QAbstractSocket::HostNotFoundError: return ErrorNotResolved;
    default: return 200 + static_cast<int>(error);
    }
}

// A line break inside a name or password would end the FTP command early, and the server would
// read the rest as a command of its own. The null character is refused along with it.
bool claFtpSocket::HasLineBreak(const QString& text)
{
    return text.contains(QChar(13)) || text.contains(QChar(10)) || text.contains(QChar(0));
}

// True when a folder or the file itself has a dot name: "images/.cache/a.png" counts,
// "images/a.b.png" does not. NotPublished judges refused paths by it.
bool claFtpSocket::HasDotName(const QString& path)
{
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::any_of(names.begin(), names.end(), [](const QString& name) { return name.startsWith(QLatin1Char('.')); });
}

// Accepts only a path that stays below the working directory: "images/" and "images/a.png" pass,
// while an empty path, "/a", "a//b", "../a" and any backslash fail. One slash at the end marks a
// folder, so the empty segment behind it is dropped before the check; "a//" still leaves an empty
// one and fails.
bool claFtpSocket::IsSafeRemotePath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) || HasLineBreak(path))
        return false;
    QStringList segments = path.split(QLatin1Char('/'));
    if (path.endsWith(QLatin1Char('/')))
        segments.removeLast();
    for (const QString& segment : std::as_const(segments))
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    return true;
}

// Takes the last folder of a path that ends in a slash: "/site/images/" splits into "", "site",
// "images", "", and the last but one is "images". For "/" the result is empty.
QString claFtpSocket::FolderName(const QString& workingDirectoryPath)
{
    const QStringList fields = workingDirectoryPath.split(QLatin1Char('/'));
    return fields.size() >= 2 ? fields[fields.size() - 2] : QString();
}

// Where the server ends its lines with carriage return and line feed, the carriage return stays as
// the only separator.
QString claFtpSocket::ListingText(const QString& nlst)
{
    QString listing = nlst;
    listing.remove(QChar(10));
    return listing;
}

// Connection.

void claFtpSocket::Connect()
{
    // The object can be connected again after a run, so what the last run left behind is cleared
    // first. WorkingDirectoryPath is kept on purpose: it is the folder CommandSuccessful changes
    // to after the login.
    mReceived.clear();
    mMultiLineCode = 0;
    Command.clear();
    Status.clear();
    LastErrorCode = 0;
    FileListPos = 0;
    // The position before the first entry: DeleteNextFile counts up before it looks. FileListPos
    // starts at 0 for the same reason, since FileList counts from 1.
    RemotePavluneInfoFilePos = -1;
    RemotePavluneInfoFileFolderDelete = false;
    mFinished = false;
    mInfoFileSending = false;
    mEnded = false;
    mFailedPaths.clear();
    mRefusedPaths.clear();
    mRunError.clear();
    DataSocket.Mode = claFtpDataSocket::ModeInfoFile;
    mSocket.abort();
    // PASV and PORT speak IPv4 only.
    mSocket.connectToHost(Address, Port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
}

// Ends the run silently, with neither PublishFinished nor Error. mEnded is set before the sockets
// are aborted, so whatever they still report finds the run over.
void claFtpSocket::Disconnect()
{
    mEnded = true;
    ConnectionTimeout.Off();
    mSocket.abort();
    DataSocket.Abort();
}

bool claFtpSocket::IsConnected() const
{
    return mSocket.state() == QAbstractSocket::ConnectedState;
}

// Sends the text unchanged, as UTF-8. Only the copy for the protocol loses its separator and, for
// PASS, the password.
void claFtpSocket::Write(const QString& text)
{
    QString shown = text;
    const qsizetype end = shown.indexOf(DataSeperator);
    if (end >= 0)
        shown.remove(end, DataSeperator.size());
    if (IsPasswordCommand(shown))
        shown = QStringLiteral("PASS ********");
    CallProtocolMessage(QStringLiteral("-> ") + shown);
    mSocket.write(text.toUtf8());
}

void claFtpSocket::CallProtocolMessage(const QString& text)
{
    emit ProtocolMessage(text);
}

// Nothing is sent yet: in FTP the server speaks first, and its 220 greeting makes Controller send
// USER. Until then only the reply timer runs.
void claFtpSocket::Event_Connected()
{
    CallProtocolMessage(QStringLiteral("FTP: connected"));
    ConnectionTimeout.WaitForReply();
    emit StatusChanged(1, 0, 0, QString());
}

// The server closing the connection arrives here as an error too. While QUIT is pending that is an
// ordinary end, and the result is what Finish recorded in mFinished. At any other time the run
// ends with Error instead of PublishFinished.
void claFtpSocket::Event_Error(QAbstractSocket::SocketError error)
{
    if (mEnded)
        return;
    LastErrorCode = ErrorCode(error);
    CallProtocolMessage(QStringLiteral("FTP: error ") + QString::number(LastErrorCode));
    ConnectionTimeout.Off();
    DataSocket.Abort();
    if (Command == kQuit) {
        EndConnection(mFinished);
        return;
    }
    mEnded = true;
    SetRunError(ConnectionErrorText(LastErrorCode));
    emit Error();
}

// mEnded lets only the first call of a run through, so PublishFinished is emitted at most once. A
// reason set earlier, such as the one of a refused login, is kept; a failed run without a reason
// gets the general text.
void claFtpSocket::EndConnection(bool finished)
{
    if (mEnded)
        return;
    mEnded = true;
    Command.clear();
    ConnectionTimeout.Off();
    DataSocket.Abort();
    if (!finished && mRunError.isEmpty())
        SetRunError(QString());
    emit StatusChanged(0, 0, 1, QString());
    emit PublishFinished(finished);
}

// Gives up at once, without a QUIT. The explanation is stored before EndConnection runs, which
// would otherwise fill in the general text.
void claFtpSocket::Abort(const QString& explanation)
{
    if (mEnded)
        return;
    SetRunError(explanation);
    CallProtocolMessage(QStringLiteral("FTP: gave up: ") + mRunError);
    mSocket.abort();
    EndConnection(false);
}

// Falls back in two steps, first to the translated general text, then to the built-in one, so
// mRunError is never empty after this call.
void claFtpSocket::SetRunError(const QString& explanation)
{
    mRunError = explanation;
    if (mRunError.isEmpty())
        mRunError = Text("PublishErrorUnknown");
    if (mRunError.isEmpty())
        mRunError = kUnknownError;
}

// When only the goodbye is missing, the work is already done or given up, so the result in
// mFinished stands. A silent server at QUIT does not turn a complete site into a failed one.
void claFtpSocket::TimedOut()
{
    CallProtocolMessage(QStringLiteral("FTP: time-out"));
    if (Command == kQuit) {
        mSocket.abort();
        EndConnection(mFinished);
        return;
    }
    Abort(Text("PublishErrorTimeout"));
}

void claFtpSocket::DownloadTooLarge()
{
    Abort(Text("PublishErrorServerTooMuch"));
}

// Only restarts a timer that is running. SetCommand turns it off when nothing is pending, and a
// late reply must not start it again while the run waits for the user.
void claFtpSocket::TransferAlive()
{
    if (ConnectionTimeout.isActive())
        ConnectionTimeout.Restart();
}

void claFtpSocket::DataConnectionUp()
{
    // From now on the server's replies and the transfer's bytes are awaited.
    if (ConnectionTimeout.isActive())
        ConnectionTimeout.WaitForReply();
}

// Replies.

bool claFtpSocket::BufferEmpty() const
{
    // Tells whether a complete line is waiting; the beginning of an unfinished one may still be in
    // mReceived. Controller uses this to act on the last of several equal replies.
    return !mReceived.contains(DataSeperator.toUtf8());
}

// Replies come in pieces of any size: complete lines are taken out one by one, and a rest without
// its separator waits for the next call. mEnded is tested in each round because ParseData may end
// the run. The length is checked twice, once for a line that has its end and once for a rest that
// does not.
void claFtpSocket::Event_DataAvailable()
{
    mReceived += mSocket.readAll();
    const QByteArray separator = DataSeperator.toUtf8();
    while (!mEnded && !BufferEmpty()) {
        const qsizetype end = mReceived.indexOf(separator);
        if (end > kMaxReplyLength)
            return ReplyTooLong();
        const QString line = QString::fromUtf8(mReceived.left(end));
        // The line leaves the buffer before it is handled, so that BufferEmpty, asked from
        // Controller, speaks of what follows it.
        mReceived.remove(0, end + separator.size());
        ParseData(line);
    }
    if (!mEnded && mReceived.size() > kMaxReplyLength)
        ReplyTooLong();
}

void claFtpSocket::ReplyTooLong()
{
    CallProtocolMessage(QStringLiteral("<- ") + QString::fromUtf8(mReceived.left(80)) + QStringLiteral("..."));
    Abort(Text("PublishErrorReplyTooLong"));
}

// Only the last line of a reply sets LastServerCode and Status, whereas LastServerMessage takes
// each line. Codes with a status go to Controller and the others are sorted by range. A code
// without a status leaves the old Status in place.
void claFtpSocket::ParseData(const QString& line)
{
    CallProtocolMessage(QStringLiteral("<- ") + line);
    const int code = LeadingCode(line);
    LastServerMessage = line;
    // The lines of a multi-line reply before its last one ("220-" ... "220 ") only inform, and
    // they do not count as a sign of life: a reply without end must not keep the run waiting.
    if (mMultiLineCode != 0) {
        // Only the opening code followed by a blank ends the reply. For "220-Hello", "Welcome",
        // "220 Ready" the first line sets mMultiLineCode to 220, the second has code 0 and is
        // passed over, and the third goes on as an ordinary 220. The clock runs from the first
        // line, so the whole reply has to fit into one ReplyPeriod.
        if (code != mMultiLineCode || line.size() < 4 || line[3] != QLatin1Char(' ')) {
            if (mMultiLineClock.elapsed() > ConnectionTimeout.ReplyPeriod)
                TimedOut();
            return;
        }
        mMultiLineCode = 0;
    } else if (code >= 100 && line.size() >= 4 && line[3] == QLatin1Char('-')) {
        mMultiLineCode = code;
        mMultiLineClock.start();
        TransferAlive();
        return;
    }
    TransferAlive();
    LastServerCode = code;
    const QString status = StatusOfCode(code);
    // 421 is tested before the other refusals because with it the server closes the whole
    // connection. ErrorReply could charge it to a single entry and try to go on.
    if (!status.isEmpty()) {
        Status = status;
        Controller();
    } else if (code == 421) {
        Abort(Text("PublishErrorServerReply", line));
    } else if (code >= 400) {
        ErrorReply();
    } else if (code >= 200) {
        OtherReply();
    }
    // 1xx only announces a transfer; the command stays pending.
}

// Writing commands.

void claFtpSocket::SetCommand(const QString& command)
{
    // Only sets the state; DoNext does the sending. The repeat count starts anew with each call,
    // and an empty command stops the timer.
    Command = command;
    mRepeats = 0;
    if (command.isEmpty())
        ConnectionTimeout.Off();
}

// Writes the pending Command without changing it, so Repeat can call it again. With an empty
// Command, or CLOSE_DATA, there is no text and nothing happens. The line break test is the last
// one before the wire and covers user name and password as well; it ends the whole run, which is
// why callers that can skip a single name check it earlier.
void claFtpSocket::DoNext()
{
    if (Command == kPrepareDataSocket) {
        PrepareDataSocket();
        return;
    }
    const QString text = CommandText();
    if (text.isEmpty())
        return;
    if (HasLineBreak(text)) {
        Abort(Text("PublishErrorUnsafeText"));
        return;
    }
    // A transfer command goes on waiting for its data connection.
    if (Command == TransferCommand())
        ConnectionTimeout.WaitForData();
    else
        ConnectionTimeout.WaitForReply();
    Write(text + DataSeperator);
}

QString claFtpSocket::CommandText() const
{
    if (Command == kSendUser)
        return QStringLiteral("USER ") + User;
    if (Command == kSendPassword)
        return QStringLiteral("PASS ") + Password;
    if (Command == kQuit)
        return QStringLiteral("QUIT");
    if (Command == kSetTransferType)
        return QStringLiteral("TYPE I");
    if (Command == kLoadInfoFile)
        return QStringLiteral("RETR ") + claPavluneInfoFile::FileName;
    if (Command == kGetFileList)
        return QStringLiteral("NLST");
    if (Command == kWorkingDirChange)
        return QStringLiteral("CWD ") + WorkingDirectoryPathTemp;
    if (Command == kWorkingDirUp)
        return QStringLiteral("CDUP");
    if (Command == kCreateFolder)
        return QStringLiteral("MKD ") + CurrentPath();
    if (Command == kDeleteFile)
        return (DeletesFolder() ? QStringLiteral("RMD ") : QStringLiteral("DELE ")) + DeleteKey();
    if (Command == kSendFile)
        return QStringLiteral("STOR ") + RemoteName();
    // The mode is written in octal, as chmod expects: 0777, which is 511 in decimal, is sent as
    // "777".
    if (Command == kChangePermissions)
        return QStringLiteral("SITE chmod ") + QString::number(LocalPermissions(), 8) + QLatin1Char(' ') + RemoteName();
    if (Command == kCheckDeleted)
        return QStringLiteral("SIZE ") + DeleteKey();
    // The checks use the full path, "/site/" and "images/" giving "/site/images/". A CWD that
    // succeeds moves the working directory, and the other commands name their files relative to
    // it, so each such check is followed by a CWD back.
    if (Command == kCheckFolder)
        return QStringLiteral("CWD ") + WorkingDirectoryPath + CurrentPath();
    if (Command == kCheckKeptFolder)
        return QStringLiteral("CWD ") + WorkingDirectoryPath + DeleteKey();
    if (Command == kReturnFolder || Command == kReturnFromKeptFolder)
        return QStringLiteral("CWD ") + WorkingDirectoryPath;
    if (Command == kRenameFrom)
        return QStringLiteral("RNFR ") + InfoFileUploadName;
    if (Command == kRenameTo)
        return QStringLiteral("RNTO ") + claPavluneInfoFile::FileName;
    return QString();
}

// Sends the pending command again, at most MaxRepeats times. It goes through DoNext and not
// SetCommand, which would reset the count and let the repeats go on without end.
void claFtpSocket::Repeat()
{
    if (Command.isEmpty())
        return;
    if (++mRepeats > MaxRepeats) {
        Abort(Text("PublishErrorTooManyRepeats", LastServerMessage));
        return;
    }
    DoNext();
}

// Data connections.

void claFtpSocket::PrepareDataSocket()
{
    // Agrees on a data connection before a transfer. In passive mode the server names a port in
    // its 227 reply; otherwise we listen ourselves and tell it our address and port, which it
    // confirms with 200. Both ways lead to StartTransfer.
    ConnectionTimeout.WaitForData();
    if (PassiveMode) {
        Write(QStringLiteral("PASV") + DataSeperator);
        return;
    }
    const QHostAddress local = mSocket.localAddress();
    if (!DataSocket.Listen(local, mSocket.peerAddress())) {
        Abort(Text("PublishInternetConnectionError"));
        return;
    }
    // Connect allows IPv4 only, so the local address fits into 32 bits. Its four bytes are written
    // from the highest to the lowest.
    const quint32 address = local.toIPv4Address();
    QStringList fields;
    for (int shift = 24; shift >= 0; shift -= 8)
        fields.append(QString::number((address >> shift) & 0xff));
    // The port goes out as two bytes, the high one first: 50000 becomes 195,80, because 195 * 256
    // + 80 = 50000.
    fields.append(QString::number(DataSocket.Port / 256));
    fields.append(QString::number(DataSocket.Port % 256));
    Write(QStringLiteral("PORT ") + fields.join(QLatin1Char(',')) + DataSeperator);
}

// Reads the port from the last two of six numbers: "(10,0,0,5,195,80)" gives 195 * 256 + 80 =
// 50000.
void claFtpSocket::SetUpSocketPassiveMode(const QString& reply)
{
    static const QRegularExpression numbers(QStringLiteral("(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)"));
    const QRegularExpressionMatch match = numbers.match(reply);
    // 256 stands for "no match", so the range check below rejects an unreadable reply together
    // with a number too large for a byte.
    const int high = match.hasMatch() ? match.captured(5).toInt() : 256;
    const int low = match.hasMatch() ? match.captured(6).toInt() : 256;
    if (high > 255 || low > 255) {
        Abort(Text("PublishErrorServerReply", reply));
        return;
    }
    // Only the port is taken: the data connection goes where the control connection goes.
    DataSocket.Address = mSocket.peerAddress();
    DataSocket.Port = static_cast<quint16>(high * 256 + low);
}

// Without passive mode the server opens the connection to the port PrepareDataSocket listens on,
// and nothing is left to do here.
void claFtpSocket::ActivateDataSocket()
{
    if (PassiveMode)
        DataSocket.Connect();
}

// The mode of the data socket decides what is transferred, so it has to be set before
// PrepareDataSocket is sent.
QString claFtpSocket::TransferCommand() const
{
    switch (DataSocket.Mode) {
    case claFtpDataSocket::ModeInfoFile: return kLoadInfoFile;
    case claFtpDataSocket::ModeFileList: return kGetFileList;
    default: return kSendFile;
    }
}

// Command is set before the data connection is started, because the closing of that connection
// leads back to Controller, which goes by Command.
void claFtpSocket::StartTransfer()
{
    SetCommand(TransferCommand());
    ActivateDataSocket();
    DoNext();
}

// Starts a download in the current folder. With ModeInfoFile both are fetched: DeliverInfoFile, or
// FileError when there is no info file, calls this again with ModeFileList.
void claFtpSocket::ListFolder(int mode)
{
    DataSocket.Mode = mode;
    SetCommand(kPrepareDataSocket);
    DoNext();
}

// The reply state machine.

void claFtpSocket::Controller()
{
    // A server may greet with several 220 replies at once. Only the last one in the buffer sends
    // USER, or the login would be started twice; the 230 below is handled the same way.
    if (Status == kServerReady) {
        if (BufferEmpty()) {
            SetCommand(kSendUser);
            DoNext();
        }
    } else if (Status == kPasswordRequired) {
        SetCommand(kSendPassword);
        DoNext();
    } else if (Status == kLoginIncorrect) {
        // The connection is still closed in order. mFinished is false during the login, so the
        // goodbye reports a failed run, and EndConnection keeps the text set here.
        SetCommand(kQuit);
        SetRunError(Text("PublishErrorUserPasswordIncorrect"));
        emit FtpError(1);
        DoNext();
    } else if (Status == kLoggedIn) {
        if (BufferEmpty()) {
            SetCommand(kSetTransferType);
            emit StatusChanged(2, 0, 1, WorkingDirectoryPath);
            DoNext();
        }
    } else if (Status == kCommandSuccessful) {
        CommandSuccessful();
    } else if (Status == kTransferComplete) {
        TransferComplete();
    } else if (Status == kDirectoryCreated) {
        if (Command == kCreateFolder)
            CheckPermissions();
    } else if (Status == kFileError) {
        FileError();
    } else if (Status == kNoFilesFound) {
        NoFilesFound();
    } else if (Status == kEnteringPassiveMode) {
        // A 227 counts only while a data connection is being prepared.
        if (Command == kPrepareDataSocket) {
            SetUpSocketPassiveMode(LastServerMessage);
            // An unusable address has already ended the run in SetUpSocketPassiveMode, and no
            // transfer may follow.
            if (!mEnded)
                StartTransfer();
        }
    } else if (Status == kFileOperation) {
        FileOperationDone();
    } else if (Status == kBadCommand) {
        // SITE chmod is an extra that servers need not know, so the entry counts as sent without
        // it. A refused upload command costs only its entry, and the rest is tried again.
        if (Command == kChangePermissions)
            AfterEntry();
        else if (IsEntryCommand())
            ErrorReply();
        else
            Repeat();
    } else if (Status == kGoodbye) {
        // A goodbye we did not ask for: the server ended the connection in the middle.
        if (Command != kQuit && !mFinished)
            SetRunError(Text("PublishErrorConnectionLost"));
        if (BufferEmpty()) {
            mSocket.disconnectFromHost();
            EndConnection(mFinished);
        }
    }
}

// 200 answers TYPE, PORT and SITE chmod alike, so Command tells which one succeeded. Any other 200
// repeats the command, except in the upload pass, where it is ignored.
void claFtpSocket::CommandSuccessful()
{
    // The wanted folder moves to WorkingDirectoryPathTemp, and "/" is the working directory until
    // the server confirms the change with 250. If it refuses, the folder of the login is listed
    // under "/". A path with a line break is treated like a refused one, since DoNext would end
    // the run over it.
    if (Command == kSetTransferType && WorkingDirectoryPath != QLatin1String("/")) {
        WorkingDirectoryPathTemp = WorkingDirectoryPath;
        WorkingDirectoryPath = QStringLiteral("/");
        DataSocket.Mode = claFtpDataSocket::ModeInfoFile;
        if (HasLineBreak(WorkingDirectoryPathTemp)) {
            ListFolder(claFtpDataSocket::ModeInfoFile);
            return;
        }
        SetCommand(kWorkingDirChange);
        DoNext();
    } else if (Command == kSetTransferType) {
        ListFolder(claFtpDataSocket::ModeInfoFile);
    } else if (Command == kPrepareDataSocket) {
        StartTransfer();
    } else if (Command == kChangePermissions) {
        AfterEntry();
    } else if (DataSocket.Mode != claFtpDataSocket::ModeUpload) {
        Repeat();
    }
}

// A download is complete only when the data connection has closed and the 226 has come, in either
// order. If the 226 is first, HasClosed is still false and nothing happens; DataConnectionClosed
// then calls Controller again, LastServerCode is still 226, and the data is delivered. If the
// closing is first, the code is not yet 226 and the reply brings the delivery.
void claFtpSocket::TransferComplete()
{
    // The 226 may come before the data connection is even up: the server can be quicker than us.
    const bool closed = DataSocket.HasClosed() && LastServerCode == 226;
    if (DataSocket.Mode == claFtpDataSocket::ModeUpload) {
        if (Command == kSendFile)
            CheckPermissions();
    } else if (DataSocket.Mode == claFtpDataSocket::ModeInfoFile) {
        if (closed && Command == kLoadInfoFile)
            DeliverInfoFile();
    } else if (closed && Command == kGetFileList) {
        DeliverListing();
    }
}

// The info file is read before the listing, so RemotePavluneInfoFile already belongs to the new
// folder when FileListReceived is emitted.
void claFtpSocket::DeliverInfoFile()
{
    const QString text = QString::fromUtf8(DataSocket.PavluneInfoFileBuffer);
    DataSocket.PavluneInfoFileBuffer.clear();
    // An empty info file says nothing about the folder: it counts as none.
    RemotePavluneInfoFile.reset();
    if (!text.trimmed().isEmpty()) {
        RemotePavluneInfoFile = std::make_shared<claPavluneInfoFile>();
        RemotePavluneInfoFile->SetData(text);
    }
    ListFolder(claFtpDataSocket::ModeFileList);
}

// Command is emptied before the signals: a receiver may start the next command at once, and
// emptying it afterwards would wipe that out.
void claFtpSocket::DeliverListing()
{
    const QString listing = ListingText(QString::fromUtf8(DataSocket.FileListBuffer));
    DataSocket.FileListBuffer.clear();
    SetCommand(QString());
    emit FileListReceived(FolderName(WorkingDirectoryPath), listing);
    emit StatusChanged(2, 0, 1, WorkingDirectoryPath);
}

// For NLST a 450 means an empty folder, which is reported as an empty listing without an info
// file. For any other command it is a refusal.
void claFtpSocket::NoFilesFound()
{
    if (Command != kGetFileList) {
        ErrorReply();
        return;
    }
    RemotePavluneInfoFile.reset();
    DataSocket.Abort();
    DataSocket.FileListBuffer.clear();
    SetCommand(QString());
    emit StatusChanged(2, 0, 1, WorkingDirectoryPath);
    emit FileListReceived(FolderName(WorkingDirectoryPath), QString());
}

// 250 answers CWD, CDUP, DELE, RMD and RNTO, and Command tells which. WorkingDirectoryPath takes
// the new folder only here, once the server has really changed to it.
void claFtpSocket::FileOperationDone()
{
    if (Command == kWorkingDirUp || Command == kWorkingDirChange) {
        WorkingDirectoryPath = WorkingDirectoryPathTemp;
        ListFolder(DataSocket.Mode);
    } else if (Command == kDeleteFile) {
        // Has to run before DeleteNextFile, which moves the position DeleteKey reads.
        if (DeletesFolder())
            FolderRemoved();
        DeleteNextFile();
    } else if (Command == kCheckFolder) {
        // The folder exists after all; back to the site folder.
        SetCommand(kReturnFolder);
        DoNext();
    } else if (Command == kReturnFolder) {
        CheckPermissions();
    } else if (Command == kCheckKeptFolder) {
        // The folder is there, holding what the site keeps; back to the site folder.
        SetCommand(kReturnFromKeptFolder);
        DoNext();
    } else if (Command == kReturnFromKeptFolder) {
        DeleteNextFile();
    } else if (Command == kRenameTo) {
        Finish();
    } else {
        Repeat();
    }
}

// What a 550 means depends on the command. A folder that cannot be entered leaves the current one
// to be listed, a missing info file is normal for a folder not published before, and a refused
// entry is recorded while the run goes on. Only a command with no such way out ends the run.
void claFtpSocket::FileError()
{
    const bool infoFileRead = Command == kLoadInfoFile || Command == kCloseData || Command == kWorkingDirUp;
    if (Command == kDeleteFile) {
        if (DeletesFolder()) {
            FolderNotRemoved();
        } else {
            // The server answers 550 both for a file it will not delete and for one that is gone.
            // SIZE tells them apart: 213 means it is still there, another 550 that it is gone and
            // needs no deletion.
            SetCommand(kCheckDeleted);
            DoNext();
        }
    } else if (Command == kCheckDeleted) {
        DeleteNextFile();
    } else if (Command == kCheckKeptFolder) {
        FolderLost();
    } else if (Command == kWorkingDirChange) {
        ListFolder(claFtpDataSocket::ModeInfoFile);
    } else if (infoFileRead && DataSocket.Mode == claFtpDataSocket::ModeInfoFile && DataSocket.IsConnected()) {
        // The rest follows when the data connection reports its closing.
        SetCommand(kCloseData);
        // DataConnectionClosed leaves the Status FILE_ERROR alone, so this method runs a second
        // time. The connection is down by then, and the next branch goes on to the listing.
        DataSocket.Disconnect();
    } else if (infoFileRead && DataSocket.Mode == claFtpDataSocket::ModeInfoFile) {
        RemotePavluneInfoFile.reset();
        ListFolder(claFtpDataSocket::ModeFileList);
    } else if (Command == kChangePermissions) {
        AfterEntry();
    } else if (Command == kCreateFolder) {
        // Refused, or the folder is there already: a CWD into it tells.
        SetCommand(kCheckFolder);
        DoNext();
    } else if (Command == kCheckFolder || IsEntryCommand()) {
        FailEntry();
    } else if (Command == kRenameFrom || Command == kRenameTo) {
        FailEntry();
    } else if (DataSocket.Mode == claFtpDataSocket::ModeFileList) {
        Repeat();
    } else if (!Command.isEmpty()) {
        Abort(Text("PublishErrorServerReply", LastServerMessage));
    }
}

// The commands whose refusal concerns just the current entry. The mode is part of the test because
// PREPARE_DATA_SOCKET also precedes the downloads, where no entry can be blamed.
bool claFtpSocket::IsEntryCommand() const
{
    return DataSocket.Mode == claFtpDataSocket::ModeUpload
           && (Command == kSendFile || Command == kPrepareDataSocket || Command == kCreateFolder);
}

// Takes refusals that have no status, such as 553, and those Controller passes on. A refusal with
// no command pending is ignored. DELE refused with a code other than 550 counts as refused at
// once, without the SIZE check.
void claFtpSocket::ErrorReply()
{
    if (Command.isEmpty())
        return;
    if (Command == kChangePermissions) {
        AfterEntry();
    } else if (IsEntryCommand() || Command == kCheckFolder || Command == kRenameFrom || Command == kRenameTo) {
        FailEntry();
    } else if (Command == kDeleteFile) {
        DeletionRefused(LastServerCode);
    } else if (Command == kCheckDeleted) {
        // Asked only after the DELE was answered 550.
        DeletionRefused(550);
    } else if (Command == kCheckKeptFolder) {
        FolderLost();
    } else if (Command == kWorkingDirChange) {
        ListFolder(claFtpDataSocket::ModeInfoFile);
    } else {
        Abort(Text("PublishErrorServerReply", LastServerMessage));
    }
}

void claFtpSocket::OtherReply()
{
    if (LastServerCode == 213 && Command == kCheckDeleted) {
        // The file is still there: its deletion, answered 550, was refused.
        DeletionRefused(550);
    } else if (LastServerCode == 350 && Command == kRenameFrom) {
        SetCommand(kRenameTo);
        DoNext();
    }
}

// The closing is handled like a reply, by way of Controller. FILE_ERROR is kept, because after a
// refused RETR the closing completes the refusal and not a transfer.
void claFtpSocket::DataConnectionClosed()
{
    if (mEnded)
        return;
    if (Status != kFileError)
        Status = kTransferComplete;
    Controller();
}

// Browsing.

void claFtpSocket::WorkingDirectoryChange(const QString& name)
{
    // From "/site/" the name "images" gives "/site/images/", while a name with a leading slash
    // replaces the whole path. The result waits in WorkingDirectoryPathTemp until the server
    // answers 250.
    WorkingDirectoryPathTemp = name.startsWith(QLatin1Char('/')) ? name + QLatin1Char('/')
                                                                 : WorkingDirectoryPath + name + QLatin1Char('/');
    DataSocket.Mode = claFtpDataSocket::ModeInfoFile;
    if (HasLineBreak(WorkingDirectoryPathTemp)) {
        CallProtocolMessage(QStringLiteral("FTP: a folder name with a line break was not sent"));
        ListFolder(claFtpDataSocket::ModeInfoFile);
        return;
    }
    SetCommand(kWorkingDirChange);
    DoNext();
}

// Rebuilds the path without its last folder: "/site/images/" splits into four fields, of which the
// first two give "/site/".
void claFtpSocket::WorkingDirectoryUp()
{
    const QStringList fields = WorkingDirectoryPath.split(QLatin1Char('/'));
    WorkingDirectoryPathTemp.clear();
    for (qsizetype i = 0; i + 2 < fields.size(); ++i)
        WorkingDirectoryPathTemp += fields[i] + QLatin1Char('/');
    DataSocket.Mode = claFtpDataSocket::ModeInfoFile;
    SetCommand(kWorkingDirUp);
    DoNext();
}

// The deletion pass.

void claFtpSocket::DeletionRefused(int code)
{
    // A folder that stays is no failure and is not recorded; a file is.
    if (!DeletesFolder())
        NotPublished(DeleteKey(), code);
    DeleteNextFile();
}

// Valid only in the deletion pass, while RemotePavluneInfoFilePos stands on an entry.
// DeleteNextFile sees to that before it sets DELETE_FILE.
QString claFtpSocket::DeleteKey() const
{
    return RemotePavluneInfoFile->Key(RemotePavluneInfoFilePos).toString();
}

bool claFtpSocket::DeletesFolder() const
{
    return RemotePavluneInfoFile->GetFileInfo(DeleteKey())->Folder;
}

void claFtpSocket::FolderRemoved()
{
    // The folder is not on the server now: kept or not, the upload pass makes it again with
    // everything it held.
    if (!PavluneInfoFile)
        return;
    // Clearing DoNotOverwrite makes IsKept false, and NeedsUpload then picks the entry again. The
    // key "images/" covers the folder itself and "images/a.png", but not "images2/a.png". Letter
    // case is ignored.
    const QString key = DeleteKey();
    for (int i = 0; i < PavluneInfoFile->Count(); ++i) {
        const QString path = PavluneInfoFile->Key(i).toString();
        if (path.startsWith(key, Qt::CaseInsensitive))
            PavluneInfoFile->GetFileInfo(path)->DoNotOverwrite = false;
    }
}

void claFtpSocket::FolderNotRemoved()
{
    // It holds what the site keeps, or it is no longer there at all: a look inside tells.
    if (IsKept(DeleteKey())) {
        SetCommand(kCheckKeptFolder);
        DoNext();
        return;
    }
    // A folder the site does not keep may stay on the server without failing the run.
    DeleteNextFile();
}

void claFtpSocket::FolderLost()
{
    FolderRemoved();
    DeleteNextFile();
}

// A kept entry is one the local info file marks DoNotOverwrite: its file is neither deleted nor
// sent. Without a local info file, or without an entry there, nothing is kept.
bool claFtpSocket::IsKept(const QString& path) const
{
    return PavluneInfoFile && PavluneInfoFile->HasKey(path) && PavluneInfoFile->GetFileInfo(path)->DoNotOverwrite;
}

bool claFtpSocket::SelectedForDeletion(int index, bool folders)
{
    const QString key = RemotePavluneInfoFile->Key(index).toString();
    if (RemotePavluneInfoFile->GetFileInfo(key)->Folder != folders)
        return false;
    // The info file is replaced by a rename at the end; deleting it first would lose the record.
    if (key.compare(claPavluneInfoFile::FileName, Qt::CaseInsensitive) == 0)
        return false;
    // The keys come from a file on the server, so a path that could lead out of the site folder is
    // passed over and only noted in the protocol.
    if (!IsSafeRemotePath(key)) {
        CallProtocolMessage(QStringLiteral("FTP: skipped the unsafe path ") + QString(key).replace(QChar(13), u' ').replace(QChar(10), u' '));
        return false;
    }
    // Kept folders are tried as well. RMD is refused for a folder that still holds files, and that
    // refusal starts the check whether a kept folder is really there.
    return folders || !IsKept(key);
}

// Sends at most one deletion per call; its reply leads back here. One position serves both passes:
// up for the files, then down for the folders, so that a folder listed behind its parent goes
// first. With "a/", "a/b/", "a/x.png" the order is DELE a/x.png, RMD a/b/, RMD a/. Without a
// remote info file the count is 0 and the upload begins at once.
void claFtpSocket::DeleteNextFile()
{
    emit StatusChanged(3, 0, 0, QString());
    const int count = RemotePavluneInfoFile ? RemotePavluneInfoFile->Count() : 0;
    while (!RemotePavluneInfoFileFolderDelete) {
        if (++RemotePavluneInfoFilePos >= count) {
            RemotePavluneInfoFilePos = count;
            RemotePavluneInfoFileFolderDelete = true;
        } else if (SelectedForDeletion(RemotePavluneInfoFilePos, false)) {
            SetCommand(kDeleteFile);
            DoNext();
            return;
        }
    }
    while (--RemotePavluneInfoFilePos >= 0) {
        if (SelectedForDeletion(RemotePavluneInfoFilePos, true)) {
            SetCommand(kDeleteFile);
            DoNext();
            return;
        }
    }
    SendNextFile();
}

// The upload pass.

bool claFtpSocket::IsInfoFileEntry(int pos) const
{
    return FileListPath(pos).compare(claPavluneInfoFile::FileName, Qt::CaseInsensitive) == 0;
}

// Positions count from 1, so 0 means that the list has no info file.
int claFtpSocket::InfoFileEntry() const
{
    for (int pos = 1; pos <= FileListPath.Count(); ++pos)
        if (IsInfoFileEntry(pos))
            return pos;
    return 0;
}

QString claFtpSocket::CurrentPath() const
{
    return FileListPath(FileListPos);
}

// The info file goes up under a name of its own and is renamed afterwards, so an upload that
// breaks off leaves the old one on the server untouched.
QString claFtpSocket::RemoteName() const
{
    return mInfoFileSending ? InfoFileUploadName : CurrentPath();
}

// 0 stands for an entry without known permissions, for which CheckPermissions sends no chmod.
int32_t claFtpSocket::LocalPermissions() const
{
    if (!PavluneInfoFile || !PavluneInfoFile->HasKey(CurrentPath()))
        return 0;
    return PavluneInfoFile->GetFileInfo(CurrentPath())->Permissions;
}

bool claFtpSocket::NeedsUpload(int pos) const
{
    if (IsInfoFileEntry(pos))
        return false;
    const QString path = FileListPath(pos);
    // A folder missing from the info file needs a look at its contents. The loop relies on them
    // following the folder directly in the list and stops at the first path outside it: ".well/"
    // is made if ".well/a.txt" behind it has to be sent, and left out if everything inside is
    // kept.
    if (!path.endsWith(QLatin1Char('/')) || !PavluneInfoFile || PavluneInfoFile->HasKey(path))
        return !IsKept(path);
    // A folder the info file leaves out (a dot-named one) is made only for what goes into it.
    for (int inner = pos + 1; inner <= FileListPath.Count() && FileListPath(inner).startsWith(path, Qt::CaseInsensitive); ++inner)
        if (NeedsUpload(inner))
            return true;
    return false;
}

// Gives nullptr when the file cannot be opened, which StartEntry records as a failure. The info
// file alone may be replaced by a shortened copy in memory.
std::unique_ptr<QIODevice> claFtpSocket::UploadStreamOf(int pos) const
{
    auto file = std::make_unique<QFile>(FileList(pos));
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    if (!IsInfoFileEntry(pos) || mRefusedPaths.isEmpty())
        return file;
    // The server holds none of what it refused, and its info file must not say otherwise.
    auto kept = std::make_unique<QBuffer>();
    kept->setData(claPavluneInfoFile::WithoutEntries(file->readAll(), mRefusedPaths));
    kept->open(QIODevice::ReadOnly);
    return kept;
}

// Starts at most one entry per call; AfterEntry and FailEntry come back here for the next. Entries
// that need no upload, or fail before anything is sent, are passed over in the loop. After a
// failure the info file is held back, so the server keeps its old one.
void claFtpSocket::SendNextFile()
{
    DataSocket.Mode = claFtpDataSocket::ModeUpload;
    while (!mInfoFileSending) {
        ++FileListPos;
        if (FileListPos > FileList.Count()) {
            // The new info file goes last, and only over a complete site.
            const int info = InfoFileEntry();
            if (info == 0 || !mFailedPaths.isEmpty())
                break;
            FileListPos = info;
            mInfoFileSending = true;
            if (StartEntry())
                return;
            break;
        }
        if (NeedsUpload(FileListPos) && StartEntry())
            return;
    }
    Finish();
}

// True means a command is on its way and its reply continues the run. False means the entry was
// recorded as failed with nothing sent, and the caller has to go on itself.
bool claFtpSocket::StartEntry()
{
    if (HasLineBreak(CurrentPath())) {
        CallProtocolMessage(QStringLiteral("FTP: a name with a line break was not sent"));
        mFailedPaths.append(CurrentPath());
        return false;
    }
    if (QFileInfo(FileList(FileListPos)).isDir()) {
        SetCommand(kCreateFolder);
        DoNext();
        return true;
    }
    std::unique_ptr<QIODevice> stream = UploadStreamOf(FileListPos);
    if (!stream) {
        CallProtocolMessage(QStringLiteral("FTP: cannot read ") + FileList(FileListPos));
        mFailedPaths.append(CurrentPath());
        return false;
    }
    // The data socket takes over the stream, which has to be in place before the data connection
    // is prepared.
    DataSocket.UploadStream = std::move(stream);
    SetCommand(kPrepareDataSocket);
    DoNext();
    return true;
}

// Only 0777 and 0700 are passed on; with any other value the server's own setting stays.
void claFtpSocket::CheckPermissions()
{
    const int32_t permissions = LocalPermissions();
    if (permissions == 0777 || permissions == 0700) {
        SetCommand(kChangePermissions);
        DoNext();
        return;
    }
    AfterEntry();
}

void claFtpSocket::AfterEntry()
{
    // Sent after all, though its deletion was refused: the server holds it now.
    mRefusedPaths.removeAll(CurrentPath());
    SetCommand(QString());
    // The info file is done only when it bears its final name, so the rename comes next, and its
    // 250 leads to Finish.
    if (mInfoFileSending) {
        SetCommand(kRenameFrom);
        DoNext();
        return;
    }
    SendNextFile();
}

// Command and the current position are read before SetCommand and SendNextFile change them.
void claFtpSocket::FailEntry()
{
    CallProtocolMessage(QStringLiteral("FTP: not published: ") + CurrentPath());
    // The code counts only if the refused command named this path. A 550 to PASV or to a rename
    // says nothing about the name, and with 0 NotPublished takes it for a plain failure.
    const bool toName = Command == kSendFile || Command == kCreateFolder || Command == kCheckFolder;
    NotPublished(CurrentPath(), toName ? LastServerCode : 0);
    DataSocket.Abort();
    SetCommand(QString());
    if (mInfoFileSending)
        Finish();
    else
        SendNextFile();
}

// Sorts into two lists with different results. ".htaccess" refused with 553 goes to mRefusedPaths:
// the run can still succeed, and the info file is sent without that entry. "index.html" with 553,
// or ".htaccess" with 452, goes to mFailedPaths, which holds back the info file and fails the run.
// A path refused for both deletion and upload is listed once.
void claFtpSocket::NotPublished(const QString& path, int code)
{
    const bool refusedDotName = (code == 550 || code == 553) && HasDotName(path);
    QStringList& paths = refusedDotName ? mRefusedPaths : mFailedPaths;
    if (!paths.contains(path))
        paths.append(path);
}

// The result is fixed before QUIT is sent, so goodbye, closed connection and time-out all report
// the same one.
void claFtpSocket::Finish()
{
    mFinished = mFailedPaths.isEmpty();
    if (!mFinished)
        SetRunError(Text("PublishErrorNotFinished", mFailedPaths.join(QStringLiteral(", "))));
    SetCommand(kQuit);
    emit StatusChanged(5, 1, 1, QString());
    DoNext();
}

// Each entry counts 100 steps: the third of ten entries at 40 percent gives 2 * 100 + 40 = 240 of
// 1000.
void claFtpSocket::UpdateFileSendStatus(int percent)
{
    emit StatusChanged(4, (FileListPos - 1) * 100 + percent, FileList.Count() * 100,
                       QFileInfo(FileList(FileListPos)).fileName());
}
