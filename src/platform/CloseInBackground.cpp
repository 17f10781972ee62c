/*
 * Hands the close to a detached thread, or closes on the caller's when none can start.
 */
#include "platform/CloseInBackground.h"

#include <system_error>
#include <thread>

#include <unistd.h>

void CloseInBackground(int descriptor)
{
    if (descriptor < 0)
        return;
    try {
        std::thread([descriptor] { ::close(descriptor); }).detach();
    } catch (const std::system_error&) {
        ::close(descriptor);
    }
}
