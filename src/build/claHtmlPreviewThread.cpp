#include "build/claHtmlPreviewThread.h"

#include "build/claBuildTarget.h"
#include "build/claCreateWebsite.h"
#include "build/claFolderDeletion.h"
#include "build/claSitePages.h"
#include "build/claWebsiteDocument.h"
#include "build/claWebsiteExport.h"
#include "model/claProject.h"
#include "pages/claPage.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// The shown page when it is a page of the tree with a file of its own, else the start page.
std::shared_ptr<claPage> PageToOpen(claWebsiteDocument& document)
{
    claProject& project = document.Project();
    const std::shared_ptr<claPage> shown = document.ShownPage();
    if (shown && project.Page.IndexOf(shown) > 0 && shown->Bag().StringValue(claPage::AliasKey).isEmpty())
        return shown;
    return project.Page(1);
}

}

claHtmlPreviewThread::claHtmlPreviewThread(claWebsiteDocument& document, const QString& caption)
    : claPerformThread(document.Window(), caption)
    , Website(document)
{
}

void claHtmlPreviewThread::Event_RunThread()
{
    // The last preview goes while this one builds, each on a core of its own.
    claFolderDeletion lastPreview(Website.PreviewFolder);
    Website.PreviewFolder = claBuildTarget::NewTemporaryFolder(QStringLiteral("website_preview_"), 7);
    const std::shared_ptr<claCreateWebsite> website =
        claWebsiteExport::Export(Website.Project(), Website.PreviewFolder, true, QString());
    if (website) {
        const QString file = claSitePages::Of(*website).GetFileOfPage(PageToOpen(Website));
        if (!file.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
    lastPreview.Wait();
}
