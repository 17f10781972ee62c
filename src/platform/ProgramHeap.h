#pragma once

// A large project is millions of small blocks: on 4 KB pages, the first touch of each new page
// of the heap costs a fault, as much as an open spends reading. The program allocates with
// mimalloc, linked into the program and the bench (not the libraries), told at start to take
// its memory in 2 MB pages: no restart and no environment are needed for it. The sanitizer
// build keeps the sanitizer's own allocator.
#if PAVLUNE_MIMALLOC
#include <mimalloc.h>
#endif

class ProgramHeap
{
public:
    // Call first thing in main(): the memory the heap takes from the system from then on comes
    // in huge pages.
    static void Start()
    {
#if PAVLUNE_MIMALLOC
        mi_option_enable(mi_option_large_os_pages);
#endif
    }
};
