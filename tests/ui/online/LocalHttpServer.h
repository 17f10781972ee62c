/*
 * Gives tests a scripted web service inside their own process. Accept collects the bytes of each
 * connection in a buffer, and TryAnswer looks at it after every arrival until the headers and the
 * announced body are complete; then it records the request, looks up the reply and closes the
 * connection or leaves it stalled. All of this hangs on Qt signals, so the test must keep its
 * event loop running, and a reply must be scripted before its request arrives.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// A small HTTP/1.1 server on the loopback for the online services' tests: it records every
// request and answers each with the reply scripted for its path (404 when none is).
class LocalHttpServer : public QObject
{
public:
    struct Request
    {
        QByteArray Method;
        QByteArray Target;
        QHash<QByteArray, QByteArray> Headers;
        QByteArray Body;
    };
    struct Reply
    {
        int Status = 200;
        QByteArray Body;
        // A reply that sends its headers and this many body bytes, then waits for ever.
        int StallAfter = -1;
    };

    LocalHttpServer()
    {
        // Without a port number the system picks a free one, so servers can run side by side and
        // clients must ask Address for it.
        mServer.listen(QHostAddress::LocalHost);
        connect(&mServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = mServer.nextPendingConnection())
                Accept(socket);
        });
    }

    QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(mServer.serverPort()); }
    void Script(const QByteArray& path, Reply reply) { mReplies.insert(path, std::move(reply)); }
    const QList<Request>& Requests() const { return mRequests; }
    // Connections that ended before a whole request arrived or while a reply stalled.
    int Dropped() const { return mDropped; }

private:
    void Accept(QTcpSocket* socket)
    {
        // Both handlers share this buffer; the disconnected handler frees it.
        auto* buffer = new QByteArray;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            TryAnswer(socket, *buffer);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, buffer] {
            // TryAnswer empties the buffer once a request is complete, so remaining bytes mean a
            // request cut short. A stalled reply has an empty buffer and needs its own mark.
            if (!buffer->isEmpty() || socket->property("stalled").toBool())
                ++mDropped;
            delete buffer;
            socket->deleteLater();
        });
    }

    void TryAnswer(QTcpSocket* socket, QByteArray& buffer)
    {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        // The bytes stay in the buffer, and the next arrival tries again.
        if (headerEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        request.Method = first.value(0);
        request.Target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Names are stored in lower case, so lookups must use lower case too; trimming also
            // removes the carriage return left by the split.
            if (colon > 0)
                request.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // A request without this header counts as having no body and is complete at the blank
        // line, whose four bytes are the 4 added below.
        const qsizetype length = request.Headers.value("content-length", "0").toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.Body = buffer.mid(headerEnd + 4, length);
        buffer.clear();
        mRequests.append(request);
        // The query is cut off for the lookup only; the recorded Target keeps it.
        const Reply reply = mReplies.value(request.Target.split('?').first(), Reply{404, "not found"});
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.Status) + " Scripted\r\nContent-Type: text/plain\r\n"
                            + "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\nConnection: close\r\n\r\n";
        if (reply.StallAfter >= 0) {
            socket->setProperty("stalled", true);
            // The headers announce the full body length, so the client goes on waiting for the
            // rest. With StallAfter 0 it gets the headers alone.
            socket->write(answer + reply.Body.left(reply.StallAfter));
            socket->flush();
            return;
        }
        socket->write(answer + reply.Body);
        // The socket closes only after the written bytes have been sent.
        socket->disconnectFromHost();
    }

    QTcpServer mServer;
    QHash<QByteArray, Reply> mReplies;
    QList<Request> mRequests;
    int mDropped = 0;
};
