#include "platform/HugePageHeap.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The sanitizer build allocates from a heap of its own, which the C library's setting does not reach.
#if defined(__SANITIZE_ADDRESS__)
#define SANITIZED 1
#elif defined(__has_feature)
#define SANITIZED __has_feature(address_sanitizer)
#else
#define SANITIZED 0
#endif

namespace {

constexpr const char* ChildSwitch = "PAVLUNE_HEAP_CHILD";

// The NUL-separated entries of a file under /proc/self.
std::vector<std::string> ProcEntries(const char* name)
{
    std::ifstream file(std::string("/proc/self/") + name, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> entries;
    for (size_t start = 0, end; start < all.size(); start = end + 1) {
        end = all.find('\0', start);
        entries.push_back(all.substr(start, end - start));
    }
    return entries;
}

// Whether the heap asks for huge pages: its mapping is marked "hg" once the C library grows it
// with the tunable set. Small blocks make it grow.
bool HeapAsksForHugePages()
{
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 8192; ++i)
        blocks.push_back(std::make_unique<char[]>(1024));
    std::ifstream smaps("/proc/self/smaps");
    bool inHeap = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.find(" [heap]") != std::string::npos)
            inHeap = true;
        else if (inHeap && line.rfind("VmFlags:", 0) == 0)
            return (line + " ").find(" hg ") != std::string::npos;
    }
    return false;
}

}

// Not a case of its own: the program the cases below start, which starts as the program does and
// tells what the heap was started with and what its children would get.
TEST(HugePageHeapChild, TellsHowItStarted)
{
    if (!std::getenv(ChildSwitch))
        GTEST_SKIP() << "run by HugePageHeap cases only";
    std::vector<std::string> arguments = ProcEntries("cmdline");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    HugePageHeap::Start(argv.data());
    const char* now = std::getenv("GLIBC_TUNABLES");
    std::printf("huge pages: %s\nchildren: %s\n", HeapAsksForHugePages() ? "yes" : "no", now ? now : "(unset)");
}

struct HeapStartCase
{
    const char* given; // nullptr: not set
    const char* hugePages;
    const char* children;
};

class HugePageHeapTest : public testing::TestWithParam<HeapStartCase>
{
};

TEST_P(HugePageHeapTest, TheProgramStartsWithHugePagesAndItsChildrenWithTheEnvironmentItWasGiven)
{
    const HeapStartCase& example = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildSwitch), QStringLiteral("1"));
    environment.remove(QStringLiteral("GLIBC_TUNABLES"));
    if (example.given)
        environment.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(example.given));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=HugePageHeapChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
#if !SANITIZED
    EXPECT_TRUE(output.contains(QStringLiteral("huge pages: %1\n").arg(QLatin1String(example.hugePages)))) << output.toStdString();
#endif
    EXPECT_TRUE(output.contains(QStringLiteral("children: %1\n").arg(QLatin1String(example.children)))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Environments, HugePageHeapTest,
    testing::Values(HeapStartCase{nullptr, "yes", "(unset)"},
                    HeapStartCase{"glibc.malloc.perturb=0", "yes", "glibc.malloc.perturb=0"},
                    // A user's own choice stands.
                    HeapStartCase{"glibc.malloc.hugetlb=0", "no", "glibc.malloc.hugetlb=0"}));
