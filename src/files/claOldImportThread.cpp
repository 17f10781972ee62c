#include "files/claOldImportThread.h"

#include "files/DocumentWindowBase.h"
#include "platform/BinaryStream.h"

#include <QFileInfo>
#include <QIODevice>

claOldImportThread::claOldImportThread(std::unique_ptr<QIODevice> file, DocumentWindowBase& window,
                                       const QString& caption)
    : claPerformThread(window.Window(), caption)
    , Stream(std::make_unique<BinaryStream>(file.get()))
    , mFile(std::move(file))
    , mWindow(&window)
    , mFileName(QFileInfo(window.File).fileName())
{
    MediaName.SetValue(QString(), 0);
}

claOldImportThread::~claOldImportThread() = default;

int32_t claOldImportThread::MediaId(const QString& oldName) const
{
    return MediaName.Lookup(oldName, 0).toInt();
}

void claOldImportThread::Event_RunThread()
{
}

void claOldImportThread::Event_ThreadFinish()
{
}
