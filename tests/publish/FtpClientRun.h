/*
 * Drives a claFtpSocket against a server on this machine and keeps what it signals, so that a test
 * can check a whole connection afterwards. The constructor sets the login and connects the signals
 * to the recording lists; Run then connects and turns the event loop until PublishFinished or
 * Error sets Ended. Options such as Browse, OnProtocol and the socket's own file lists have to be
 * set between construction and Run.
 */
#pragma once

#include "publish/claFtpSocket.h"
#include "publish/claPublishRun.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <functional>

// One FTP connection driven as the publish window drives it, recorded for the tests: it
// connects, and at the first folder listing starts the publish run (unless Browse is set).
class FtpClientRun
{
public:
    // The connected lambdas hold this, so the object has to stay where it was built for as long as
    // Socket can emit.
    FtpClientRun(quint16 port, const QString& user, const QString& password, bool passive)
    {
        Socket.Address = QStringLiteral("127.0.0.1");
        Socket.Port = port;
        Socket.User = user;
        Socket.Password = password;
        Socket.PassiveMode = passive;
        QObject::connect(&Socket, &claFtpSocket::ProtocolMessage, [this](const QString& line) {
            Protocol.append(line);
            if (qEnvironmentVariableIsSet("FTP_TRACE"))
                qInfo("%lld %s", static_cast<long long>(QDateTime::currentMSecsSinceEpoch() % 100000), qPrintable(line));
            if (OnProtocol)
                OnProtocol(line);
        });
        QObject::connect(&Socket, &claFtpSocket::FileListReceived, [this](const QString& folder, const QString& listing) {
            Listings.append(folder + QLatin1Char('|') + listing);
            if (Browse || mStarted)
                return;
            // Set before the timer fires, so a second listing that arrives in between does not
            // begin a second run. The zero timer lets the socket finish the signal it is emitting
            // before Begin works on it.
            mStarted = true;
            QTimer::singleShot(0, &Socket, [this] { claPublishRun::Begin(Socket); });
        });
        QObject::connect(&Socket, &claFtpSocket::StatusChanged,
                         [this](int status, int value, int maximum, const QString& text) {
                             Statuses.append(status);
                             if (status == 4)
                                 Progress.append(QStringLiteral("%1/%2 %3").arg(value).arg(maximum).arg(text));
                         });
        QObject::connect(&Socket, &claFtpSocket::FtpError, [this](int code) { FtpErrors.append(code); });
        QObject::connect(&Socket, &claFtpSocket::PublishFinished, [this](bool finished) {
            Ended = true;
            FinishedFlag = finished;
        });
        QObject::connect(&Socket, &claFtpSocket::Error, [this] {
            Ended = true;
            ConnectionError = Socket.LastErrorCode;
        });
    }

    // Connects and waits until the connection has ended, or until limit ms have passed.
    bool Run(int limit = 30000)
    {
        Socket.Connect();
        // Nothing here resets Ended, so one object serves one run: a second call would return at
        // once.
        return WaitFor([this] { return Ended; }, limit);
    }

    bool WaitFor(const std::function<bool()>& done, int limit)
    {
        QElapsedTimer clock;
        clock.start();
        // Socket and timers work only while an event loop runs, hence the short loops of 10 ms
        // instead of a sleep. The condition is asked once more after the last turn, so success
        // right at the limit still counts.
        while (!done() && clock.elapsed() < limit) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return done();
    }

    // The protocol lines that begin with prefix.
    QStringList Lines(const QString& prefix) const
    {
        QStringList lines;
        for (const QString& line : Protocol)
            if (line.startsWith(prefix))
                lines.append(line);
        return lines;
    }

    claFtpSocket Socket;
    QStringList Protocol;
    QStringList Listings;
    QList<int> Statuses;
    // Upload progress as "value/maximum name".
    QStringList Progress;
    QList<int> FtpErrors;
    bool Browse = false;
    bool Ended = false;
    bool FinishedFlag = false;
    int ConnectionError = 0;
    std::function<void(const QString&)> OnProtocol;

private:
    bool mStarted = false;
};
