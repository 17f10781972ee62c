#include "publish/claFtpConnectionTimeout.h"

#include "publish/claFtpSocket.h"

claFtpConnectionTimeout::claFtpConnectionTimeout(claFtpSocket& parent)
    : Parent(parent)
{
    setSingleShot(true);
    setInterval(DefaultPeriod);
    connect(this, &QTimer::timeout, this, &claFtpConnectionTimeout::Action);
}

void claFtpConnectionTimeout::Restart()
{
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
