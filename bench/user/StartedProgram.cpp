/*
 * Runs a program in a temporary session folder and reads its resource use from /proc. The
 * constructor builds the folder and forks; the child sets its environment, sends its output to a
 * log in that folder and executes the program, while the parent keeps the process id from which
 * the measuring methods form their /proc paths. Ended reaps the process and gives up that id, so
 * measurements have to be taken before it.
 */
#include "StartedProgram.h"

#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Makes a folder only its owner can enter.
std::string PrivateFolder(const std::string& path)
{
    fs::create_directories(path);
    // create_directories leaves the mode to the umask; replacing it gives exactly 0700, which a
    // runtime folder must have.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
    return path;
}

// In the child: the environment of a user's session of its own, then the program.
[[noreturn]] void RunProgram(const std::string& folder, const std::string& home, const std::string& display,
                             const std::vector<std::string>& argv)
{
    setenv("HOME", home.c_str(), 1);
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1);
    // The program's temporary folder goes with the session's: a killed program leaves its own
    // behind, a preview's site among them.
    setenv("TMPDIR", folder.c_str(), 1);
    // With these unset, the XDG folders fall back to places below the new HOME; inherited values
    // would lead the program out of its own session.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "QT_QPA_PLATFORM"})
        unsetenv(name);
    const int log = open((folder + "/log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    std::vector<char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    // execv searches no PATH, so the program must be given as a path. When it cannot be executed,
    // the exit status 127 makes Ended return false.
    execv(pointers[0], pointers.data());
    _exit(127);
}

// The fields of a /proc stat line after the command name, which may hold spaces.
std::vector<std::string> StatFields(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> fields;
    // The last parenthesis ends the name even when the name holds one itself: "7 (a) b) S 1" gives
    // the fields S and 1.
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return fields;
    std::istringstream rest(line.substr(nameEnd + 1));
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

// The processor time a thread of /proc has used so far, as its scheduler counts it: in nanoseconds,
// where the process's own tally counts ticks of 10 ms.
int64_t TaskNanoseconds(const fs::path& task)
{
    std::ifstream schedstat(task / "schedstat");
    int64_t running = 0;
    // The first number is the time on the processor. If the thread has ended and its file cannot
    // be opened, running stays 0.
    schedstat >> running;
    return running;
}

// The process's stat fields counted from its state, the first after the name.
enum StatField { MinorFaults = 7, MajorFaults = 9, UserTime = 11, SystemTime = 12 };

}

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& home, Home use, const std::string& display)
{
    char pattern[] = "/tmp/pavlune-user-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot make a temporary folder");
    mFolder = pattern;
    mHome = home;
    if (use == Home::Copy) {
        mHome = PrivateFolder(mFolder + "/home");
        fs::copy(home, mHome, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    PrivateFolder(mFolder + "/runtime");
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Taken before the fork, so that times counted from Started include creating the process and
    // loading the program.
    mStarted = Clock::now();
    mPid = fork();
    if (mPid == 0)
        RunProgram(mFolder, mHome, display, argv);
    if (mPid < 0)
        throw std::runtime_error("cannot start " + program);
}

StartedProgram::~StartedProgram()
{
    if (mPid > 0) {
        kill(mPid, SIGKILL);
        // The process must be gone before its folder is removed, or it could still write there.
        waitpid(mPid, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(mFolder, ignored);
}

bool StartedProgram::Running()
{
    return waitpid(mPid, nullptr, WNOHANG) == 0;
}

bool StartedProgram::Ended()
{
    int status = 0;
    const bool ended = waitpid(mPid, &status, 0) == mPid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Once reaped, the id may be given to another process; -1 keeps the destructor from killing
    // that one.
    mPid = -1;
    return ended;
}

std::string StartedProgram::Log() const
{
    std::ifstream in(mFolder + "/log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

StartedProgram::Usage StartedProgram::Sample() const
{
    Usage usage;
    std::error_code error;
    // With the process gone, opening its task folder sets error and the range is empty, so the
    // usage stays zero and inactive.
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(mPid) + "/task", error)) {
        usage.Nanoseconds += TaskNanoseconds(task.path());
        const std::vector<std::string> fields = StatFields(task.path() / "stat");
        usage.Active = usage.Active || (!fields.empty() && (fields[0] == "R" || fields[0] == "D"));
    }
    return usage;
}

std::map<pid_t, int64_t> StartedProgram::ThreadNanoseconds() const
{
    std::map<pid_t, int64_t> threads;
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(mPid) + "/task", error))
        threads[std::stoi(task.path().filename().string())] = TaskNanoseconds(task.path());
    return threads;
}

int64_t StartedProgram::StatusKilobytes(const std::string& name) const
{
    const std::string field = name + ":";
    std::ifstream status("/proc/" + std::to_string(mPid) + "/status");
    // The name must stand at the line's start; stoll then skips the blanks and stops at the unit,
    // so "VmRSS:  2048 kB" gives 2048.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(field.size()));
    return 0;
}

int64_t StartedProgram::PeakKilobytes() const
{
    return StatusKilobytes("VmHWM");
}

int64_t StartedProgram::ResidentKilobytes() const
{
    return StatusKilobytes("VmRSS");
}

double StartedProgram::ProcessorMilliseconds() const
{
    const std::vector<std::string> fields = StatFields("/proc/" + std::to_string(mPid) + "/stat");
    if (fields.size() <= SystemTime)
        return 0;
    // The fields count clock ticks: at 100 ticks a second, 12 in user and 3 in system mode make
    // 150 ms.
    return (std::stod(fields[UserTime]) + std::stod(fields[SystemTime])) * 1000.0 / sysconf(_SC_CLK_TCK);
}

int64_t StartedProgram::PageFaults() const
{
    const std::vector<std::string> fields = StatFields("/proc/" + std::to_string(mPid) + "/stat");
    // MajorFaults is the higher index, so checking it covers both fields.
    return fields.size() <= MajorFaults ? 0 : std::stoll(fields[MinorFaults]) + std::stoll(fields[MajorFaults]);
}

StartedProgram::MainThread StartedProgram::MainThreadTimes() const
{
    // On Linux the main thread's id equals the process id.
    const std::string task = "/proc/" + std::to_string(mPid) + "/task/" + std::to_string(mPid);
    MainThread times;
    std::ifstream schedstat(task + "/schedstat");
    int64_t running = 0, waiting = 0;
    if (schedstat >> running >> waiting) {
        times.RunningMilliseconds = running / 1e6;
        times.WaitingMilliseconds = waiting / 1e6;
    }
    std::ifstream status(task + "/status");
    // Matching from the line's start leaves out "nonvoluntary_ctxt_switches:"; the 24 characters
    // cut off are the name with its colon.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            times.Waits = std::stoll(line.substr(24));
    return times;
}
