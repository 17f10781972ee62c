#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

// Work that runs on a stack of its own, so that it can stop in the middle (Suspend) and go on
// later from wherever Resume is called. A job of the event loop keeps its place this way while
// the loop runs everything else, a modal dialog's own loop included, instead of lying under
// them on one stack and waiting until they return.
// The work must not suspend inside a catch block: the thread's record of the exception being
// handled is not the work's own.
class Fiber
{
public:
    explicit Fiber(std::function<void()> work);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the work until it suspends or ends; answers whether it has ended. Not while the work
    // runs, nor after it has ended.
    bool Resume();
    bool IsRunning() const { return mRunning; }
    bool HasEnded() const { return mEnded; }
    // What the work threw; it ended there.
    std::exception_ptr Failure;

    // From the work of the fiber that runs: back to where it was resumed.
    static void Suspend();

private:
    struct Contexts;

    static void Start();
    void SwitchIn();
    void SwitchOut();

    std::function<void()> mWork;
    std::unique_ptr<Contexts> mContexts;
    void* mStack = nullptr;
    std::size_t mStackSize = 0;
    // The stack Resume was called on, for the address sanitizer.
    const void* mCallerStack = nullptr;
    std::size_t mCallerStackSize = 0;
    bool mStarted = false;
    bool mRunning = false;
    bool mEnded = false;
};
