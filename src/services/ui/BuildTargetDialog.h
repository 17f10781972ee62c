#pragma once

#include <QFileDialog>

// The save dialog of Build Website Into. The site built last time may stand at the suggested
// path: the dialog then shows the folder that holds it with its name to choose, and taking that
// suggestion chooses the old site (the build asks before it replaces it) instead of opening it.
// Any other folder opens as in every save dialog.
class BuildTargetDialog : public QFileDialog
{
    Q_OBJECT
public:
    BuildTargetDialog(QWidget* parent, const QString& title, const QString& suggestedPath);

protected:
    void accept() override;

private:
    QString mSuggested;
};
