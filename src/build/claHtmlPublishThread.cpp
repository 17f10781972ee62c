#include "build/claHtmlPublishThread.h"

#include "services/App.h"
#include "build/claBuildTarget.h"
#include "build/claCreateWebsite.h"
#include "build/claWebsiteDocument.h"
#include "build/claWebsiteExport.h"
#include "platform/NilObjectException.h"
#include "publish/PublishDialog.h"

claHtmlPublishThread::claHtmlPublishThread(claWebsiteDocument& document, const QString& caption)
    : claPerformThread(document.Window(), caption)
    , Website(document)
{
}

void claHtmlPublishThread::Event_RunThread()
{
    f = claBuildTarget::NewTemporaryFolder(QStringLiteral("publish_temp_"), 5);
    c = claWebsiteExport::Export(Website.Project(), f, false, Website.SuggestionName());
}

void claHtmlPublishThread::Event_ThreadFinish()
{
    struct RemoveFolder
    {
        QString Folder;
        ~RemoveFolder() { App::DeleteFolder(Folder); }
    } remove{f};
    if (c)
        Publish();
}

void claHtmlPublishThread::Publish()
{
    const std::unique_ptr<PublishDialog> created = Website.NewPublishWindow();
    PublishDialog& window = Checked(created.get());
    window.SetPublishFolder(f, *c, f);
    window.SetPavluneInfoFile(c->PavluneInfoFile);
    const bool published = window.ShowModal();
    window.Close();
    if (published)
        Website.ShowWebsiteBuiltMessage(*c, true);
}
