#include "build/claHtmlExportThread.h"

#include "build/claBuildTarget.h"
#include "build/claCreateWebsite.h"
#include "build/claWebsiteDocument.h"
#include "build/claWebsiteExport.h"
#include "model/claProject.h"
#include "services/Multilingual.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

QString AskWithSaveDialog(QWidget* parent, const QString& suggestedName)
{
    // Replacing is confirmed by the build itself, naming what will be deleted.
    return QFileDialog::getSaveFileName(parent, QString(), suggestedName, QStringLiteral("All (*)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

claHtmlExportThread::TargetDialog& Dialog()
{
    static claHtmlExportThread::TargetDialog dialog;
    return dialog;
}

}

claHtmlExportThread::claHtmlExportThread(claWebsiteDocument& document, const QString& caption)
    : claPerformThread(document.Window(), caption)
    , Website(document)
{
}

void claHtmlExportThread::SetTargetDialog(TargetDialog dialog)
{
    Dialog() = std::move(dialog);
}

void claHtmlExportThread::Event_RunThread()
{
    const QString suggested = Multilingual::GetString(QStringLiteral("DocumentBuildWebsiteName"),
                                                      Website.SuggestionName().section(QLatin1Char('.'), 0, 0));
    const QString target = Dialog() ? Dialog()(Website.Window(), suggested) : AskWithSaveDialog(Website.Window(), suggested);
    if (target.isEmpty())
        return;
    claProject& project = Website.Project();
    if (!claBuildTarget::Prepare(target, project.FilePath))
        return;
    const std::shared_ptr<claCreateWebsite> website =
        claWebsiteExport::Export(project, target, false, QFileInfo(target).fileName());
    if (website)
        Website.ShowWebsiteBuiltMessage(*website, false);
}
