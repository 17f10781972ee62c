#include "files/claFileOpenThread.h"

#include "services/App.h"
#include "files/DocumentWindowBase.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <cmath>
#include <exception>

claFileOpenThread::claFileOpenThread(std::unique_ptr<QIODevice> file, bool design, DocumentWindowBase& window,
                                     const QString& caption)
    : claPerformThread(window.Window(), caption)
    , Stream(std::make_unique<BinaryStream>(file.get()))
    , Design(design)
    , mFile(std::move(file))
    , mWindow(&window)
    , mFileName(QFileInfo(window.File).fileName())
{
}

claFileOpenThread::~claFileOpenThread() = default;

void claFileOpenThread::Event_RunThread()
{
    // The window is gone when it was closed before the job could start.
    if (!Document)
        return;
    try {
        LoadProject(*mWindow);
    } catch (const std::exception& error) {
        mFailed = true;
        App::AddToProtocol(mFileName + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
    if (mWindow->Project)
        mWindow->Project->OpenOldFontHack = false;
}

void claFileOpenThread::LoadProject(DocumentWindowBase& window)
{
    claProject& project = Checked(window.Project);
    project.Load(*Stream);
    // The body carries no length: bytes behind its end mean a count was changed, and what the
    // count left unread (the media library, say) would be lost at the next save.
    if (!Stream->AtEnd())
        throw LoadError(QStringLiteral("%1 bytes follow the end of the project.").arg(Stream->BytesLeft()));
    if (Design)
        MakeNewWebsite(window, project);
    else
        window.SuggestionName = DocumentWindowBase::SuggestionFor(window.File);
    window.UpdatePagesList();
    window.SetTitle();
    window.SaveProjectForUndo(QString());
}

void claFileOpenThread::MakeNewWebsite(DocumentWindowBase& window, claProject& project)
{
    project.Bag().SetValue(claProject::WebsiteIdKey,
                           static_cast<int32_t>(std::lround(QRandomGenerator::global()->generateDouble() * 999999)));
    // An alias names a file on the design author's machine, which a build would copy into the site.
    for (const auto* pages : {&project.Page, &project.TemplatePage})
        for (const auto& page : *pages)
            page->Bag().SetValue(claPage::AliasKey, QString());
    window.SuggestionName = App::GetNewFilenameSuggestion();
    window.File.clear();
    project.FilePath.clear();
}

void claFileOpenThread::Event_ThreadFinish()
{
    if (!mFailed || !Document)
        return;
    // Nothing of the damaged file stays in the window, even when it will not close.
    mWindow->File.clear();
    mWindow->NewProject();
    mWindow->CloseWindow();
    App::Error(Multilingual::GetString(QStringLiteral("AppOpenDamagedError"), mFileName));
}
