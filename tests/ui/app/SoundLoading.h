#pragma once

#include "app/Sounds.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSoundEffect>

// Lets a sound finish loading, so no load is still running when the test program ends.
inline void WaitUntilLoaded(const Sound& sound)
{
    QDeadlineTimer deadline(5000);
    while (sound->status() == QSoundEffect::Loading && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
