#pragma once

#include <QtGlobal>
#include <ctime>

// The work this thread has done, in nanoseconds: unlike the clock on the wall, other programs on
// a busy machine do not stretch it, so it tells how long the thread went without a break.
inline qint64 ThreadWorkNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
