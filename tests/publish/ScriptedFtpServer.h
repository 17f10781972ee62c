#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>

// A small FTP server on the loopback that answers as scripted, for the replies a real server
// does not give on demand. It serves one client, passive data connections only. Replies
// holds a reply line per command word (STOR, MKD, ...) in place of the usual one; the reply
// "DROP" closes the control connection instead. SilentData makes every data port accept and
// then never answer the transfer command. EarlyFirstTransferReplies sends the first transfer's
// 150 and 226 together with its 227, before the client's data connection can be up, as a quick
// server seems to a client busy elsewhere. EndlessReplyTo answers that command word with
// continuation lines ("230-") without end. Delays holds, per command word, how many ms the
// server thinks before it answers, as a busy server checking a password does. DataPiece, when
// set, sends downloads in pieces of that many bytes, one a millisecond.
class ScriptedFtpServer : public QObject
{
public:
    ScriptedFtpServer()
    {
        mControl.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&mControl, &QTcpServer::newConnection, this, [this] { Accept(); });
    }

    quint16 Port() const { return mControl.serverPort(); }

    QHash<QString, QString> Replies;
    QByteArray Greeting = "220 Scripted server ready\r\n";
    QByteArray InfoFile;
    QByteArray Listing = "index.htm\r\n";
    bool SilentData = false;
    bool EarlyFirstTransferReplies = false;
    QString EndlessReplyTo;
    QHash<QString, int> Delays;
    qsizetype DataPiece = 0;
    // Every command line received, in order.
    QStringList Commands;
    // Uploaded files by name.
    QHash<QString, QByteArray> Stored;

