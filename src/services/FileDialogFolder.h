#pragma once

#include <QString>

// Where the file dialogs of projects and websites (open, save as, build into) start: in the
// folder of the project the command is for, else in the folder chosen last in one of them during
// this run, else in the folder of the newest recent file, else in the home folder. Never in the
// folder the program happened to be started from.
class FileDialogFolder
{
public:
    // The start folder for a command on the project saved as documentFile ("" when untitled).
    static QString For(const QString& documentFile);
    // Notes the folder of a path a user chose in one of these dialogs.
    static void Remember(const QString& chosenPath);
};
