#pragma once

#include "files/DocumentWindowBase.h"

#include <QString>
#include <functional>
#include <utility>

// Another program's write to the file a document save is writing, made once while this lives,
// right before the new file would take the old one's place.
class WriteWhileSaving
{
public:
    explicit WriteWhileSaving(std::function<void(const QString&)> write)
    {
        DocumentWindowBase::SetBeforeReplace([write = std::move(write), done = false](const QString& path) mutable {
            if (!std::exchange(done, true))
                write(path);
        });
    }
    ~WriteWhileSaving() { DocumentWindowBase::SetBeforeReplace({}); }
    WriteWhileSaving(const WriteWhileSaving&) = delete;
    WriteWhileSaving& operator=(const WriteWhileSaving&) = delete;
};
