#include "platform/ProgramHeap.h"
#include "support/ChildRun.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* ChildSwitch = "PAVLUNE_HEAP_CHILD";

// The flags of the mapping that holds address, from /proc/self/smaps; empty when none does.
std::string MappingFlags(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool holds = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-' && line.find(':') > line.find(' '))
            holds = start <= at && at < end;
        else if (holds && line.rfind("VmFlags:", 0) == 0)
            return line + " ";
    }
    return {};
}

// The memory the process holds now, from /proc/self/status.
long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// What a fresh process of this test program, started with only the cases of filter, printed.
QString ChildOutput(const char* filter)
{
    const ChildRun child = RunThisProgram(ChildSwitch, QStringLiteral("1"), QLatin1String(filter));
    return child.Finished ? child.Output : QStringLiteral("<the child did not finish>");
}

}

// Not a case of its own: the process the case below starts, which starts its heap as the program
// does, then fills it with more small blocks than it held before, as a project's items do, and
// tells the flags of the memory the last one lies in.
TEST(ProgramHeapChild, TellsWhereItsBlocksLie)
{
    if (!std::getenv(ChildSwitch))
        GTEST_SKIP() << "run by ProgramHeapTest only";
    ProgramHeap::Start();
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 128 * 1024; ++i)
        blocks.push_back(std::make_unique<char[]>(1024));
    std::printf("flags: %s\n", MappingFlags(blocks.back().get()).c_str());
}

// The memory a large open fills comes in huge pages: the heap's new mappings ask the system for
// them, so a first touch faults once for 2 MB instead of once for 4 KB. A fresh process, as the
// program's heap starts before anything else was allocated and let go.
TEST(ProgramHeapTest, TheHeapGrowsInHugePages)
{
#if !PAVLUNE_MIMALLOC
    GTEST_SKIP() << "the sanitizer build keeps the sanitizer's allocator";
#endif
    const QString output = ChildOutput("ProgramHeapChild.TellsWhereItsBlocksLie");
    ASSERT_TRUE(output.contains(QStringLiteral("flags: VmFlags:"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral(" hg "))) << output.toStdString();
}

// Not a case of its own: the process the case below starts, which starts its heap as the program
// does, fills it with a document's worth of small blocks and lets go of them as a closing
// document does, telling the memory it held before, with them and after.
TEST(ProgramHeapChild, GivesBackWhatADocumentLetGoOf)
{
    if (!std::getenv(ChildSwitch))
        GTEST_SKIP() << "run by ProgramHeapTest only";
    ProgramHeap::Start();
    const long before = ResidentKilobytes();
    std::vector<std::unique_ptr<char[]>> document;
    for (int i = 0; i < 128 * 1024; ++i)
        document.push_back(std::make_unique<char[]>(1024));
    const long holding = ResidentKilobytes();
    ProgramHeap::GiveBackFromNow();
    document.clear();
    ProgramHeap::GiveBack();
    std::printf("resident: %ld %ld %ld\n", before, holding, ResidentKilobytes());
}

// A document that closes gives its memory back to the system: what it held is no longer the
// program's, though the heap keeps freed memory for its next blocks otherwise.
TEST(ProgramHeapTest, AClosedDocumentsMemoryGoesBackToTheSystem)
{
#if !PAVLUNE_MIMALLOC
    GTEST_SKIP() << "the sanitizer build keeps the sanitizer's allocator";
#endif
    const QString output = ChildOutput("ProgramHeapChild.GivesBackWhatADocumentLetGoOf");
    const qsizetype at = output.indexOf(QStringLiteral("resident: "));
    ASSERT_GE(at, 0) << output.toStdString();
    const QStringList figures = output.mid(at + 10).section(u'\n', 0, 0).split(u' ');
    ASSERT_EQ(figures.size(), 3) << output.toStdString();
    const long before = figures[0].toLong(), holding = figures[1].toLong(), after = figures[2].toLong();
    ASSERT_GT(holding - before, 100 * 1024) << output.toStdString();
    EXPECT_LT(after - before, (holding - before) / 10) << output.toStdString();
}
