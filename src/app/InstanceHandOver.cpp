#include "app/InstanceHandOver.h"

#include "app/HandOverListener.h"
#include "app/claApplication.h"
#include "services/App.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStringDecoder>

#include <exception>
#include <sys/socket.h>

namespace {

constexpr char FieldEnd = '\0';
const QByteArray Header = QByteArrayLiteral("PAVLUNE-OPEN-1");
const QByteArray TakenAnswer = QByteArrayLiteral("PAVLUNE-TAKEN-1") + FieldEnd;
const QByteArray MessageEnd(2, FieldEnd);
// A running program takes a connection at once.
constexpr int ConnectTimeoutMs = 1000;
// A start looks for a running program again when the one it found hung up without an answer;
// programs that end one after the other while it looks are given up on after this many.
constexpr int Attempts = 3;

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

int Remaining(const QDeadlineTimer& deadline)
{
    return int(deadline.remainingTime());
}

} // namespace

InstanceHandOver::InstanceHandOver() = default;

InstanceHandOver::~InstanceHandOver()
{
    Close();
}

std::optional<int> InstanceHandOver::HandOver(int argc, char* argv[])
{
    const QByteArray message = Message(FilesNamed(argc, argv));
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        switch (TryHandOver(message)) {
        case Outcome::Taken:
            return 0;
        case Outcome::NotTaken:
            return 1;
        case Outcome::RunsHere:
            return std::nullopt;
        case Outcome::HungUp:
            break;
        }
    }
    Warn(QStringLiteral("the running program did not take the files"));
    return 1;
}

InstanceHandOver::Outcome InstanceHandOver::TryHandOver(const QByteArray& message)
{
    if (mPlace.Path().isEmpty() || !mPlace.Lock()) {
        Warn(QStringLiteral("no running program is looked for, %1").arg(mPlace.Problem()));
        return Outcome::RunsHere;
    }
    QLocalSocket running;
    running.connectToServer(mPlace.Path());
    if (!running.waitForConnected(ConnectTimeoutMs)) {
        TakePlace(running);
        return Outcome::RunsHere;
    }
    mPlace.Unlock();
    if (!SessionSocket::PeerIsThisUser(running.socketDescriptor())) {
        Warn(QStringLiteral("%1 belongs to another user").arg(mPlace.Path()));
        return Outcome::RunsHere;
    }
    return Send(running, message);
}

InstanceHandOver::Outcome InstanceHandOver::Send(QLocalSocket& running, const QByteArray& message)
{
    if (message.size() > MaxMessageBytes) {
        Warn(QStringLiteral("too many files to hand to the running program"));
        return Outcome::NotTaken;
    }
    const QDeadlineTimer deadline(AnswerTimeoutMs);
    running.write(message);
    while (running.bytesToWrite() > 0 && running.waitForBytesWritten(Remaining(deadline))) {
    }
    while (running.bytesAvailable() < TakenAnswer.size() && running.waitForReadyRead(Remaining(deadline))) {
    }
    const bool waiting = running.bytesAvailable() < TakenAnswer.size() && running.state() == QLocalSocket::ConnectedState;
    if (waiting) {
        // From here on the running program can no longer answer, and so does not open the files
        // later; an answer that came in the meantime still counts.
        ::shutdown(int(running.socketDescriptor()), SHUT_RD);
        running.waitForReadyRead(0);
    }
    if (running.read(TakenAnswer.size()) == TakenAnswer)
        return Outcome::Taken;
    if (!waiting) {
        Warn(QStringLiteral("the running program hung up before it took the files; looking again"));
        return Outcome::HungUp;
    }
    Warn(QStringLiteral("the running program did not answer within %1 seconds; it may be stopped. The files were not opened.")
             .arg(AnswerTimeoutMs / 1000));
    return Outcome::NotTaken;
}

void InstanceHandOver::TakePlace(const QLocalSocket& running)
{
    const QLocalSocket::LocalSocketError error = running.error();
    if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError) {
        const int listening = mPlace.Listen();
        if (listening >= 0)
            mListener = std::make_unique<HandOverListener>(listening, ReadTimeoutMs, [this](const QStringList& files) {
                // Opening may ask the user: it runs in the application's event loop.
                QMetaObject::invokeMethod(this, [files] { Open(files); }, Qt::QueuedConnection);
            });
    }
    mPlace.Unlock();
    if (!mListener)
        Warn(QStringLiteral("later starts will not find this program, %1")
                 .arg(mPlace.Problem().isEmpty() ? running.errorString() : mPlace.Problem()));
}

void InstanceHandOver::Serve()
{
    if (mListener)
        connect(qApp, &QCoreApplication::aboutToQuit, this, &InstanceHandOver::Close);
}

QByteArray InstanceHandOver::Message(const QStringList& files)
{
    QByteArray message = Header + FieldEnd;
    for (const QString& file : files)
        message += file.toUtf8() + FieldEnd;
    return message + FieldEnd;
}

bool InstanceHandOver::IsWhole(const QByteArray& received)
{
    return received.contains(MessageEnd) || received.size() > MaxMessageBytes;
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

QByteArray InstanceHandOver::Answer()
{
    return TakenAnswer;
}

void InstanceHandOver::Open(const QStringList& files)
{
    claApplication* shell = claApplication::Instance();
    if (!shell)
        return;
    if (files.isEmpty())
        shell->ShowFrontWindow();
    // What cannot be read is reported as at a first start.
    for (const QString& file : files) {
        try {
            shell->Event_OpenDocument(file);
        } catch (...) {
            App::ReportException(std::current_exception());
        }
    }
}

void InstanceHandOver::Close()
{
    if (!mListener)
        return;
    // Under the lock, so a start at this moment either reached this program or finds the place free.
    const bool locked = mPlace.Lock();
    mListener.reset();
    QFile::remove(mPlace.Path());
    if (locked)
        mPlace.Unlock();
}
