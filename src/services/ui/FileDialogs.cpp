/*
 * Runs the program's file dialogs and returns the chosen path, or an empty string after a cancel.
 * Dialogs for projects and websites pass their result through Remembered on its way to the caller;
 * the one for single files does not.
 */
#include "services/ui/FileDialogs.h"

#include "services/FileDialogFolder.h"
#include "services/MainTypes.h"
#include "services/Multilingual.h"
#include "services/ui/BuildTargetDialog.h"

#include <QFileDialog>

const QString FileDialogs::OpenDocumentTitle = QStringLiteral("FileDialogOpenDocument");
const QString FileDialogs::SaveProjectTitle = QStringLiteral("FileDialogSaveProject");
const QString FileDialogs::BuildTargetTitle = QStringLiteral("FileDialogBuildTarget");
const QString FileDialogs::ChooseFileTitle = QStringLiteral("FileDialogChooseFile");

namespace {

// Also called after a cancel, then with an empty path.
QString Remembered(const QString& chosen)
{
    FileDialogFolder::Remember(chosen);
    return chosen;
}

} // namespace

QString FileDialogs::OpenDocument(QWidget* parent, const QString& startFolder)
{
    // Qt separates name filters with ";;" and preselects the first, here that of PavluneFile.
    const QStringList filters = {MainTypes::PavluneFile().QtNameFilter(), MainTypes::Project().QtNameFilter(),
                                 MainTypes::Design().QtNameFilter()};
    return Remembered(QFileDialog::getOpenFileName(parent, Multilingual::GetString(OpenDocumentTitle), startFolder,
                                                   filters.join(QStringLiteral(";;"))));
}

QString FileDialogs::SaveProject(QWidget* parent, const QString& proposedPath, const QString& nameFilter)
{
    return Remembered(QFileDialog::getSaveFileName(parent, Multilingual::GetString(SaveProjectTitle), proposedPath, nameFilter));
}

QString FileDialogs::BuildTarget(QWidget* parent, const QString& suggestedPath)
{
    BuildTargetDialog dialog(parent, Multilingual::GetString(BuildTargetTitle), suggestedPath);
    // The selection is read only after acceptance, since a cancelled dialog can still have the
    // suggested name selected.
    return Remembered(dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString());
}

// Leaves the remembered folder alone, so picking a file does not move where the project dialogs
// start.
QString FileDialogs::ChooseFile(QWidget* parent, const QStringList& nameFilters)
{
    return QFileDialog::getOpenFileName(parent, Multilingual::GetString(ChooseFileTitle), QString(),
                                        nameFilters.join(QStringLiteral(";;")));
}
