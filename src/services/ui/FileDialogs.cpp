#include "services/ui/FileDialogs.h"

#include "services/MainTypes.h"
#include "services/Multilingual.h"

#include <QFileDialog>

const QString FileDialogs::OpenDocumentTitle = QStringLiteral("FileDialogOpenDocument");
const QString FileDialogs::SaveProjectTitle = QStringLiteral("FileDialogSaveProject");
const QString FileDialogs::BuildTargetTitle = QStringLiteral("FileDialogBuildTarget");
const QString FileDialogs::ChooseFileTitle = QStringLiteral("FileDialogChooseFile");

QString FileDialogs::OpenDocument(QWidget* parent)
{
    const QStringList filters = {MainTypes::PavluneFile().QtNameFilter(), MainTypes::Project().QtNameFilter(),
                                 MainTypes::Design().QtNameFilter()};
    return QFileDialog::getOpenFileName(parent, Multilingual::GetString(OpenDocumentTitle), QString(),
                                        filters.join(QStringLiteral(";;")));
}

QString FileDialogs::SaveProject(QWidget* parent, const QString& proposedPath, const QString& nameFilter)
{
    return QFileDialog::getSaveFileName(parent, Multilingual::GetString(SaveProjectTitle), proposedPath, nameFilter);
}

QString FileDialogs::BuildTarget(QWidget* parent, const QString& suggestedName)
{
    return QFileDialog::getSaveFileName(parent, Multilingual::GetString(BuildTargetTitle), suggestedName,
                                        MainTypes::None().QtNameFilter(), nullptr, QFileDialog::DontConfirmOverwrite);
}

QString FileDialogs::ChooseFile(QWidget* parent, const QStringList& nameFilters)
{
    return QFileDialog::getOpenFileName(parent, Multilingual::GetString(ChooseFileTitle), QString(),
                                        nameFilters.join(QStringLiteral(";;")));
}
