#include "build/claHtmlPublishThread.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "build/claPublishFolder.h"
#include "build/claWebsiteDocument.h"
#include "model/claProject.h"
#include "platform/NilObjectException.h"
#include "publish/PublishDialog.h"
#include "services/App.h"
#include "services/Multilingual.h"

claHtmlPublishThread::claHtmlPublishThread(claWebsiteDocument& document, const QString& caption)
    : claPerformThread(document.Window(), caption)
    , Website(document)
{
}

claHtmlPublishThread::~claHtmlPublishThread() = default;

void claHtmlPublishThread::Event_RunThread()
{
    claProject& project = Website.Project();
    Folder = std::make_unique<claPublishFolder>(project.Bag().IntegerValue(claProject::WebsiteIdKey));
    try {
        if (!Folder->Lock()) {
            App::Error(Multilingual::GetString(QStringLiteral("PublishErrorFolderBusy")));
            return;
        }
    } catch (const BuildWriteError& error) {
        App::Error(Multilingual::GetString(QStringLiteral("BuildErrorFileWrite"), error.File, error.Reason));
        return;
    }
    c = Folder->Build(project, Website.SuggestionName());
    // The error list is open by now; it alone would leave the user waiting for the publish window.
    if (!c)
        App::Error(Multilingual::GetString(QStringLiteral("PublishErrorNotStarted")));
}

void claHtmlPublishThread::Event_ThreadFinish()
{
    if (c)
        Publish();
    // The folder is free for the next publish once its window has ended and the build before
    // is gone, which the window need not wait for; a build made outside it goes with it.
    claPublishFolder::LetGo(std::move(Folder));
}

void claHtmlPublishThread::Publish()
{
    const std::unique_ptr<PublishDialog> created = Website.NewPublishWindow();
    PublishDialog& window = Checked(created.get());
    const QString site = Folder->BuiltFolder();
    window.SetPublishFolder(site, *c, site);
    window.SetPavluneInfoFile(c->PavluneInfoFile);
    if (!Folder->CacheNotKept().isEmpty())
        window.ShowNote(Folder->CacheNotKept());
    const bool published = window.ShowModal();
    window.Close();
    if (published)
        Website.ShowWebsiteBuiltMessage(*c, true);
}
