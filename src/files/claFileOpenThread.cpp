#include "files/claFileOpenThread.h"

#include "services/App.h"
#include "files/DocumentWindowBase.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "platform/NilObjectException.h"

#include <QRandomGenerator>
#include <cmath>

claFileOpenThread::claFileOpenThread(std::unique_ptr<QIODevice> file, bool design, DocumentWindowBase& window,
                                     const QString& caption)
    : claDocumentLoadJob(std::move(file), window, caption)
    , Design(design)
{
}

claFileOpenThread::~claFileOpenThread() = default;

void claFileOpenThread::Load(DocumentWindowBase& window)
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
}

void claFileOpenThread::MakeNewWebsite(DocumentWindowBase& window, claProject& project)
{
    project.Bag().SetValue(claProject::WebsiteIdKey,
                           static_cast<int32_t>(std::lround(QRandomGenerator::global()->generateDouble() * 999999)));
    // An alias names a file on the design author's machine, which a build would copy into the site.
    for (const auto* pages : {&project.Page, &project.TemplatePage}) {
        for (const auto& page : *pages) {
            page->Bag().SetValue(claPage::AliasKey, QString());
            Yield();
        }
    }
    window.SuggestionName = App::GetNewFilenameSuggestion();
    window.File.clear();
    project.FilePath.clear();
}
