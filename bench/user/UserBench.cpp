// Times the program as a user starts it, from outside: a fresh process on the display given by
// DISPLAY, with a home folder copied from a prepared one, timed from its start by what the window
// system and the kernel see. Prints one "name milliseconds" line for each figure of the job.
//
//   bench_user prepare HOME PROGRAM FILE     a first session in HOME: start with FILE, then quit
//   bench_user open HOME PROGRAM FILE        until the window is shown and the program is idle
//   bench_user build HOME PROGRAM FILE SITE  the open, then File > Build Website into SITE
//   bench_user save HOME PROGRAM FILE        the open, a change, then File > Save until marked saved
//   bench_user pages HOME PROGRAM FILE       the open, a page added by the page list's button and
//                                            removed again, then File > Save
//   bench_user preview HOME PROGRAM FILE OPENED
//                                            the open, then Format > Preview in Browser twice; the
//                                            browser's stand-in adds a line to OPENED for each page
//   bench_user keys HOME PROGRAM FILE        the open of one long text, then keys typed into it
//   bench_user blink HOME PROGRAM FILE       the open of one long text, then its caret left blinking
//   bench_user close HOME PROGRAM FILE OTHER the open of both files, then File > Close of OTHER's window
//   bench_user keys-by-turns HOME PROGRAM FILE...
//                                            keys as "keys" types them, into each file's text by turns,
//                                            each in a program on a display of its own
//
// Where the jobs click, they click into the document window enlarged to the screen, at places
// of its layout: the first row of the page list, its buttons that add and remove a page, the page
// title in the inspector, the first line of the shown page.
#include "ProgramWatch.h"
#include "StartedDisplay.h"
#include "StartedProgram.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Job
{
    std::string Home;
    std::string Program;
    std::string File;
    // The site of a build, the second project of a close, the browser's list of a preview.
    std::string Other;
};

// The document windows of the files a start opened, in their order, and when the program was
// idle with all of them showing their projects.
struct Opened
{
    std::vector<Window> Windows;
    Clock::time_point Idle;
};

constexpr int ListFirstRowX = 76, ListFirstRowY = 45;
// Where the page list's first row shows its name.
constexpr int ListLeft = 40, ListTop = 38, ListWidth = 100, ListHeight = 14;
constexpr int AddPageX = 19, RemovePageX = 79, PageButtonsY = 979;
constexpr int PageTitleX = 1528, PageTitleY = 53;
constexpr int TextFirstLineX = 600, TextFirstLineY = 119;
// Where the shown page's text runs, and the lower part of the canvas below it.
constexpr int TextLeft = 490, TextWidth = 570, CanvasLowerTop = 600, CanvasLowerHeight = 380;
constexpr int CanvasX = 800, CanvasY = 500;
constexpr int KeysTimed = 31;
// How long the caret is left blinking, and how many blinks it shows at least meanwhile: it
// blinks twice a second.
constexpr auto BlinkWatched = std::chrono::seconds(10);
constexpr int BlinksAtLeast = 10;
// Short enough to meet between the caret's blinks.
constexpr double SettleSeconds = 0.1;
// The dialog of File > Build Website in the prepared home's language, and how long its first
// paint may take on a loaded machine (its caret blinks twice a second once it has the focus).
constexpr const char* BuildDialogTitle = "Build Website Into";
constexpr double DialogPaintSeconds = 60;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Print(const std::string& name, Clock::duration duration)
{
    // Hundredths: a key takes about 2 ms, and the rows compare two keys' medians.
    std::printf("%s %.2f\n", name.c_str(), Milliseconds(duration));
}

double Megabytes(int64_t kilobytes)
{
    return kilobytes / 1024.0;
}

