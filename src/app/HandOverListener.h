#pragma once

#include "app/WaitingStart.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringList>

#include <functional>
#include <thread>
#include <vector>

// Reads the messages of later starts (InstanceHandOver) from the listening socket, on a thread of
// its own, so that a start is read from the moment the program listens, while the program is
// still starting or its windows are busy. The listener answers nothing: a whole message is
// passed on with its sender, who waits for whoever takes its files to answer. At most
// MaxSenders connections are read at once, each for readTimeoutMs at most; every further
// connection is closed at once, so that many connections cannot take up the program's memory.
class HandOverListener
{
public:
    static constexpr size_t MaxSenders = 16;
    // Called on the listener's thread with each sender of a whole message, which becomes the callee's.
    using Taken = std::function<void(WaitingStart start)>;

    // Serves the listening descriptor, which becomes the listener's, until destroyed.
    HandOverListener(int listening, int readTimeoutMs, Taken taken);
    // Stops reading and closes the listening socket and every connection.
    ~HandOverListener();
    HandOverListener(const HandOverListener&) = delete;
    HandOverListener& operator=(const HandOverListener&) = delete;

private:
    struct Sender
    {
        int Descriptor;
        QByteArray Received;
        QDeadlineTimer Deadline;
    };

    void Run();
    void Accept();
    // False once the sender is done with: its message passed on, refused, or broken off.
    bool Read(Sender& sender);
    void Forget(size_t index);
    int NextDeadlineMs() const;

    const int mListening;
    const int mReadTimeoutMs;
    const Taken mTaken;
    // Written to when the listener is to stop.
    const int mStop;
    std::vector<Sender> mSenders;
    std::thread mThread;
};
