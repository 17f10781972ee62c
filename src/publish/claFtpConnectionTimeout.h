#pragma once

#include <QTimer>

class claFtpSocket;

// Watches the server: started when a command is written or a data connection is prepared,
// restarted by every sign of life, stopped when nothing is awaited. When it runs out the server
// has stalled and the control connection gives the run up (the window's message beeps).
// A data connection must come up within DataPeriod; a reply may take ReplyPeriod, since a
// busy server can think long (checking a password, finishing an upload) and still be fine.
class claFtpConnectionTimeout : public QTimer
{
    Q_OBJECT
public:
    explicit claFtpConnectionTimeout(claFtpSocket& parent);

    static constexpr int DefaultDataPeriod = 10000;
    static constexpr int DefaultReplyPeriod = 120000;

    int DataPeriod = DefaultDataPeriod;
    int ReplyPeriod = DefaultReplyPeriod;

    // Starts the count anew for a reply on the control connection, or for a data connection.
    void WaitForReply();
    void WaitForData();
    // Starts the count anew for what is awaited now.
    void Restart();
    void Off();

private:
    void Action();

    claFtpSocket& Parent;
};
