#pragma once

#include <X11/Xlib.h>
#include <string>
#include <sys/types.h>

// A display of its own, as xvfb-run gives one: a virtual screen of the size the benches use,
// started on a free display number and connected to. Ending the object ends the server.
class StartedDisplay
{
public:
    StartedDisplay();
    ~StartedDisplay();
    StartedDisplay(const StartedDisplay&) = delete;
    StartedDisplay& operator=(const StartedDisplay&) = delete;

    // ":N", as DISPLAY names it.
    const std::string& Name() const { return mName; }
    Display* Connection() const { return mConnection; }

private:
    void Stop();

    pid_t mPid = -1;
    std::string mName;
    Display* mConnection = nullptr;
};
