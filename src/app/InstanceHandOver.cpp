#include "app/InstanceHandOver.h"

#include "app/HandOverListener.h"
#include "app/PavluneApplication.h"
#include "app/claApplication.h"
#include "services/App.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStringDecoder>

#include <exception>
#include <iostream>
#include <string>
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

std::optional<int> InstanceHandOver::HandOver(const QStringList& files)
{
    const QByteArray message = Message(files);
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
            mListener = std::make_unique<HandOverListener>(listening, ReadTimeoutMs, [this](WaitingStart start) {
                {
                    const std::lock_guard<std::mutex> lock(mWaitingLock);
                    mWaiting.push_back(std::move(start));
                }
                // Opening may ask the user, and only the event loop knows whether the quit began.
                QMetaObject::invokeMethod(this, &InstanceHandOver::TakeWaiting, Qt::QueuedConnection);
            });
    }
    mPlace.Unlock();
    if (!mListener)
        Warn(QStringLiteral("later starts will not find this program, %1")
                 .arg(mPlace.Problem().isEmpty() ? running.errorString() : mPlace.Problem()));
}

void InstanceHandOver::Serve(const PavluneApplication& application)
{
    if (!mListener)
        return;
    connect(&application, &PavluneApplication::QuitBegun, this, &InstanceHandOver::Quitting);
    // An end of the event loop without a quit event answers no more either.
    connect(&application, &QCoreApplication::aboutToQuit, this, &InstanceHandOver::Close);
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

void InstanceHandOver::TakeWaiting()
{
    while (std::optional<WaitingStart> start = NextWaiting())
        if (start->Answer())
            Open(start->Files());
}

std::optional<WaitingStart> InstanceHandOver::NextWaiting()
{
    const std::lock_guard<std::mutex> lock(mWaitingLock);
    if (!mListener || mWaiting.empty())
        return std::nullopt;
    std::optional<WaitingStart> next(std::move(mWaiting.front()));
    mWaiting.pop_front();
    return next;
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

void InstanceHandOver::Quitting()
{
    // Tests hold the quit here, where it has begun and later starts still reach this program.
    if (qEnvironmentVariableIsSet("PAVLUNE_HOLD_QUIT")) {
        std::cout << "quitting" << std::endl;
        std::string line;
        std::getline(std::cin, line);
    }
    Close();
}

void InstanceHandOver::Close()
{
    if (!mListener)
        return;
    // Under the lock, so a start at this moment either reached this program or finds the place
    // free, and one hung up on here finds it free when it looks again.
    const bool locked = mPlace.Lock();
    mListener.reset();
    {
        const std::lock_guard<std::mutex> lock(mWaitingLock);
        mWaiting.clear();
    }
    QFile::remove(mPlace.Path());
    if (locked)
        mPlace.Unlock();
}
