#include "platform/ProgramHeap.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

}

// The memory a large open fills comes in huge pages: the heap's new mappings ask the system for
// them, so a first touch faults once for 2 MB instead of once for 4 KB.
TEST(ProgramHeapTest, TheHeapGrowsInHugePages)
{
#if !PAVLUNE_MIMALLOC
    GTEST_SKIP() << "the sanitizer build keeps the sanitizer's allocator";
#endif
    ProgramHeap::Start();
    // More small blocks than the heap held before, as a project's items are.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 128 * 1024; ++i)
        blocks.push_back(std::make_unique<char[]>(1024));
    const std::string flags = MappingFlags(blocks.back().get());
    ASSERT_FALSE(flags.empty());
    EXPECT_NE(flags.find(" hg "), std::string::npos) << flags;
}
