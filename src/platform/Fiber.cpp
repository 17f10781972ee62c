/*
 * Switches between a work's own mapped stack and the stack of whoever resumes it. Resume marks the
 * fiber as running and SwitchIn saves the caller's context, entering Start the first time and the
 * last SwitchOut after that. Suspend finds the running fiber through a thread-local pointer and
 * swaps back, so Resume returns. When the work ends, Start sets mEnded and jumps to the caller's
 * context for the last time.
 */
#include "platform/Fiber.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <new>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define PAVLUNE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAVLUNE_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef PAVLUNE_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// As much as a thread's stack; only the pages the work touches take memory.
constexpr std::size_t StackSize = 16 * 1024 * 1024;

thread_local Fiber* tRunning = nullptr;
// Start is entered without arguments, so the first Resume hands it its fiber through this.
thread_local Fiber* tStarting = nullptr;

// The address sanitizer keeps its own record of the stack in use: every switch tells it.
void StartSwitch([[maybe_unused]] void** fakeStack, [[maybe_unused]] const void* bottom,
                 [[maybe_unused]] std::size_t size)
{
#ifdef PAVLUNE_ADDRESS_SANITIZER
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#endif
}

void FinishSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] const void** oldBottom,
                  [[maybe_unused]] std::size_t* oldSize)
{
#ifdef PAVLUNE_ADDRESS_SANITIZER
    __sanitizer_finish_switch_fiber(fakeStack, oldBottom, oldSize);
#endif
}

} // namespace

struct Fiber::Contexts
{
    ucontext_t Own{};
    ucontext_t Caller{};
};

Fiber::Fiber(std::function<void()> work)
    : mWork(std::move(work))
    , mContexts(std::make_unique<Contexts>())
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* memory = ::mmap(nullptr, StackSize + page, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    // A page that cannot be touched below the stack stops an overflow at once.
    ::mprotect(memory, page, PROT_NONE);
    // The usable stack begins one page above the mapping; the destructor steps back by that page
    // to unmap the whole.
    mStack = static_cast<char*>(memory) + page;
    mStackSize = StackSize;
    ::getcontext(&mContexts->Own);
    mContexts->Own.uc_stack.ss_sp = mStack;
    mContexts->Own.uc_stack.ss_size = mStackSize;
    // With no context to follow, returning from Start would end the thread, so Start leaves by
    // setcontext instead.
    mContexts->Own.uc_link = nullptr;
    ::makecontext(&mContexts->Own, &Fiber::Start, 0);
}

Fiber::~Fiber()
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    ::munmap(static_cast<char*>(mStack) - page, mStackSize + page);
}

bool Fiber::Resume()
{
    if (mRunning || mEnded)
        throw std::logic_error("a fiber that runs or has ended cannot be resumed");
    // Kept so that a fiber can resume another: when B, resumed by A, suspends, A is the running
    // one again.
    Fiber* const resumer = tRunning;
    tRunning = this;
    mRunning = true;
    if (!mStarted) {
        mStarted = true;
        tStarting = this;
    }
    // Comes back once the work suspends or ends; mEnded tells which.
    SwitchIn();
    mRunning = false;
    tRunning = resumer;
    return mEnded;
}

void Fiber::Suspend()
{
    if (!tRunning)
        throw std::logic_error("no fiber runs here");
    tRunning->SwitchOut();
}

void Fiber::SwitchIn()
{
    void* fakeStack = nullptr;
    StartSwitch(&fakeStack, mStack, mStackSize);
    ::swapcontext(&mContexts->Caller, &mContexts->Own);
    FinishSwitch(fakeStack, nullptr, nullptr);
}

void Fiber::SwitchOut()
{
    void* fakeStack = nullptr;
    StartSwitch(&fakeStack, mCallerStack, mCallerStackSize);
    ::swapcontext(&mContexts->Own, &mContexts->Caller);
    // Resumed, perhaps from another stack than the last time.
    FinishSwitch(fakeStack, &mCallerStack, &mCallerStackSize);
}

void Fiber::Start()
{
    Fiber* const self = tStarting;
    tStarting = nullptr;
    // The first entry has no earlier switch out of this stack to restore, hence the null.
    FinishSwitch(nullptr, &self->mCallerStack, &self->mCallerStackSize);
    // An exception cannot unwind from this stack into the resumer's, so it is kept in Failure and
    // Resume answers true.
    try {
        self->mWork();
    } catch (...) {
        self->Failure = std::current_exception();
    }
    self->mEnded = true;
    // This stack is left for good.
    StartSwitch(nullptr, self->mCallerStack, self->mCallerStackSize);
    ::setcontext(&self->mContexts->Caller);
}