// Follows the program started with files until their windows are shown, then until each open's
// progress sheet has come and gone, each window shows its project and the program is idle; prints
// both moments and the memory it holds then. The first window gets the keyboard. On a loaded
// machine the program may wait for the display in the middle of an open, so idleness alone is no
// sign that it is over. Each figure's name starts with prefix.
Opened Open(ProgramWatch& watch, StartedProgram& program, const std::vector<std::string>& files,
            const std::string& prefix = {})
{
    watch.Watch(program);
    std::vector<std::string> titles;
    for (const std::string& file : files)
        titles.push_back(std::filesystem::path(file).filename().string());
    const auto allTitled = [&] {
        return std::all_of(titles.begin(), titles.end(), [&](const std::string& title) { return watch.Titled(title); });
    };
    const Clock::time_point shown = watch.Until(allTitled);
    Opened opened;
    for (const std::string& title : titles)
        opened.Windows.push_back(watch.Titled(title));
    const auto showProjects = [&] {
        return watch.Unmapped() >= static_cast<int>(files.size()) && watch.Mapped().size() == opened.Windows.size()
               && std::all_of(opened.Windows.begin(), opened.Windows.end(), [&](Window window) {
                      return watch.HasInk(window, ListLeft, ListTop, ListWidth, ListHeight);
                  });
    };
    opened.Idle = watch.UntilIdle(showProjects);
    Print(prefix + "shown", shown - program.Started());
    Print(prefix + "open", opened.Idle - program.Started());
    const char* p = prefix.c_str();
    std::printf("%speak_mb %.1f\n%sresident_mb %.1f\n", p, Megabytes(program.PeakKilobytes()), p,
                Megabytes(program.ResidentKilobytes()));
    std::printf("%sopen_cpu %.1f\n%sopen_faults %lld\n", p, program.ProcessorMilliseconds(), p,
                static_cast<long long>(program.PageFaults()));
    const StartedProgram::MainThread main = program.MainThreadTimes();
    std::printf("%sopen_main_running %.1f\n%sopen_main_runqueue %.1f\n%sopen_main_waits %lld\n", p,
                main.RunningMilliseconds, p, main.WaitingMilliseconds, p, static_cast<long long>(main.Waits));
    watch.Focus(opened.Windows.front());
    return opened;
}

// The window a command opened: it has the keyboard and was not mapped before; 0 until then.
Window NewFocus(const ProgramWatch& watch, const std::map<Window, Clock::time_point>& before)
{
    const Window focused = watch.Focused();
    return focused && !before.contains(focused) ? focused : 0;
}

// The document window filling the screen with its first page shown, idle.
void ShowFirstPage(ProgramWatch& watch, Window window)
{
    watch.FillScreen(window);
    watch.UntilIdle([] { return true; });
    watch.Click(window, ListFirstRowX, ListFirstRowY);
    watch.UntilIdle([] { return true; });
}

void Prepare(ProgramWatch& watch, const Job& job)
{
    StartedProgram program(job.Program, {job.File}, job.Home, StartedProgram::Home::InPlace);
    Open(watch, program, {job.File});
    watch.Key("ctrl+q");
    if (!program.Ended())
        throw std::runtime_error("the program did not quit cleanly:\n" + program.Log());
}

void OpenOnly(ProgramWatch& watch, const Job& job)
{
    StartedProgram program(job.Program, {job.File}, job.Home);
    Open(watch, program, {job.File});
}

// Waits as a user waits to type into File > Build Website's dialog: until its name field has the
// focus, that is the dialog has the keyboard and has drawn itself since (the field's focus frame,
// its caret). The job's progress sheet behind the dialog may keep the program busy meanwhile, so
// an idle program is no sign of it. Answers when the dialog got the keyboard.
Clock::time_point UntilBuildDialogAsks(ProgramWatch& watch, const std::map<Window, Clock::time_point>& before)
{
    const auto dialog = [&] {
        const Window focused = NewFocus(watch, before);
        return focused && watch.Title(focused) == BuildDialogTitle ? focused : 0;
    };
    const Clock::time_point focused = watch.Until([&] { return dialog() != 0; });
    watch.WatchPaints(dialog());
    watch.UntilPainted(DialogPaintSeconds);
    return focused;
}

// File > Build Website answered as a user answers its dialog: the site's path typed, then
// Return; timed from the Return until the message that the site is built shows. A user who
// opens a project to build it waits for the open, for the dialog once the command is given,
// and for the build: the time they wait in all leaves out only their typing.
void Build(ProgramWatch& watch, const Job& job)
{
    StartedProgram program(job.Program, {job.File}, job.Home);
    const Opened opened = Open(watch, program, {job.File});
    const auto before = watch.Mapped();
    const Clock::time_point command = Clock::now();
    watch.Key("ctrl+e");
    const Clock::time_point dialog = UntilBuildDialogAsks(watch, before);
    watch.Key("ctrl+a");
    watch.Type(job.Other);
    // A user types at a pace the program keeps up with: the dialog's completion lists each
    // folder of the path as it is typed, and that belongs to the typing, not to the build.
    watch.UntilIdle([] { return true; });
    const auto asking = watch.Mapped();
    const Clock::time_point asked = Clock::now();
    watch.Key("Return");
    watch.Until([&] { return NewFocus(watch, asking) != 0; });
    const Clock::time_point built = watch.Mapped().at(NewFocus(watch, asking));
    if (!std::filesystem::exists(job.Other))
        throw std::runtime_error("no site was built in " + job.Other);
    Print("dialog", dialog - command);
    Print("build", built - asked);
    Print("open_build", opened.Idle - program.Started() + (dialog - command) + (built - asked));
}