private:
    void Accept()
    {
        QTcpSocket* socket = mControl.nextPendingConnection();
        if (mClient) {
            socket->abort();
            return;
        }
        mClient = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this] { ReadCommands(); });
        socket->write(Greeting);
    }

    void Reply(const QByteArray& line) { mClient->write(line + "\r\n"); }

    void ReadCommands()
    {
        mBuffer += mClient->readAll();
        qsizetype end;
        while (mClient && (end = mBuffer.indexOf("\r\n")) >= 0) {
            const QString line = QString::fromUtf8(mBuffer.left(end));
            mBuffer.remove(0, end + 2);
            Commands.append(line);
            const int delay = Delays.value(line.section(QLatin1Char(' '), 0, 0).toUpper());
            if (delay > 0)
                QTimer::singleShot(delay, this, [this, line] {
                    if (mClient)
                        Answer(line);
                });
            else
                Answer(line);
        }
    }

    void Answer(const QString& line)
    {
        const QString verb = line.section(QLatin1Char(' '), 0, 0).toUpper();
        const QString argument = line.section(QLatin1Char(' '), 1);
        if (!EndlessReplyTo.isEmpty() && verb == EndlessReplyTo) {
            auto* ticker = new QTimer(this);
            QObject::connect(ticker, &QTimer::timeout, this, [this, ticker] {
                if (!mClient)
                    ticker->deleteLater();
                else
                    mClient->write("230-Still there\r\n230-and more\r\n");
            });
            ticker->start(5);
            return;
        }
        if (Replies.contains(verb)) {
            const QString scripted = Replies.value(verb);
            if (scripted == QLatin1String("DROP")) {
                mClient->abort();
                mClient->deleteLater();
                mClient = nullptr;
                return;
            }
            CloseData();
            Reply(scripted.toUtf8());
            return;
        }
        if (verb == QLatin1String("PASV"))
            OpenDataPort();
        else if (verb == QLatin1String("RETR"))
            Transfer([this](QTcpSocket& data) { Send(data, InfoFile); }, InfoFile.isEmpty());
        else if (verb == QLatin1String("NLST"))
            Transfer([this](QTcpSocket& data) { Send(data, Listing); }, false);
        else if (verb == QLatin1String("STOR"))
            Transfer([this, argument](QTcpSocket& data) { Receive(data, argument); }, false);
        else
            Reply(UsualReply(verb));
    }

    static QByteArray UsualReply(const QString& verb)
    {
        static const QHash<QString, QByteArray> replies = {
            {QStringLiteral("USER"), "331 Password required"}, {QStringLiteral("PASS"), "230 Logged in"},
            {QStringLiteral("TYPE"), "200 Binary"},            {QStringLiteral("CWD"), "250 Changed"},
            {QStringLiteral("CDUP"), "250 Changed"},           {QStringLiteral("MKD"), "257 Created"},
            {QStringLiteral("SITE"), "200 Permissions changed"}, {QStringLiteral("DELE"), "250 Deleted"},
            {QStringLiteral("RMD"), "250 Removed"},            {QStringLiteral("SIZE"), "213 12"},
            {QStringLiteral("RNFR"), "350 Ready for RNTO"},     {QStringLiteral("RNTO"), "250 Renamed"},
            {QStringLiteral("QUIT"), "221 Goodbye"},            {QStringLiteral("NOOP"), "200 OK"}};
        return replies.value(verb, "502 Not implemented");
    }

    void OpenDataPort()
    {
        CloseData();
        mDataServer = std::make_unique<QTcpServer>();
        mDataServer->listen(QHostAddress::LocalHost, 0);
        const quint16 port = mDataServer->serverPort();
        QByteArray reply = "227 Entering Passive Mode (127,0,0,1," + QByteArray::number(port / 256) + ","
                           + QByteArray::number(port % 256) + ")\r\n";
        mEarly = EarlyFirstTransferReplies && !mEarlySent;
        if (mEarly) {
            reply += "150 Opening data connection\r\n226 Transfer complete\r\n";
            mEarlySent = true;
        }
        // One write, so the client reads all of it in one burst.
        mClient->write(reply);
    }

    // Runs the transfer once the client's data connection is there, or refuses a missing file.
    void Transfer(std::function<void(QTcpSocket&)> work, bool missing)
    {
        if (missing) {
            Reply("550 No such file");
            return;
        }
        if (SilentData || !mDataServer)
            return;
        auto run = [this, work] {
            QTcpSocket* data = mDataServer->nextPendingConnection();
            if (!data)
                return;
            mData = data;
            if (!mEarly)
                Reply("150 Opening data connection");
            work(*data);
        };
        if (mDataServer->hasPendingConnections())
            run();
        else
            QObject::connect(mDataServer.get(), &QTcpServer::newConnection, this, run);
    }

    void Send(QTcpSocket& data, const QByteArray& bytes, qsizetype from = 0)
    {
        const qsizetype piece = DataPiece > 0 ? DataPiece : bytes.size();
        data.write(bytes.mid(from, piece));
        if (from + piece < bytes.size()) {
            QTimer::singleShot(1, this, [this, socket = QPointer<QTcpSocket>(&data), bytes, from, piece] {
                if (socket)
                    Send(*socket, bytes, from + piece);
            });
            return;
        }
        data.disconnectFromHost();
        if (!mEarly)
            Reply("226 Transfer complete");
        mEarly = false;
    }

    void Receive(QTcpSocket& data, const QString& name)
    {
        auto read = [this, &data, name] { Stored[name] += data.readAll(); };
        QObject::connect(&data, &QTcpSocket::readyRead, this, read);
        QObject::connect(&data, &QTcpSocket::disconnected, this, [this, read] {
            read();
            if (mClient)
                Reply("226 Transfer complete");
        });
        read();
    }

    void CloseData()
    {
        if (mData)
            mData->abort();
        mDataServer.reset();
    }

    QTcpServer mControl;
    QPointer<QTcpSocket> mClient;
    QByteArray mBuffer;
    std::unique_ptr<QTcpServer> mDataServer;
    QPointer<QTcpSocket> mData;
    bool mEarly = false;
    bool mEarlySent = false;
};
