#pragma once

#include <QString>

// The place where the running program of one user session and display waits for later starts:
// a local socket in $XDG_RUNTIME_DIR or, where that is not set, in a folder of the temporary
// folder that only this user may enter. The socket's name carries the display, since a program
// on another display is another program. A lock file beside the socket makes "find the running
// program, or take its place" one step, so two starts at the same moment never both take it.
// Nothing here needs an application object.
class SessionSocket
{
public:
    // Works out the place from the environment, making the private folder when needed.
    SessionSocket();
    ~SessionSocket();
    SessionSocket(const SessionSocket&) = delete;
    SessionSocket& operator=(const SessionSocket&) = delete;

    // The socket's path; "" when the session has no safe place for it.
    const QString& Path() const { return mPath; }
    // Why the last step failed, for the user.
    const QString& Problem() const { return mProblem; }

    // Waits a few seconds at most for the place's lock; false when it cannot be had. The lock
    // is the kernel's and goes with the process, so a program that died leaves none behind.
    bool Lock();
    void Unlock();
    // Under the lock, after nobody answered on the socket: removes what a program that died left
    // there and listens in its place. The listening descriptor (closed at exec), or -1.
    int Listen();

    // Whether the process at the other end of a connected local socket runs as this user.
    static bool PeerIsThisUser(qintptr descriptor);

private:
    QString mPath;
    QString mProblem;
    int mLock = -1;
};
