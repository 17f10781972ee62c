/*
 * Drives a started program from outside through the X server and times what it does: when its
 * windows appear, when one is painted, when it falls idle. Until is the core: it passes X events
 * to Handle, which records windows and paints, and tests the caller's condition until it holds,
 * the program ends or the time runs out. The idle and paint waits are built on it. Watch has to
 * come before the waits, since they read the program it sets, and WatchPaints before UntilPainted,
 * since no paint is reported without it.
 */
#include "ProgramWatch.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cstdlib>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// How often the program's processor time is read while the watch waits for it to be idle. Only
// that wait reads it: read all along, each thread's tally from /proc, it made a five-second build
// a tenth slower than the same build watched without it.
constexpr auto SampleEvery = std::chrono::milliseconds(5);
// A run of samples that grew by this much is busy, however it was scheduled.
constexpr int64_t BusyNanoseconds = 1000000;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// With False the server creates a name it does not know yet, so the atom is valid even before the
// program has used it.
Atom Intern(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

// The cardinal property of a window, -1 when it has none.
long CardinalProperty(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    // Xlib hands 32-bit items back as an array of C long, eight bytes each on 64-bit Linux, hence
    // the read through a long pointer.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && count == 1 && format == 32)
        value = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return value;
}

// A window may be gone by the time it is asked about: that is no failure.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

}

ProgramWatch::ProgramWatch(Display* display)
    : mDisplay(display)
{
    // Xlib's default handler ends the process on an error; this one holds for the whole process,
    // not just this display.
    XSetErrorHandler(&IgnoreError);
    int errorBase = 0;
    if (!XDamageQueryExtension(mDisplay, &mDamageEvent, &errorBase))
        throw std::runtime_error("the display has no damage extension");
    int testEvent = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(mDisplay, &testEvent, &errorBase, &major, &minor))
        throw std::runtime_error("the display has no test extension");
    // Reports the mapping, unmapping and destruction of the root's direct children, which is what
    // Handle lives on. The sync makes the server take the selection before the constructor
    // returns, so a program started afterwards cannot map a window unseen.
    XSelectInput(mDisplay, DefaultRootWindow(mDisplay), SubstructureNotifyMask);
    XSync(mDisplay, False);
}

// Keeps a pointer, so the program must outlive the watch on it. The idle clock starts at the
// program's own start, not at this call.
void ProgramWatch::Watch(StartedProgram& program)
{
    mProgram = &program;
    mMapped.clear();
    mUnmapped = 0;
    mLastSample = mLastBusy = program.Started();
    mLastNanoseconds = 0;
}

// A window without the property gives -1, which matches no process id, and before Watch no window
// is ours.
bool ProgramWatch::IsOurs(Window window) const
{
    return mProgram && CardinalProperty(mDisplay, window, Intern(mDisplay, "_NET_WM_PID")) == mProgram->Pid();
}

std::string ProgramWatch::Title(Window window) const
{
    XTextProperty property{};
    std::string title;
    if (XGetTextProperty(mDisplay, window, &property, Intern(mDisplay, "_NET_WM_NAME")) && property.value)
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
    if (property.value)
        XFree(property.value);
    return title;
}

// Looks only at windows mapped now and gives 0 when none fits, so the result can serve as a
// condition for Until. An empty part fits any mapped window.
Window ProgramWatch::Titled(const std::string& part) const
{
    for (const auto& [window, at] : mMapped)
        if (Title(window).find(part) != std::string::npos)
            return window;
    return 0;
}

Window ProgramWatch::Focused() const
{
    Window window = 0;
    int revert = 0;
    XGetInputFocus(mDisplay, &window, &revert);
    // The focus may lie on a window inside a top-level one.
    while (window != None && window != PointerRoot && !mMapped.contains(window)) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(mDisplay, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        // A child of the root that is not in the map is not a window of the watched program.
        if (parent == root)
            return 0;
        window = parent;
    }
    return window == None || window == PointerRoot ? 0 : window;
}

