#include "platform/HugePageHeap.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* Tunables = "GLIBC_TUNABLES";
constexpr const char* HugePages = "glibc.malloc.hugetlb=1";
// Set in the restarted process: what GLIBC_TUNABLES held before, "-" when it was not set.
constexpr const char* TunablesBefore = "PAVLUNE_TUNABLES_BEFORE";
constexpr const char* NotSet = "-";

void Restore(const char* before)
{
    if (std::string(before) == NotSet)
        unsetenv(Tunables);
    else
        setenv(Tunables, before, 1);
}

}

void HugePageHeap::Start(char* argv[])
{
    if (const char* before = std::getenv(TunablesBefore)) {
        Restore(before);
        unsetenv(TunablesBefore);
        return;
    }
    const char* given = std::getenv(Tunables);
    // A user who set the huge-page tunable either way is obeyed as it stands.
    if (given && std::string(given).find("glibc.malloc.hugetlb") != std::string::npos)
        return;
    const std::string kept = given ? given : NotSet;
    setenv(TunablesBefore, kept.c_str(), 1);
    setenv(Tunables, given ? (kept + ":" + HugePages).c_str() : HugePages, 1);
    execv("/proc/self/exe", argv);
    // No restart: go on with the heap as it is.
    Restore(kept.c_str());
    unsetenv(TunablesBefore);
}
