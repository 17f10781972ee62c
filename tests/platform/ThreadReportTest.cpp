#include "support/ThreadReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <sys/syscall.h>
#include <thread>

namespace {

using testing::HasSubstr;
using testing::Not;

// The report's line of the thread named name, or empty.
std::string LineOf(const std::string& report, const std::string& name)
{
    const size_t at = report.find(" " + name + ":");
    if (at == std::string::npos)
        return {};
    const size_t start = report.rfind('\n', at);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return report.substr(from, report.find('\n', at) - from);
}

// The report, taken again every 10 ms until done accepts it or a minute has passed.
std::string ReportOnce(const std::function<bool(const std::string&)>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string report = ThreadReport();
    while (!done(report) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        report = ThreadReport();
    }
    return report;
}

TEST(ThreadReport, SaysOfEachThreadWhatItWaitsIn)
{
    std::mutex lock;
    std::condition_variable wake;
    bool done = false;
    std::thread waiting([&] {
        pthread_setname_np(pthread_self(), "waits-to-end");
        std::unique_lock held(lock);
        wake.wait(held, [&] { return done; });
    });
    // Until the thread has named itself and gone to sleep on the condition: on a busy machine
    // one report can also catch it between two sleeps, its state read asleep and its system
    // call read running.
    const std::string asleep = ", system call " + std::to_string(SYS_futex);
    const std::string line = LineOf(ReportOnce([&asleep](const std::string& report) {
        const std::string thread = LineOf(report, "waits-to-end");
        return thread.find("state S") != std::string::npos && thread.find(asleep) != std::string::npos;
    }), "waits-to-end");
    {
        std::lock_guard held(lock);
        done = true;
    }
    wake.notify_one();
    waiting.join();
    EXPECT_THAT(line, HasSubstr("waits-to-end: state S, waits in futex"));
    EXPECT_THAT(line, HasSubstr(asleep));
    // A joined thread can still be on its way out of the kernel for a moment.
    EXPECT_THAT(ReportOnce([](const std::string& report) { return report.find("waits-to-end") == std::string::npos; }),
                Not(HasSubstr("waits-to-end")));
}

}