void ProgramWatch::Handle(const XEvent& event, Clock::time_point at)
{
    if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(mDisplay) && IsOurs(event.xmap.window)) {
        // A window already in the map keeps its first time.
        mMapped.emplace(event.xmap.window, at);
        // A changed property, such as a new title, then wakes the poll in Until.
        XSelectInput(mDisplay, event.xmap.window, PropertyChangeMask);
    } else if (event.type == UnmapNotify) {
        // The erase yields 0 for a window not in the map, so foreign windows do not count, and one
        // that is unmapped and then destroyed counts once.
        mUnmapped += static_cast<int>(mMapped.erase(event.xunmap.window));
    } else if (event.type == DestroyNotify) {
        mUnmapped += static_cast<int>(mMapped.erase(event.xdestroywindow.window));
    } else if (event.type == mDamageEvent + XDamageNotify) {
        // Damage is reported only when it goes from empty to not empty; without emptying it here,
        // later paints would go unreported.
        XDamageSubtract(mDisplay, mDamage, None, None);
        if (!mPainted) {
            mPainted = true;
            mPaintedAt = at;
        }
    }
}

// Compares the processor time with the previous sample: growth from 11,400,000 to 12,400,000 ns is
// busy, to 12,000,000 is not unless the program is active at that moment. The first sample only
// sets the base for the next.
void ProgramWatch::Sample(Clock::time_point at, bool first)
{
    const StartedProgram::Usage usage = mProgram->Sample();
    if (usage.Active || (!first && usage.Nanoseconds - mLastNanoseconds >= BusyNanoseconds))
        mLastBusy = at;
    mLastNanoseconds = usage.Nanoseconds;
    mLastSample = at;
}

// Returns the time taken just before the condition was tested. The condition is tested before the
// program's end and the timeout, so one that holds in the last pass still succeeds.
Clock::time_point ProgramWatch::Until(const std::function<bool()>& done, double timeout)
{
    const Clock::time_point start = Clock::now();
    pollfd connection{ConnectionNumber(mDisplay), POLLIN, 0};
    for (;;) {
        // Empties Xlib's own queue, since events already read from the connection would not wake
        // the poll below. XPending also sends requests still buffered.
        while (XPending(mDisplay)) {
            XEvent event;
            XNextEvent(mDisplay, &event);
            Handle(event, Clock::now());
        }
        const Clock::time_point now = Clock::now();
        if (mSampling && now - mLastSample >= SampleEvery)
            Sample(now, false);
        if (done())
            return now;
        if (!mProgram->Running())
            throw std::runtime_error("the program ended:\n" + mProgram->Log());
        if (Seconds(now - start) > timeout)
            throw std::runtime_error("the program did not get there in time");
        // Waits at most a millisecond, because a condition may come true without an X event, as
        // the idle one does.
        poll(&connection, 1, 1);
    }
}

// Returns when the work ended, not when the quiet was noticed: if done holds at 2.0 s, the last
// busy sample is at 2.3 s and quiet is 0.5, the wait ends near 2.8 s and gives 2.3 s. Each of the
// two waits has the full timeout.
Clock::time_point ProgramWatch::UntilIdle(const std::function<bool()>& done, double quiet, double timeout)
{
    const Clock::time_point held = Until(done, timeout);
    // What the program used before done held says nothing of whether it is idle after.
    Sample(Clock::now(), true);
    mSampling = true;
    Until([&] { return Seconds(Clock::now() - std::max(held, mLastBusy)) >= quiet; }, timeout);
    mSampling = false;
    return std::max(held, mLastBusy);
}

// Takes names joined by plus signs, such as "ctrl+shift+s". All are looked up before the first
// press, so an unknown name throws with no key left down.
void ProgramWatch::Key(const std::string& keys)
{
    std::vector<KeyCode> codes;
    std::istringstream names(keys);
    for (std::string name; std::getline(names, name, '+');) {
        if (name == "ctrl")
            name = "Control_L";
        else if (name == "shift")
            name = "Shift_L";
        const KeySym symbol = XStringToKeysym(name.c_str());
        if (symbol == NoSymbol)
            throw std::runtime_error("no key is named " + name);
        codes.push_back(XKeysymToKeycode(mDisplay, symbol));
    }
    for (KeyCode code : codes)
        XTestFakeKeyEvent(mDisplay, code, True, CurrentTime);
    // Released in reverse, so the modifiers stay down around the last key.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(mDisplay, *code, False, CurrentTime);
    XFlush(mDisplay);
}