// Whether the window's title marks its document changed.
bool MarkedChanged(const ProgramWatch& watch, Window window)
{
    return watch.Title(window).find('*') != std::string::npos;
}

// A change to the first page's title, then File > Save, timed until the window's title no
// longer marks the document changed.
void Save(ProgramWatch& watch, const Job& job)
{
    StartedProgram program(job.Program, {job.File}, job.Home);
    const Window window = Open(watch, program, {job.File}).Windows.front();
    ShowFirstPage(watch, window);
    const auto changed = [&] { return MarkedChanged(watch, window); };
    watch.Click(window, PageTitleX, PageTitleY);
    watch.Type("x");
    watch.Key("Tab");
    watch.UntilIdle(changed);
    const Clock::time_point asked = Clock::now();
    watch.Key("ctrl+s");
    const Clock::time_point saved = watch.Until([&] { return !changed(); });
    const Clock::time_point idle = watch.UntilIdle([] { return true; });
    Print("save", saved - asked);
    Print("save_idle", idle - asked);
}

// A page added under the start page with the page list's button, then removed with it again,
// each timed from the click until the program is idle, as a user waits before the next step.
// Saved then, the file must be as it was: otherwise a click did not do what it should.
void Pages(ProgramWatch& watch, const Job& job)
{
    const auto size = std::filesystem::file_size(job.File);
    StartedProgram program(job.Program, {job.File}, job.Home);
    const Window window = Open(watch, program, {job.File}).Windows.front();
    ShowFirstPage(watch, window);
    for (const auto& [figure, x] : {std::pair{"add_page", AddPageX}, std::pair{"remove_page", RemovePageX}}) {
        const Clock::time_point clicked = Clock::now();
        watch.Click(window, x, PageButtonsY);
        Print(figure, watch.UntilIdle([] { return true; }) - clicked);
    }
    if (!MarkedChanged(watch, window))
        throw std::runtime_error("adding and removing a page left the document unchanged");
    watch.Key("ctrl+s");
    watch.UntilIdle([&] { return !MarkedChanged(watch, window); });
    if (std::filesystem::file_size(job.File) != size)
        throw std::runtime_error("the page added was not removed: the saved file changed its size");
}

