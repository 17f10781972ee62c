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

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAVLUNE_THREAD_WORK_SANITIZED 1
#endif
#endif

// The longest the program may work without turning the event loop. The sanitizer's allocator
// poisons and holds back every freed block, which stretches the same work about threefold.
#ifdef PAVLUNE_THREAD_WORK_SANITIZED
constexpr qint64 LongestWorkWithoutTurnNs = 150'000'000;
#else
constexpr qint64 LongestWorkWithoutTurnNs = 50'000'000;
#endif
