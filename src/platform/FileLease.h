#pragma once

#include <functional>
#include <memory>

// A read lease on an open file: before another program (or this one) may open the file to write
// into it or cut it short, the system tells the holder and holds the writer back. The holder's
// function then runs on a thread of the leases' own, and the writer goes on once it returns. So
// whoever reads parts of a file only when asked can copy them first.
class FileLease
{
public:
    // A lease on handle, a file opened for reading alone; none where the system grants none (a
    // network file system, a file someone has open for writing, another user's file).
    // beforeWrite runs at most once, never after the lease is destroyed.
    static std::unique_ptr<FileLease> Take(int handle, std::function<void()> beforeWrite);
    ~FileLease();
    FileLease(const FileLease&) = delete;
    FileLease& operator=(const FileLease&) = delete;

    // What the system's word of a break leads to: runs beforeWrite and gives the lease up, once.
    void Break();

private:
    FileLease(int handle, std::function<void()> beforeWrite);
    // Registers the lease and asks the system for it; false, and nothing registered, if refused.
    bool Granted();

    int mHandle;
    std::function<void()> mBeforeWrite;
    bool mBroken = false;
};
