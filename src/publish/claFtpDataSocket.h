#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

class claFtpSocket;

// The data connection of an FTP control connection, one per control connection and reused
// for every transfer: a folder's info file (mode 0) and listing (mode 1) come in, files
// (mode 2) go out in packages of 1024 bytes, one at a time. Downloaded bytes are only
// collected here; the parent decodes them once the transfer is complete.
class claFtpDataSocket : public QObject
{
    Q_OBJECT
public:
    explicit claFtpDataSocket(claFtpSocket& parent);

    static constexpr int ModeInfoFile = 0;
    static constexpr int ModeFileList = 1;
    static constexpr int ModeUpload = 2;
    // The port an active data connection asks for; another free one is taken when it is busy.
    static constexpr quint16 ActivePort = 12345;
    static constexpr qint64 PackageSize = 1024;
    // Far beyond the info file or the folder listing of any real website: a server sending more
    // is broken or hostile, and the run stops before the memory runs out.
    static constexpr qint64 DefaultMaxDownloadSize = 64 * 1024 * 1024;

    int Mode = ModeInfoFile;
    QByteArray FileListBuffer;
    QByteArray PavluneInfoFileBuffer;
    qint64 MaxDownloadSize = DefaultMaxDownloadSize;
    // The local file being uploaded, opened for reading by the parent.
    std::unique_ptr<QIODevice> UploadStream;
    // Passive: where to connect. Active: the port listened on.
    QHostAddress Address;
    quint16 Port = 0;

    // Passive: connects to Address and Port.
    void Connect();
    // Active: listens on the local address for one connection from peer only; false when no
    // port could be had. Port then holds the port listened on.
    bool Listen(const QHostAddress& local, const QHostAddress& peer);
    bool IsConnected() const;
    // The data connection of the current transfer came up and has closed again: only then is a
    // download complete. A connection not yet up is not closed, however late it comes up.
    bool HasClosed() const { return mClosed; }
    // Closes the connection once; the closing is reported like the server's own.
    void Disconnect();
    // Drops the connection and the upload without reporting anything.
    void Abort();
    // Sends raw bytes and logs their count.
    void Write(const QByteArray& data);

private:
    void Attach(QTcpSocket* socket);
    void AcceptConnection();
    void Event_Connected();
    void Event_DataAvailable();
    void Event_SendComplete(qint64 bytes);
    void Event_Closed();
    void Event_Error(QAbstractSocket::SocketError error);
    void SendPackage();
    void DropSocket();

    claFtpSocket& Parent;
    QPointer<QTcpSocket> mSocket;
    QTcpServer mServer;
    QHostAddress mPeer;
    qint64 SentBytes = 0;
    qint64 BytesToSend = 0;
    qint64 PendingBytes = 0;
    bool DisconnectSent = false;
    bool mClosed = false;
};