// The lines of file, none when there is none.
std::vector<std::string> LinesOf(const std::string& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Format > Preview in Browser given twice, each timed from the key until the page was handed to
// the browser and the program is idle: the second replaces the first's site, which a user need
// not wait for longer than for the first. The first's site must be gone then.
void Preview(ProgramWatch& watch, const Job& job)
{
    StartedProgram program(job.Program, {job.File}, job.Home);
    const Window window = Open(watch, program, {job.File}).Windows.front();
    for (const char* figure : {"preview", "preview_again"}) {
        // While the user looks at a preview, the system writes its site to the disk: deleting a
        // site on the disk is what takes long.
        sync();
        // The keyboard went with the first preview's progress sheet.
        watch.Focus(window);
        const std::size_t opened = LinesOf(job.Other).size();
        const Clock::time_point asked = Clock::now();
        watch.Key("ctrl+b");
        Print(figure, watch.UntilIdle([&] { return LinesOf(job.Other).size() > opened; }) - asked);
    }
    const std::vector<std::string> pages = LinesOf(job.Other);
    const std::string scheme = "file://";
    const std::string first = pages[pages.size() - 2];
    if (!first.starts_with(scheme))
        throw std::runtime_error("the preview opened no file: " + first);
    if (std::filesystem::exists(std::filesystem::path(first.substr(scheme.size())).parent_path()))
        throw std::runtime_error("the first preview's site was left behind: " + first);
}

// The time from a key to the window's next paint; returns once the program is idle again.
Clock::duration TimedKey(ProgramWatch& watch, const char* key)
{
    watch.ForgetPaints();
    const Clock::time_point sent = Clock::now();
    watch.Key(key);
    const Clock::duration taken = watch.UntilPainted() - sent;
    watch.UntilIdle([] { return true; }, SettleSeconds);
    return taken;
}

Clock::duration Median(std::vector<Clock::duration> times)
{
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The median time from a key to the window's next paint, over keys given one after another.
Clock::duration MedianKey(ProgramWatch& watch, const char* key = "q")
{
    std::vector<Clock::duration> times;
    for (int k = 0; k < KeysTimed; ++k)
        times.push_back(TimedKey(watch, key));
    return Median(std::move(times));
}

// The program started with file, its first page shown and its text in edit mode with the caret
// in its first line, idle; answers the document window. The open's figures start with prefix.
Window EditText(ProgramWatch& watch, StartedProgram& program, const std::string& file, const std::string& prefix = {})
{
    const Window window = Open(watch, program, {file}, prefix).Windows.front();
    ShowFirstPage(watch, window);
    // The page area's editing, the text's editing, then the caret.
    for (int clicks : {2, 2, 1}) {
        watch.Click(window, TextFirstLineX, TextFirstLineY, clicks);
        watch.UntilIdle([] { return true; });
    }
    return window;
}

// The caret moved to the end of the edited text, and the text's end scrolled into view with the
// wheel.
void ShowTextEnd(ProgramWatch& watch, Window window)
{
    watch.Key("ctrl+End");
    watch.UntilIdle([] { return true; });
    // On down to where the text ends or the page does: where a turn of the wheel moves nothing.
    const int canvasHeight = CanvasLowerTop + CanvasLowerHeight;
    std::vector<bool> shown;
    while (watch.HasInk(window, TextLeft, CanvasLowerTop, TextWidth, CanvasLowerHeight)) {
        std::vector<bool> now = watch.TextRows(window, TextLeft, 0, TextWidth, canvasHeight);
        if (now == shown)
            break;
        shown = std::move(now);
        watch.Wheel(window, CanvasX, CanvasY, 10);
        watch.UntilIdle([] { return true; });
    }
    if (!watch.HasInk(window, TextLeft, 0, TextWidth, canvasHeight))
        throw std::runtime_error("the end of the text is not in view");
}

// Keys typed into the page's text: first with the caret placed by a click into its first line,
// then at its end. In between, the caret goes on by words.
void Keys(ProgramWatch& watch, const Job& job)
{
    StartedProgram program(job.Program, {job.File}, job.Home);
    const Window window = EditText(watch, program, job.File);
    watch.WatchPaints(window);
    Print("key_near_start", MedianKey(watch));
    Print("word_near_start", MedianKey(watch, "ctrl+Right"));
    ShowTextEnd(watch, window);
    Print("key_near_end", MedianKey(watch));
}

// A file's text edited in a program on a display of its own; its figures are named after the
// file.
struct Typist
{
    Typist(const Job& job, const std::string& file)
        : Watch(Screen.Connection()), Program(job.Program, {file}, job.Home, StartedProgram::Home::Copy, Screen.Name()),
          Name(std::filesystem::path(file).stem().string() + ".")
    {
        Edited = EditText(Watch, Program, file, Name);
        Watch.WatchPaints(Edited);
    }
    StartedDisplay Screen;
    ProgramWatch Watch;
    StartedProgram Program;
    std::string Name;
    Window Edited = 0;
};

// The median key of each typist, the keys given by turns: one to each in order, again and again.
void PrintMedianKeysByTurns(const std::vector<std::unique_ptr<Typist>>& typists, const char* figure,
                            const char* key = "q")
{
    std::vector<std::vector<Clock::duration>> times(typists.size());
    for (int k = 0; k < KeysTimed; ++k)
        for (size_t t = 0; t < typists.size(); ++t)
            times[t].push_back(TimedKey(typists[t]->Watch, key));
    for (size_t t = 0; t < typists.size(); ++t)
        Print(typists[t]->Name + figure, Median(std::move(times[t])));
}

// The keys of Keys typed into the texts of files by turns, so that the texts compared with each
// other meet the same load from moment to moment: a loaded machine's load comes and goes in
// waves as long as a start or longer.
void KeysByTurns(const Job& job, const std::vector<std::string>& files)
{
    std::vector<std::unique_ptr<Typist>> typists;
    for (const std::string& file : files)
        typists.push_back(std::make_unique<Typist>(job, file));
    PrintMedianKeysByTurns(typists, "key_near_start");
    PrintMedianKeysByTurns(typists, "word_near_start", "ctrl+Right");
    for (const auto& typist : typists)
        ShowTextEnd(typist->Watch, typist->Edited);
    PrintMedianKeysByTurns(typists, "key_near_end");
}

// The processor time a program uses from now on, thread by thread: a thread that ends meanwhile
// keeps what it had used when last looked at.
class ProcessorTime
{
public:
    explicit ProcessorTime(const StartedProgram& program)
        : mProgram(program)
        , mStart(program.ThreadNanoseconds())
        , mLatest(mStart)
    {
    }

    void Look()
    {
        for (const auto& [thread, nanoseconds] : mProgram.ThreadNanoseconds())
            mLatest[thread] = nanoseconds;
    }

    double Milliseconds() const
    {
        int64_t used = 0;
        for (const auto& [thread, nanoseconds] : mLatest) {
            const auto start = mStart.find(thread);
            used += nanoseconds - (start == mStart.end() ? 0 : start->second);
        }
        return used / 1e6;
    }

private:
    const StartedProgram& mProgram;
    const std::map<pid_t, int64_t> mStart;
    std::map<pid_t, int64_t> mLatest;
};

// The text in edit mode, then left alone with its caret blinking: the processor time the program
// uses meanwhile, as a share of one core, and the blinks it showed.
void Blink(ProgramWatch& watch, const Job& job)
{
    StartedProgram program(job.Program, {job.File}, job.Home);
    const Window window = EditText(watch, program, job.File);
    watch.WatchPaints(window);
    ProcessorTime used(program);
    const Clock::time_point from = Clock::now();
    int blinks = 0;
    while (Clock::now() - from < BlinkWatched) {
        watch.ForgetPaints();
        // A caret that stopped blinking throws here.
        watch.UntilPainted();
        used.Look();
        ++blinks;
    }
    const double watched = Milliseconds(Clock::now() - from);
    used.Look();
    if (blinks < BlinksAtLeast)
        throw std::runtime_error("the caret blinked " + std::to_string(blinks) + " times in " +
                                 std::to_string(watched / 1000) + " s");
    std::printf("blinks %d\ncpu_percent %.3f\n", blinks, 100 * used.Milliseconds() / watched);
}

// Two projects opened side by side, then the second window closed by File > Close: the memory
// the program holds with both open, and once it is idle after the close.
void Close(ProgramWatch& watch, const Job& job)
{
    StartedProgram program(job.Program, {job.File, job.Other}, job.Home);
    const Window second = Open(watch, program, {job.File, job.Other}).Windows.back();
    watch.Focus(second);
    watch.Key("ctrl+w");
    watch.UntilIdle([&] { return !watch.Mapped().contains(second); });
    std::printf("closed_mb %.1f\n", Megabytes(program.ResidentKilobytes()));
}

}

// The job of a single program, on the display DISPLAY names.
int RunOnDisplay(const std::function<void(ProgramWatch&, const Job&)>& job, const Job& given)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_user: no display\n");
        return 2;
    }
    ProgramWatch watch(display);
    job(watch, given);
    return 0;
}

