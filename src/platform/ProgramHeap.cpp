#include "platform/ProgramHeap.h"

namespace {

void (*gFreeAtOnce)(bool) = nullptr;
void (*gCollect)() = nullptr;
// Documents letting go at the same time.
int gGivingBack = 0;

}

void ProgramHeap::GiveBackFromNow()
{
    if (gGivingBack++ == 0 && gFreeAtOnce)
        gFreeAtOnce(true);
}

void ProgramHeap::GiveBack()
{
    if (gGivingBack == 0 || --gGivingBack > 0)
        return;
    // The pages the collection frees go back at once too.
    if (gCollect)
        gCollect();
    if (gFreeAtOnce)
        gFreeAtOnce(false);
}

void ProgramHeap::SetCalls(void (*freeAtOnce)(bool), void (*collect)())
{
    gFreeAtOnce = freeAtOnce;
    gCollect = collect;
}
