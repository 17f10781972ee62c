#pragma once

// A large project is millions of small blocks: on 4 KB pages, the first touch of each new page
// of the heap costs a fault, as much as an open spends reading. The program allocates with
// mimalloc, linked into the program and the bench (not the libraries). Start gives the main
// thread's heap an area of address space of its own, marked for 2 MB pages: no restart and no
// environment are needed for it. The sanitizer build keeps the sanitizer's own allocator.
//
// A heap keeps the memory its blocks were freed from for its next blocks. A document that closes
// asks it to give that memory back to the system: each page freed while the document is let go
// of, at once, and after that what else the heap holds unused.
#if PAVLUNE_MIMALLOC
#include <cstdint>
#include <mimalloc.h>
#include <sys/mman.h>
#endif

class ProgramHeap
{
public:
    // Call first thing in main().
    static void Start()
    {
#if PAVLUNE_MIMALLOC
        // Address space only: the system gives memory to the pages the heap touches. The area
        // starts on a gigabyte, as the heap's segments must start on their own size. (mimalloc's
        // own large-page option pins its memory: none of it could ever go back.) What the start
        // allocates lies scattered over the first segment: small pages hold it closer.
        constexpr size_t area = size_t(64) << 30, alignment = size_t(1) << 30, startUp = size_t(32) << 20;
        void* mapped = mmap(nullptr, area + alignment, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        mi_arena_id_t arena = 0;
        if (mapped != MAP_FAILED) {
            auto* start = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(mapped) + alignment - 1) & ~(alignment - 1));
            madvise(start + startUp, area - startUp, MADV_HUGEPAGE);
            if (mi_manage_os_memory_ex(start, area, false, false, true, -1, true, &arena))
                mi_heap_set_default(mi_heap_new_in_arena(arena));
        }
        // Freed pages are kept for the next blocks whole, as huge pages: given back a moment
        // after they were freed, they would come back as small pages, each a fault again.
        constexpr long aDay = 24L * 60 * 60 * 1000;
        mi_option_set(mi_option_decommit_delay, aDay);
        SetCalls([](bool atOnce) { mi_option_set(mi_option_decommit_delay, atOnce ? 0 : aDay); },
                 [] { mi_collect(true); });
#endif
    }

    // Called as a document starts to let go of its memory, and once it is gone: in between,
    // the pages the heap frees go back to the system at once; at the end, what the heap holds
    // unused goes back too. Without a heap that can, nothing happens.
    static void GiveBackFromNow();
    static void GiveBack();

    // How the heap is asked: freeAtOnce(true) gives freed pages back at once, freeAtOnce(false)
    // as usual; collect gives back what it holds unused. Start sets mimalloc's, tests their own.
    static void SetCalls(void (*freeAtOnce)(bool), void (*collect)());
};
