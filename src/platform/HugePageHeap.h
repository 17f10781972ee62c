#pragma once

// A large project is millions of small blocks: on 4 KB pages, the first touch of each new page
// of the heap costs a fault, as much as an open spends reading. The C library hands the heap
// transparent huge pages only when told so at start, by the environment; the program starts
// itself once more with that said, then gives its children the environment it was started with.
class HugePageHeap
{
public:
    // Call first thing in main(), before any thread runs. Returns only in the process that
    // goes on: the restarted one, or this one when a restart is not possible.
    static void Start(char* argv[]);
};
