#pragma once

#include "StartedProgram.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Watches a started program from outside, as the window system and the kernel see it: the
// windows it maps on the display, their titles, what it paints into one of them, and whether
// it uses the processor. Its keys and clicks come from the window system's test extension, as
// a keyboard's and a mouse's would.
class ProgramWatch
{
public:
    // Starts watching the display before the program maps its first window.
    explicit ProgramWatch(Display* display);
    void Watch(StartedProgram& program);

    // The program's mapped top-level windows, each with the moment it was mapped; the first whose
    // title holds part, or 0; the one that has the keyboard, or 0.
    const std::map<Window, Clock::time_point>& Mapped() const { return mMapped; }
    // How many of its windows were unmapped again since Watch.
    int Unmapped() const { return mUnmapped; }
    Window Titled(const std::string& part) const;
    std::string Title(Window window) const;
    Window Focused() const;

    // Runs until done holds, and returns that moment; throws when the program ended or after
    // timeout seconds.
    Clock::time_point Until(const std::function<bool()>& done, double timeout = 600);
    // Runs until done holds and the program then used no processor time for quiet seconds;
    // returns the later of the moment done held and the last moment it was busy.
    Clock::time_point UntilIdle(const std::function<bool()>& done, double quiet = 0.3, double timeout = 600);

    // Keys as "ctrl+e", "Return" or "q" (X key names joined by "+"), and plain text typed.
    void Key(const std::string& keys);
    void Type(const std::string& text);
    // The pointer clicked count times at x, y of window; the wheel turned there by notches, down
    // when positive.
    void Click(Window window, int x, int y, int count = 1);
    void Wheel(Window window, int x, int y, int notches);
    // Sizes window as a user who enlarges it to fill the screen.
    void FillScreen(Window window);
    // Whether the rectangle of window shows a dark pixel, as text shows.
    bool HasInk(Window window, int x, int y, int width, int height);
    // For each row of the rectangle of window, whether it shows text: more dark pixels than a
    // caret, which blinks, has.
    std::vector<bool> TextRows(Window window, int x, int y, int width, int height);
    // Gives window the keyboard, as a click on its frame would.
    void Focus(Window window);

    // Paints into window are noted from now on; the moment of the first paint since the last
    // ForgetPaints, or throws after timeout.
    void WatchPaints(Window window);
    void ForgetPaints();
    Clock::time_point UntilPainted(double timeout = 5);

private:
    void Handle(const XEvent& event, Clock::time_point at);
    // Reads the program's processor time: busy at when a thread runs, or when it used a
    // millisecond since the last reading, unless this is the first of a wait.
    void Sample(Clock::time_point at, bool first);
    void Press(Window window, int x, int y, unsigned int button, int count);
    bool IsOurs(Window window) const;

    Display* mDisplay;
    StartedProgram* mProgram = nullptr;
    std::map<Window, Clock::time_point> mMapped;
    int mUnmapped = 0;
    int mDamageEvent = 0;
    Damage mDamage = 0;
    bool mPainted = false;
    Clock::time_point mPaintedAt;
    bool mSampling = false;
    Clock::time_point mLastSample;
    Clock::time_point mLastBusy;
    int64_t mLastNanoseconds = 0;
};
