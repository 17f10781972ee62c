/*
 * Changes one process-wide signal disposition; an ignored signal stays ignored across exec.
 */
#include "platform/ProgramSignals.h"

#include <csignal>

void ProgramSignals::Start()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
