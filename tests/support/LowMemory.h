#pragma once

#include "support/ChildRun.h"

#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define PAVLUNE_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAVLUNE_TEST_ADDRESS_SANITIZER 1
#endif
#endif

// A case that must not take more memory than a bound runs in a fresh process of this test
// program whose address space is limited: an allocation beyond it fails there as on a machine
// without memory, instead of taking the shared test machine's. The address sanitizer reserves
// terabytes of address space for itself, so in its build the child runs without the limit.
namespace LowMemory {

constexpr const char* Variable = "PAVLUNE_LOW_MEMORY_BYTES";

// Enough for a test program and a build of a small site, far below the gigabytes that a damaged
// file can ask for.
constexpr qint64 Limit = qint64(4) << 30;

// In a case that Run started: limits this process's address space and answers true. Elsewhere
// (the case then skips) false.
inline bool InChild()
{
    const char* bytes = std::getenv(Variable);
    if (!bytes)
        return false;
#ifndef PAVLUNE_TEST_ADDRESS_SANITIZER
    const rlim_t limit = std::strtoull(bytes, nullptr, 10);
    const rlimit space{limit, limit};
    setrlimit(RLIMIT_AS, &space);
#endif
    return true;
}

// Runs the one case filter names in a fresh process limited to Limit bytes; whether it ran to
// its end and passed, with what it printed.
inline ::testing::AssertionResult Run(const QString& filter)
{
    const ChildRun child = RunThisProgram(Variable, QString::number(Limit), filter);
    if (child.Passed() && child.Output.contains(QStringLiteral("[       OK ]")))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (child.Finished ? "failed" : "did not end normally") << ":\n"
                                         << child.Output.toStdString();
}

} // namespace LowMemory
