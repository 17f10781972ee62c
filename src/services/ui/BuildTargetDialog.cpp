/*
 * Opens a save dialog with the suggested name filled in and accepts that path unchanged even when
 * it is a folder.
 */
#include "services/ui/BuildTargetDialog.h"

#include "services/MainTypes.h"

#include <QFileInfo>

BuildTargetDialog::BuildTargetDialog(QWidget* parent, const QString& title, const QString& suggestedPath)
    : QFileDialog(parent, title, QFileInfo(suggestedPath).absolutePath(), MainTypes::None().QtNameFilter())
    , mSuggested(QFileInfo(suggestedPath).absoluteFilePath())
{
    setAcceptMode(QFileDialog::AcceptSave);
    setOption(QFileDialog::DontConfirmOverwrite);
    selectFile(QFileInfo(suggestedPath).fileName());
}

void BuildTargetDialog::accept()
{
    // QDialog::accept ends the dialog directly; QFileDialog::accept would enter an existing folder
    // instead.
    if (selectedFiles().value(0) == mSuggested)
        QDialog::accept();
    else
        QFileDialog::accept();
}