int main(int argc, char* argv[])
{
    const std::map<std::string, std::function<void(ProgramWatch&, const Job&)>> jobs{
        {"prepare", &Prepare}, {"open", &OpenOnly}, {"build", &Build},
        {"save", &Save},       {"pages", &Pages},   {"preview", &Preview}, {"keys", &Keys},
        {"blink", &Blink},     {"close", &Close}};
    const bool byTurns = argc >= 5 && std::string(argv[1]) == "keys-by-turns";
    const auto job = argc >= 5 ? jobs.find(argv[1]) : jobs.end();
    if (!byTurns && job == jobs.end()) {
        std::fprintf(stderr, "usage: bench_user prepare|open|build|save|pages|preview|keys|blink|close HOME PROGRAM FILE "
                             "[SITE|OTHER|OPENED]\n"
                             "       bench_user keys-by-turns HOME PROGRAM FILE...\n");
        return 2;
    }
    try {
        if (byTurns) {
            KeysByTurns(Job{argv[2], argv[3], "", ""}, std::vector<std::string>(argv + 4, argv + argc));
            return 0;
        }
        return RunOnDisplay(job->second, Job{argv[2], argv[3], argv[4], argc > 5 ? argv[5] : ""});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_user: %s\n", error.what());
        return 1;
    }
}
