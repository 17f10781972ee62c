#include "files/claDocumentLoadJob.h"

#include "files/DocumentWindowBase.h"
#include "model/claProject.h"
#include "platform/BinaryStream.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QFileDevice>
#include <QFileInfo>
#include <exception>

claDocumentLoadJob::claDocumentLoadJob(std::unique_ptr<QIODevice> file, DocumentWindowBase& window,
                                       const QString& caption)
    : claPerformThread(window.Window(), caption)
    , Stream(std::make_unique<BinaryStream>(file.get()))
    , mFile(std::move(file))
    , mWindow(&window)
    , mFileName(QFileInfo(window.File).fileName())
{
    // A save later checks that the file on disk is still the one read here.
    if (const auto* opened = qobject_cast<const QFileDevice*>(mFile.get()))
        window.FileOnDisk = FileStamp::Of(*opened);
}

claDocumentLoadJob::~claDocumentLoadJob() = default;

void claDocumentLoadJob::Event_RunThread()
{
    // The window is gone when it was closed before the job could start.
    if (!Document)
        return;
    try {
        Load(*mWindow);
        ShowLoaded(*mWindow);
    } catch (const std::exception& error) {
        mFailed = true;
        App::AddToProtocol(mFileName + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
    if (mWindow->Project)
        mWindow->Project->OpenOldFontHack = false;
}

void claDocumentLoadJob::ShowLoaded(DocumentWindowBase& window)
{
    window.UpdatePagesList();
    // The inspector was drawn for the empty project the window was given before the load.
    window.ShowNothing();
    window.SetTitle();
    RecordFirstStep(window);
}

void claDocumentLoadJob::RecordFirstStep(DocumentWindowBase& window)
{
    window.SaveProjectForUndo(QString());
}

void claDocumentLoadJob::Event_ThreadFinish()
{
    if (!Document)
        return;
    if (!mFailed && !Cancelled()) {
        if (!RecentFile.isEmpty())
            App::AddToOpenRecentMenu(RecentFile);
        return;
    }
    // Nothing of a damaged or half-read file stays in the window, even when it will not close.
    mWindow->File.clear();
    mWindow->NewProject();
    if (!Cancelled())
        App::Error(Multilingual::GetString(QStringLiteral("AppOpenDamagedError"), mFileName));
    // A window refuses to close while its job runs: it closes once the job has ended.
    DocumentWindowBase* window = mWindow;
    QMetaObject::invokeMethod(Document.data(), [window] { window->CloseWindow(); }, Qt::QueuedConnection);
}
