/*
 * Runs a folder's deletion on its own thread, while a waiting caller yields every few
 * milliseconds.
 */
#include "build/claFolderDeletion.h"

#include "services/App.h"
#include "services/claPerformThread.h"

#include <chrono>

claFolderDeletion::claFolderDeletion(const QString& folder)
    : mDeleted(std::async(std::launch::async, [folder] { App::DeleteFolder(folder); }))
{
}

void claFolderDeletion::Wait()
{
    constexpr std::chrono::milliseconds step(5);
    while (mDeleted.wait_for(step) != std::future_status::ready)
        claPerformThread::Yield();
    // Rethrows what the deletion threw and leaves the future invalid, which Ended takes as ended.
    mDeleted.get();
}

bool claFolderDeletion::Ended() const
{
    return !mDeleted.valid() || mDeleted.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