void ProgramWatch::Type(const std::string& text)
{
    for (char character : text) {
        // Printable Latin-1 characters have their own code as key symbol.
        const KeySym symbol = static_cast<unsigned char>(character);
        const KeyCode code = XKeysymToKeycode(mDisplay, symbol);
        // Shift is needed when the key gives another symbol without it: the key for "A" gives "a".
        const bool shifted = XkbKeycodeToKeysym(mDisplay, code, 0, 0) != symbol;
        Key(shifted ? "shift+" + std::string(XKeysymToString(symbol)) : std::string(XKeysymToString(symbol)));
    }
}

void ProgramWatch::Press(Window window, int x, int y, unsigned int button, int count)
{
    Window child = 0;
    int rootX = 0, rootY = 0;
    // The test extension moves the pointer in screen coordinates, while callers give a place
    // inside the window.
    XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(mDisplay, -1, rootX, rootY, CurrentTime);
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(mDisplay, button, True, CurrentTime);
        XTestFakeButtonEvent(mDisplay, button, False, CurrentTime);
    }
    XFlush(mDisplay);
}

void ProgramWatch::Click(Window window, int x, int y, int count)
{
    Press(window, x, y, Button1, count);
}

void ProgramWatch::Wheel(Window window, int x, int y, int notches)
{
    // X reports the wheel as buttons: 5 scrolls down, 4 up. So -3 notches are three presses of
    // button 4.
    Press(window, x, y, notches > 0 ? Button5 : Button4, std::abs(notches));
}

void ProgramWatch::FillScreen(Window window)
{
    XMoveResizeWindow(mDisplay, window, 0, 0, DisplayWidth(mDisplay, DefaultScreen(mDisplay)),
                      DisplayHeight(mDisplay, DefaultScreen(mDisplay)));
    XFlush(mDisplay);
}

namespace {

bool IsDark(unsigned long pixel)
{
    // Dark means a channel average below 128, a sum below 384: 0x7f7f7f gives 381 and is dark,
    // 0x808080 gives 384 and is not.
    return (pixel >> 16 & 0xff) + (pixel >> 8 & 0xff) + (pixel & 0xff) < 3 * 128;
}

// The dark pixels of each row of the rectangle.
std::vector<int> DarkPixelsByRow(Display* display, Window window, int x, int y, int width, int height)
{
    // Fails when the rectangle reaches outside the window or the window is not viewable.
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("cannot read the window's pixels");
    std::vector<int> dark(height, 0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            dark[row] += IsDark(XGetPixel(image, column, row));
    XDestroyImage(image);
    return dark;
}

}

bool ProgramWatch::HasInk(Window window, int x, int y, int width, int height)
{
    const std::vector<int> dark = DarkPixelsByRow(mDisplay, window, x, y, width, height);
    return std::any_of(dark.begin(), dark.end(), [](int count) { return count > 0; });
}

// One entry per pixel row, the first for y. A row needs at least three dark pixels, so a caret two
// pixels wide alone does not pass for text, whereas HasInk would count it.
std::vector<bool> ProgramWatch::TextRows(Window window, int x, int y, int width, int height)
{
    constexpr int CaretWidth = 2;
    std::vector<bool> rows;
    for (int count : DarkPixelsByRow(mDisplay, window, x, y, width, height))
        rows.push_back(count > CaretWidth);
    return rows;
}

void ProgramWatch::Focus(Window window)
{
    XSetInputFocus(mDisplay, window, RevertToParent, CurrentTime);
    XFlush(mDisplay);
}

void ProgramWatch::WatchPaints(Window window)
{
    // One window is watched at a time; the previous one's reports stop here.
    if (mDamage)
        XDamageDestroy(mDisplay, mDamage);
    mDamage = XDamageCreate(mDisplay, window, XDamageReportNonEmpty);
    XSync(mDisplay, False);
    mPainted = false;
}

// Call before the action to be timed; the window stays watched.
void ProgramWatch::ForgetPaints()
{
    mPainted = false;
}

Clock::time_point ProgramWatch::UntilPainted(double timeout)
{
    Until([this] { return mPainted; }, timeout);
    // The time the first paint since the last reset was handled; if it came before this call, the
    // wait ends at once with that earlier time.
    return mPaintedAt;
}
