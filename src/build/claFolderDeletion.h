#pragma once

#include <QString>

#include <future>

// Deletes a folder on a thread of its own while the program goes on: the last build of a large
// site holds tens of thousands of files, and deleting them held the window for seconds.
class claFolderDeletion
{
public:
    // Begins deleting folder (as App::DeleteFolder does); an empty path deletes nothing.
    explicit claFolderDeletion(const QString& folder);
    claFolderDeletion(const claFolderDeletion&) = delete;
    claFolderDeletion& operator=(const claFolderDeletion&) = delete;

    // Returns once the folder is gone, letting the job's window turn its events meanwhile.
    void Wait();
    // Whether the deletion has run to its end, asked without waiting.
    bool Ended() const;

private:
    // Its destructor waits for the deletion when Wait did not, as when the job is cancelled.
    std::future<void> mDeleted;
};
