/*
 * Carries one transfer at a time over a socket that is either connected outward or accepted by
 * mServer; both ways meet in Attach and Event_Connected. An upload sends its next package once the
 * one before is written, while a download fills the buffer of its mode until the connection
 * closes. Mode, and UploadStream for an upload, must be set before the connection comes up,
 * because Event_Connected starts sending at once. Progress, closing and oversized downloads are
 * reported to the parent.
 */
#include "publish/claFtpDataSocket.h"

#include "publish/claFtpSocket.h"

claFtpDataSocket::claFtpDataSocket(claFtpSocket& parent)
    : Parent(parent)
{
    connect(&mServer, &QTcpServer::newConnection, this, &claFtpDataSocket::AcceptConnection);
}

void claFtpDataSocket::Connect()
{
    DropSocket();
    auto* socket = new QTcpSocket(this);
    Attach(socket);
    connect(socket, &QTcpSocket::connected, this, &claFtpDataSocket::Event_Connected);
    socket->connectToHost(Address, Port);
}

bool claFtpDataSocket::Listen(const QHostAddress& local, const QHostAddress& peer)
{
    DropSocket();
    mPeer = peer;
    // Port 0 lets the system pick a free port when ActivePort is taken.
    if (!mServer.listen(local, ActivePort) && !mServer.listen(local, 0))
        return false;
    Port = mServer.serverPort();
    return true;
}

void claFtpDataSocket::AcceptConnection()
{
    while (QTcpSocket* socket = mServer.nextPendingConnection()) {
        // Only the first connection from the expected peer is kept; strangers are refused and the
        // server goes on listening.
        if (mSocket || socket->peerAddress() != mPeer) {
            Parent.CallProtocolMessage(QStringLiteral("Data: refused a connection from ") + socket->peerAddress().toString());
            socket->abort();
            socket->deleteLater();
            continue;
        }
        mServer.close();
        // The server owns the sockets it hands out, so this one is taken over to live
        // independently of it.
        socket->setParent(this);
        Attach(socket);
        Event_Connected();
    }
}

void claFtpDataSocket::Attach(QTcpSocket* socket)
{
    mSocket = socket;
    SentBytes = 0;
    BytesToSend = 0;
    PendingBytes = 0;
    DisconnectSent = false;
    connect(socket, &QTcpSocket::readyRead, this, &claFtpDataSocket::Event_DataAvailable);
    connect(socket, &QTcpSocket::bytesWritten, this, &claFtpDataSocket::Event_SendComplete);
    connect(socket, &QTcpSocket::disconnected, this, &claFtpDataSocket::Event_Closed);
    connect(socket, &QTcpSocket::errorOccurred, this, &claFtpDataSocket::Event_Error);
}

bool claFtpDataSocket::IsConnected() const
{
    return mSocket && mSocket->state() == QAbstractSocket::ConnectedState;
}

void claFtpDataSocket::Disconnect()
{
    if (DisconnectSent)
        return;
    DisconnectSent = true;
    mServer.close();
    if (mSocket)
        mSocket->disconnectFromHost();
}

void claFtpDataSocket::Abort()
{
    DropSocket();
    UploadStream.reset();
}

void claFtpDataSocket::DropSocket()
{
    mClosed = false;
    mServer.close();
    if (!mSocket)
        return;
    // The signals are cut first, since abort would otherwise run Event_Closed and report an end to
    // the parent. deleteLater is needed because this can run inside one of the socket's own
    // signals.
    mSocket->disconnect(this);
    mSocket->abort();
    mSocket->deleteLater();
    mSocket = nullptr;
}

void claFtpDataSocket::Write(const QByteArray& data)
{
    Parent.CallProtocolMessage(QStringLiteral("Data: send bytes ") + QString::number(data.size()));
    PendingBytes += data.size();
    mSocket->write(data);
}

void claFtpDataSocket::Event_Connected()
{
    Parent.CallProtocolMessage(QStringLiteral("Data: connected"));
    Parent.DataConnectionUp();
    if (Mode == ModeUpload)
        SendPackage();
}

void claFtpDataSocket::Event_DataAvailable()
{
    const QByteArray data = mSocket->readAll();
    Parent.CallProtocolMessage(QStringLiteral("Data: received bytes ") + QString::number(data.size()));
    // In upload mode there is no buffer: incoming bytes are read and thrown away.
    QByteArray* buffer = Mode == ModeInfoFile ? &PavluneInfoFileBuffer : Mode == ModeFileList ? &FileListBuffer : nullptr;
    if (!buffer)
        return;
    // Checked before appending, so the buffer never grows past the limit; a download of exactly
    // MaxDownloadSize still passes.
    if (buffer->size() + data.size() > MaxDownloadSize) {
        buffer->clear();
        Parent.DownloadTooLarge();
        return;
    }
    Parent.TransferAlive();
    *buffer += data;
}

void claFtpDataSocket::SendPackage()
{
    if (Mode != ModeUpload || !mSocket || !UploadStream)
        return;
    // Closing after the last package also handles an empty file, which sends nothing. With the
    // stream gone, later write signals do nothing.
    if (UploadStream->atEnd()) {
        UploadStream.reset();
        mSocket->disconnectFromHost();
        return;
    }
    const QByteArray package = UploadStream->read(PackageSize);
    BytesToSend = package.size();
    Write(package);
}

void claFtpDataSocket::Event_SendComplete(qint64 bytes)
{
    // One package can be reported in parts: of 1024 bytes, 600 leave 424 pending and return below,
    // and the next 424 release the following package.
    PendingBytes -= bytes;
    if (Mode != ModeUpload || PendingBytes > 0 || !UploadStream)
        return;
    Parent.TransferAlive();
    // Read before SendPackage, which releases the stream at its end.
    const qint64 length = UploadStream->size();
    SentBytes += BytesToSend;
    // Half the length is added to round to the nearest percent: 1024 of 1800 bytes is 56.9 and
    // gives 57. An empty file counts as 100.
    const int percent = length > 0 ? static_cast<int>((SentBytes * 100 + length / 2) / length) : 100;
    SendPackage();
    Parent.UpdateFileSendStatus(percent);
}

void claFtpDataSocket::Event_Closed()
{
    // Bytes still waiting in the socket belong to the download and must reach the buffer before
    // the parent hears of the end.
    if (mSocket && mSocket->bytesAvailable() > 0)
        Event_DataAvailable();
    // Dropped while its last bytes were read (too many of them): the run has ended.
    if (!mSocket)
        return;
    mClosed = true;
    Parent.CallProtocolMessage(QStringLiteral("Data: closed"));
    if (Mode == ModeUpload)
        return;
    Parent.DataConnectionClosed();
}

void claFtpDataSocket::Event_Error(QAbstractSocket::SocketError error)
{
    // The other side closing is the normal end of a transfer and is handled in Event_Closed.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    Parent.CallProtocolMessage(QStringLiteral("Data: error ") + QString::number(claFtpSocket::ErrorCode(error)));
}
