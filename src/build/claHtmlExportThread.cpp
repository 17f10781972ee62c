/*
 * Takes an export from the choice of a target to the finished website: the run step asks for a
 * path, clears what lies there and builds, and the finish step reports. Built carries the result
 * from one step to the other and stays null after a cancel, a refusal or a build that returned
 * nothing, in which case no message is shown. The target dialog is one callback shared by the
 * whole process and must be set before a run.
 */
#include "build/claHtmlExportThread.h"

#include "build/claBuildTarget.h"
#include "build/claCreateWebsite.h"
#include "build/claFolderDeletion.h"
#include "build/claWebsiteDocument.h"
#include "build/claWebsiteExport.h"
#include "model/claProject.h"
#include "services/App.h"
#include "services/FileDialogFolder.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Created on first use, so setting a dialog does not depend on the order in which statics are
// initialised.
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
    claProject& project = Website.Project();
    // Only what stands before the first dot goes into the suggestion: "shop" from "shop.v2".
    const QString suggested = Multilingual::GetString(QStringLiteral("DocumentBuildWebsiteName"),
                                                      Website.SuggestionName().section(QLatin1Char('.'), 0, 0));
    const QString suggestedPath = QDir(FileDialogFolder::For(project.FilePath)).filePath(suggested);
    const QString target = Dialog() ? Dialog()(Website.Window(), suggestedPath) : QString();
    if (target.isEmpty())
        return;
    if (!PrepareTarget(target, project.FilePath))
        return;
    Built = claWebsiteExport::Export(project, target, false, QFileInfo(target).fileName());
}

void claHtmlExportThread::Event_ThreadFinish()
{
    // The message is shown once the sheet is gone, so it never stands on a finished sheet.
    if (Built)
        Website.ShowWebsiteBuiltMessage(*Built, false);
}

// A refused target is reported; an existing one is deleted once the user agreed to replace it.
bool claHtmlExportThread::PrepareTarget(const QString& target, const QString& projectFile)
{
    switch (claBuildTarget::Check(target, projectFile)) {
    case claBuildTarget::Found::Refused:
        App::Error(Multilingual::GetString(QStringLiteral("DocumentBuildTargetRefused"), target));
        return false;
    case claBuildTarget::Found::AskToReplace:
        if (!App::Question(Multilingual::GetString(QStringLiteral("DocumentBuildReplaceMessage"), QFileInfo(target).fileName()),
                           Multilingual::GetString(QStringLiteral("DocumentBuildReplaceExplanation"), target)))
            return false;
        // The build writes to this same path, so the deletion must have ended first.
        claFolderDeletion(target).Wait();
        return true;
    case claBuildTarget::Found::Ready:
        return true;
    }
    // Reached only by a value outside the three cases, which then builds nothing.
    return false;
}
