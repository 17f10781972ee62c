#include "app/InstanceHandOver.h"

#include "app/claApplication.h"
#include "services/App.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>

#include <exception>
#include <unistd.h>

namespace {

const QByteArray Header = QByteArrayLiteral("PAVLUNE-OPEN-1");
constexpr char FieldEnd = '\0';
const QByteArray MessageEnd(2, FieldEnd);
// A running program takes a connection and a message of a few kilobytes at once.
constexpr int SendTimeoutMs = 1000;

void Warn(const QString& text)
{
    qWarning().noquote() << QStringLiteral("Pavlune:") << text;
}

// The files the arguments name, resolved against this start's working folder.
QStringList FilesNamed(int argc, char* argv[])
{
    QStringList files;
    for (int i = 1; i < argc; ++i)
        files << QFileInfo(QFile::decodeName(argv[i])).absoluteFilePath();
    return files;
}

std::optional<QString> AbsolutePath(const QByteArray& field)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = decoder(field);
    if (decoder.hasError() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    return path;
}

void Drop(QLocalSocket* sender)
{
    sender->abort();
    sender->deleteLater();
}

} // namespace

InstanceHandOver::InstanceHandOver() = default;

InstanceHandOver::~InstanceHandOver()
{
    Close();
}

std::optional<int> InstanceHandOver::HandOver(int argc, char* argv[])
{
    if (mPlace.Path().isEmpty() || !mPlace.Lock()) {
        Warn(QStringLiteral("no running program is looked for, %1").arg(mPlace.Problem()));
        return std::nullopt;
    }
    QLocalSocket running;
    running.connectToServer(mPlace.Path());
    if (running.waitForConnected(SendTimeoutMs)) {
        mPlace.Unlock();
        if (SessionSocket::PeerIsThisUser(running.socketDescriptor()))
            return Send(running, FilesNamed(argc, argv));
        Warn(QStringLiteral("%1 belongs to another user").arg(mPlace.Path()));
        return std::nullopt;
    }
    const QLocalSocket::LocalSocketError error = running.error();
    if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError)
        mListening = mPlace.Listen();
    mPlace.Unlock();
    if (mListening < 0)
        Warn(QStringLiteral("later starts will not find this program, %1")
                 .arg(mPlace.Problem().isEmpty() ? running.errorString() : mPlace.Problem()));
    return std::nullopt;
}

int InstanceHandOver::Send(QLocalSocket& running, const QStringList& files)
{
    const QByteArray message = Message(files);
    if (message.size() > MaxMessageBytes) {
        Warn(QStringLiteral("too many files to hand to the running program"));
        return 1;
    }
    running.write(message);
    while (running.bytesToWrite() > 0) {
        if (!running.waitForBytesWritten(SendTimeoutMs)) {
            Warn(QStringLiteral("the running program did not take the files, %1").arg(running.errorString()));
            return 1;
        }
    }
    running.disconnectFromServer();
    return 0;
}

void InstanceHandOver::Serve()
{
    if (mListening < 0)
        return;
    mServer = new QLocalServer(this);
    mServer->listen(mListening);
    connect(mServer, &QLocalServer::newConnection, this, &InstanceHandOver::Accept);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &InstanceHandOver::Close);
}

QByteArray InstanceHandOver::Message(const QStringList& files)
{
    QByteArray message = Header + FieldEnd;
    for (const QString& file : files)
        message += file.toUtf8() + FieldEnd;
    return message + FieldEnd;
}

std::optional<QStringList> InstanceHandOver::FilesOf(const QByteArray& message)
{
    const qsizetype end = message.indexOf(MessageEnd);
    if (message.size() > MaxMessageBytes || end < 0 || end + MessageEnd.size() != message.size())
        return std::nullopt;
    QList<QByteArray> fields = message.first(end).split(FieldEnd);
    if (fields.takeFirst() != Header)
        return std::nullopt;
    QStringList files;
    for (const QByteArray& field : fields) {
        const std::optional<QString> path = AbsolutePath(field);
        if (!path)
            return std::nullopt;
        files << *path;
    }
    return files;
}

void InstanceHandOver::Accept()
{
    while (QLocalSocket* sender = mServer->nextPendingConnection()) {
        if (!SessionSocket::PeerIsThisUser(sender->socketDescriptor())) {
            Drop(sender);
            continue;
        }
        // Beyond this the socket is not read, and the message is too long.
        sender->setReadBufferSize(MaxMessageBytes + 1);
        QTimer::singleShot(ReadTimeoutMs, sender, [sender] { Drop(sender); });
        connect(sender, &QLocalSocket::readyRead, this, [this, sender] { Read(sender); });
        connect(sender, &QLocalSocket::disconnected, sender, &QObject::deleteLater);
    }
}

void InstanceHandOver::Read(QLocalSocket* sender)
{
    const QByteArray received = sender->peek(sender->bytesAvailable());
    if (!received.contains(MessageEnd) && received.size() <= MaxMessageBytes)
        return;
    // One message a connection.
    Drop(sender);
    // Opening may ask the user, so it runs after this socket's signal has returned.
    if (const std::optional<QStringList> files = FilesOf(received))
        QTimer::singleShot(0, this, [files = *files] { Open(files); });
}

void InstanceHandOver::Open(const QStringList& files)
{
    claApplication* shell = claApplication::Instance();
    if (!shell)
        return;
    if (files.isEmpty())
        shell->ShowFrontWindow();
    for (const QString& file : files) {
        try {
            if (QFileInfo(file).isFile())
                shell->Event_OpenDocument(file);
        } catch (...) {
            App::ReportException(std::current_exception());
        }
    }
}

void InstanceHandOver::Close()
{
    if (mListening < 0)
        return;
    // Under the lock, so a start at this moment either reached this program or finds the place free.
    const bool locked = mPlace.Lock();
    if (mServer)
        mServer->close();
    else
        ::close(mListening);
    mListening = -1;
    QFile::remove(mPlace.Path());
    if (locked)
        mPlace.Unlock();
}
