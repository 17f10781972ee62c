#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

using Clock = std::chrono::steady_clock;

// A program started as a user starts it: a process of its own, with a home folder copied from a
// prepared one (or that folder itself) and a runtime folder of its own, so it meets no other
// running program, on the display DISPLAY names unless given another. Ending the object ends the
// process and removes the folders it made.
class StartedProgram
{
public:
    enum class Home { Copy, InPlace };
    StartedProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& home,
                   Home use = Home::Copy, const std::string& display = {});
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    pid_t Pid() const { return mPid; }
    Clock::time_point Started() const { return mStarted; }
    bool Running();
    // Waits for the process to end by itself; false when it ended with an error.
    bool Ended();
    // What the program wrote to its standard output and error.
    std::string Log() const;

    // The processor time of all its threads so far, and whether one of them runs, waits for a
    // processor or waits on the disk now.
    struct Usage
    {
        int64_t Nanoseconds = 0;
        bool Active = false;
    };
    Usage Sample() const;
    // The processor time each of its threads has used so far, in nanoseconds, by thread id.
    std::map<pid_t, int64_t> ThreadNanoseconds() const;
    // The processor time it used so far, in user and system mode, ended threads included, and
    // the page faults it met so far.
    double ProcessorMilliseconds() const;
    int64_t PageFaults() const;
    // Of its main thread: the processor time, the time it waited for a processor, and how often
    // it gave the processor up to wait for something, as the kernel's scheduler counts them.
    struct MainThread
    {
        double RunningMilliseconds = 0;
        double WaitingMilliseconds = 0;
        int64_t Waits = 0;
    };
    MainThread MainThreadTimes() const;
    // The most memory it held at once so far, and the memory it holds now.
    int64_t PeakKilobytes() const;
    int64_t ResidentKilobytes() const;

private:
    // A size in kilobytes from the process's status, as "VmHWM" names it; 0 when not there.
    int64_t StatusKilobytes(const std::string& name) const;

    std::string mFolder;
    std::string mHome;
    pid_t mPid = -1;
    Clock::time_point mStarted;
};
