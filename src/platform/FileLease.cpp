#include "platform/FileLease.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// The system tells of a lease break by a signal, which may only write: the handle's number goes
// through a pipe to the thread that runs the holder's function.
int gBreaks[2] = {-1, -1};

void OnLeaseBreak(int, siginfo_t* info, void*)
{
    const int saved = errno;
    const int handle = info->si_fd;
    [[maybe_unused]] const ssize_t written = ::write(gBreaks[1], &handle, sizeof handle);
    errno = saved;
}

// The leases held, by handle. The mutex is held while a holder's function runs, so a lease being
// destroyed waits for it.
std::mutex gMutex;
std::map<int, FileLease*>& Leases()
{
    static std::map<int, FileLease*> leases;
    return leases;
}

bool StartWatching()
{
    if (::pipe2(gBreaks, O_CLOEXEC) != 0)
        return false;
    struct sigaction action = {};
    action.sa_sigaction = OnLeaseBreak;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGIO, &action, nullptr) != 0)
        return false;
    std::thread([] {
        int handle = -1;
        while (true) {
            const ssize_t got = ::read(gBreaks[0], &handle, sizeof handle);
            if (got < 0 && errno == EINTR)
                continue;
            if (got != sizeof handle)
                return;
            std::lock_guard lock(gMutex);
            if (const auto lease = Leases().find(handle); lease != Leases().end())
                lease->second->Break();
        }
    }).detach();
    return true;
}

bool Watching()
{
    static const bool watching = StartWatching();
    return watching;
}

}

FileLease::FileLease(int handle, std::function<void()> beforeWrite)
    : mHandle(handle)
    , mBeforeWrite(std::move(beforeWrite))
{
}

std::unique_ptr<FileLease> FileLease::Take(int handle, std::function<void()> beforeWrite)
{
    if (handle < 0 || !Watching() || ::fcntl(handle, F_SETSIG, SIGIO) != 0)
        return nullptr;
    std::unique_ptr<FileLease> lease(new FileLease(handle, std::move(beforeWrite)));
    return lease->Granted() ? std::move(lease) : nullptr;
}

bool FileLease::Granted()
{
    std::lock_guard lock(gMutex);
    // Known before the lease is granted: a break may follow at once.
    if (!Leases().emplace(mHandle, this).second)
        return false;
    if (::fcntl(mHandle, F_SETLEASE, F_RDLCK) == 0)
        return true;
    Leases().erase(mHandle);
    return false;
}

FileLease::~FileLease()
{
    std::lock_guard lock(gMutex);
    const auto held = Leases().find(mHandle);
    if (held == Leases().end() || held->second != this)
        return;
    Leases().erase(held);
    if (!mBroken)
        ::fcntl(mHandle, F_SETLEASE, F_UNLCK);
}

void FileLease::Break()
{
    if (std::exchange(mBroken, true))
        return;
    mBeforeWrite();
    ::fcntl(mHandle, F_SETLEASE, F_UNLCK);
}
