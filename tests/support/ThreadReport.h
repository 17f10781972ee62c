#pragma once

#include <chrono>
#include <string>

// What each thread of this process is doing, a line each: its id and name, its state, the kernel
// function it waits in and the number of the system call it is in.
std::string ThreadReport();

// Prints the thread report to standard error unless the process has ended within wait: a test
// program that hangs on its way out, after its tests, then says where it hangs.
void ReportThreadsUnlessEndedWithin(std::chrono::seconds wait);
