/*
 * Runs an Xvfb server as a child process and holds one Xlib connection to it. The constructor
 * forks, learns the display number through a pipe and connects; the destructor disconnects first,
 * then terminates and reaps the server.
 */
#include "StartedDisplay.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the child: the server, writing the display number it took to written.
[[noreturn]] void RunServer(int written)
{
    const std::string fd = std::to_string(written);
    freopen("/dev/null", "w", stderr);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
}

// The display number the server wrote, a line of digits; empty when it ended first.
std::string ReadNumber(int from)
{
    std::string number;
    char c = 0;
    while (read(from, &c, 1) == 1 && c != '\n')
        number += c;
    return number;
}

}

StartedDisplay::StartedDisplay()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("cannot make a pipe for the display server");
    mPid = fork();
    if (mPid == 0) {
        close(pipeEnds[0]);
        RunServer(pipeEnds[1]);
    }
    // While the parent held this end open, the pipe would never report its end, and ReadNumber
    // would wait forever for a server that ended early.
    close(pipeEnds[1]);
    const std::string number = mPid > 0 ? ReadNumber(pipeEnds[0]) : std::string();
    close(pipeEnds[0]);
    mName = ":" + number;
    mConnection = number.empty() ? nullptr : XOpenDisplay(mName.c_str());
    if (!mConnection) {
        // No destructor runs for an object whose constructor throws, so a child already started is
        // ended here.
        Stop();
        throw std::runtime_error("cannot start a display server (Xvfb) and connect to it");
    }
}

StartedDisplay::~StartedDisplay()
{
    Stop();
}

void StartedDisplay::Stop()
{
    if (mConnection)
        XCloseDisplay(mConnection);
    mConnection = nullptr;
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    mPid = -1;
}
