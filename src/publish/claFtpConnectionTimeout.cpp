/*
 * Runs one single-shot timer with a period chosen by the kind of wait and passes its expiry to the
 * parent's TimedOut.
 */
#include "publish/claFtpConnectionTimeout.h"

#include "publish/claFtpSocket.h"

claFtpConnectionTimeout::claFtpConnectionTimeout(claFtpSocket& parent)
    : Parent(parent)
{
    setSingleShot(true);
    setInterval(DataPeriod);
    connect(this, &QTimer::timeout, this, &claFtpConnectionTimeout::Action);
}

void claFtpConnectionTimeout::WaitForReply()
{
    start(ReplyPeriod);
}

void claFtpConnectionTimeout::WaitForData()
{
    start(DataPeriod);
}

void claFtpConnectionTimeout::Restart()
{
    // Without an argument the timer reuses its last interval, so a wait for a reply keeps
    // ReplyPeriod.
    start();
}

void claFtpConnectionTimeout::Off()
{
    stop();
}

void claFtpConnectionTimeout::Action()
{
    Parent.TimedOut();
}
