#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// Delivers the calls other threads queued for the program's thread, as its event loop would,
// until done answers true (at most ten seconds): whether it did. Nothing else is delivered: a
// window painted in a forked test child would wait for drawing threads that did not come along.
inline bool DeliverQueuedCallsUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
    return true;
}
