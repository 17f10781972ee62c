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
    mDeleted.get();
}
