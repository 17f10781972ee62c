#pragma once

#include <QTimer>

class claFtpSocket;

// Watches a data transfer: started when the data connection is prepared, restarted by every
// sign of life of the transfer, stopped when it is over. When it runs out the transfer has
// stalled and the control connection gives the run up (the window's message beeps).
class claFtpConnectionTimeout : public QTimer
{
    Q_OBJECT
public:
    explicit claFtpConnectionTimeout(claFtpSocket& parent);

    static constexpr int DefaultPeriod = 10000;

    // Starts the count anew (single shot).
    void Restart();
    void Off();

private:
    void Action();

    claFtpSocket& Parent;
};
