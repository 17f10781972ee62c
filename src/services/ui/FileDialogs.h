#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The program's file dialogs, each titled from the translation table; Qt's own texts inside
// them follow the chosen language through Qt's translation. The project and website dialogs
// start where FileDialogFolder says and tell it the folder the user chose.
class FileDialogs
{
public:
    // Translation keys of the titles.
    static const QString OpenDocumentTitle;
    static const QString SaveProjectTitle;
    static const QString BuildTargetTitle;
    static const QString ChooseFileTitle;

    // A project or design to open, starting in startFolder; "" when the user cancels.
    static QString OpenDocument(QWidget* parent, const QString& startFolder);
    // Where to save a project, starting from proposedPath.
    static QString SaveProject(QWidget* parent, const QString& proposedPath, const QString& nameFilter);
    // The folder to build the website into, starting from suggestedPath (its folder and name);
    // replacing is confirmed by the build itself, naming what will be deleted.
    static QString BuildTarget(QWidget* parent, const QString& suggestedPath);
    // A file of one of the Qt name filters, for a file row or file button.
    static QString ChooseFile(QWidget* parent, const QStringList& nameFilters);
};
