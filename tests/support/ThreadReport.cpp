#include "support/ThreadReport.h"

#include <dirent.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// The first line of a file of /proc, read without the C++ streams: the report may be asked for
// while the process is ending.
std::string FirstLine(const std::string& file)
{
    std::string text;
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "?";
    char buffer[512];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    close(fd);
    if (got > 0)
        text.assign(buffer, static_cast<size_t>(got));
    return text.substr(0, text.find('\n'));
}

std::string FirstWord(const std::string& line)
{
    return line.substr(0, line.find(' '));
}

// The task's state letter ("S" sleeping, "R" running, "D" waiting on the disk...), from its
// stat line: the field after its name.
std::string StateOf(const std::string& task)
{
    const std::string stat = FirstLine(task + "/stat");
    const size_t nameEnd = stat.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= stat.size() ? "?" : stat.substr(nameEnd + 2, 1);
}

}

std::string ThreadReport()
{
    std::string report;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return "no /proc/self/task\n";
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string task = std::string("/proc/self/task/") + entry->d_name;
        report += std::string(entry->d_name) + " " + FirstLine(task + "/comm") + ": state " + StateOf(task)
                  + ", waits in " + FirstLine(task + "/wchan") + ", system call "
                  + FirstWord(FirstLine(task + "/syscall")) + "\n";
    }
    closedir(tasks);
    return report;
}

void ReportThreadsUnlessEndedWithin(std::chrono::seconds wait)
{
    std::thread([wait] {
        std::this_thread::sleep_for(wait);
        const std::string report = "The test program has not ended " + std::to_string(wait.count())
                                   + " s after its tests; its threads:\n" + ThreadReport();
        const ssize_t written = write(STDERR_FILENO, report.data(), report.size());
        static_cast<void>(written);
    }).detach();
}
