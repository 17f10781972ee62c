#pragma once

#include "files/DocumentWindowBase.h"
#include "services/App.h"
#include "services/claPerformThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// Lets the running jobs of every document window end (at most ten seconds), as the event loop would.
inline void FinishWindowJobs()
{
    QElapsedTimer timer;
    timer.start();
    const auto running = [] {
        for (DocumentWindowBase* window : App::DocumentWindow())
            if (claPerformThread::IsRunning(window->Window()))
                return true;
        return false;
    };
    do
        QCoreApplication::processEvents();
    while (running() && timer.elapsed() < 10000);
    QCoreApplication::processEvents();
}
