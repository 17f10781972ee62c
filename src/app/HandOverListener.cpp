/*
 * One thread polls the stop event, the listening socket and the accepted connections, and gathers
 * each sender's bytes until the message is whole or its deadline passes. Run drives this: Accept
 * adds senders, Read takes their bytes, Forget drops them and NextDeadlineMs limits the sleep.
 * While the thread runs, it alone touches mSenders, so the list needs no lock.
 */
#include "app/HandOverListener.h"

#include "app/InstanceHandOver.h"
#include "platform/SessionSocket.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr size_t ReadChunk = 64 * 1024;

} // namespace

HandOverListener::HandOverListener(int listening, int readTimeoutMs, Taken taken)
    : mListening(listening)
    , mReadTimeoutMs(readTimeoutMs)
    , mTaken(std::move(taken))
    , mStop(::eventfd(0, EFD_CLOEXEC))
{
    ::fcntl(mListening, F_SETFL, ::fcntl(mListening, F_GETFL) | O_NONBLOCK);
    // Without the event descriptor the thread could not be woken to end, so none is started.
    if (mStop >= 0)
        mThread = std::thread([this] { Run(); });
}

HandOverListener::~HandOverListener()
{
    if (mThread.joinable()) {
        ::eventfd_write(mStop, 1);
        // Once joined, the thread calls mTaken no more and the descriptors can be closed.
        // InstanceHandOver::Close relies on this when it clears its waiting starts afterwards.
        mThread.join();
    }
    while (!mSenders.empty())
        Forget(mSenders.size() - 1);
    ::close(mListening);
    ::close(mStop);
}

void HandOverListener::Run()
{
    for (;;) {
        // Place 0 is the stop event, 1 the listening socket, and sender i stands at i + 2. Accept
        // runs last in a pass because a sender added earlier would have no place here.
        std::vector<pollfd> watched = {{mStop, POLLIN, 0}, {mListening, POLLIN, 0}};
        for (const Sender& sender : mSenders)
            watched.push_back({sender.Descriptor, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), NextDeadlineMs()) < 0 && errno != EINTR)
            return;
        if (watched[0].revents != 0)
            return;
        // From the back, so that forgetting a sender leaves the places of those before it.
        for (size_t i = mSenders.size(); i-- > 0;)
            if ((watched[i + 2].revents != 0 && !Read(mSenders[i])) || mSenders[i].Deadline.hasExpired())
                Forget(i);
        if (watched[1].revents != 0)
            Accept();
    }
}

void HandOverListener::Accept()
{
    for (;;) {
        const int descriptor = ::accept4(mListening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0)
            return;
        if (mSenders.size() < MaxSenders && SessionSocket::PeerIsThisUser(descriptor))
            mSenders.push_back({descriptor, {}, QDeadlineTimer(mReadTimeoutMs)});
        else
            ::close(descriptor);
    }
}

// The room is never 0: a sender holding 262145 bytes counts as whole and was already dropped. With
// 262000 received, 145 more are read at most.
bool HandOverListener::Read(Sender& sender)
{
    // Beyond this the message is too long: reading stops there.
    const size_t room = size_t(InstanceHandOver::MaxMessageBytes + 1 - sender.Received.size());
    char chunk[ReadChunk];
    const ssize_t read = ::recv(sender.Descriptor, chunk, std::min(room, sizeof chunk), 0);
    if (read < 0)
        return errno == EAGAIN || errno == EINTR;
    if (read == 0)
        return false;
    sender.Received.append(chunk, read);
    if (!InstanceHandOver::IsWhole(sender.Received))
        return true;
    // The exchange leaves -1 behind, so Forget does not close a connection that now belongs to the
    // WaitingStart.
    if (std::optional<QStringList> files = InstanceHandOver::FilesOf(sender.Received))
        mTaken(WaitingStart(std::exchange(sender.Descriptor, -1), std::move(*files)));
    return false;
}

void HandOverListener::Forget(size_t index)
{
    if (mSenders[index].Descriptor >= 0)
        ::close(mSenders[index].Descriptor);
    mSenders.erase(mSenders.begin() + std::ptrdiff_t(index));
}

// The result is poll's timeout: -1 waits without limit. With 1500 and 300 ms left it is 300, and
// an expired deadline gives 0.
int HandOverListener::NextDeadlineMs() const
{
    if (mSenders.empty())
        return -1;
    qint64 next = mReadTimeoutMs;
    for (const Sender& sender : mSenders)
        next = std::min(next, sender.Deadline.remainingTime());
    return int(next);
}
