#pragma once

#include "platform/FileStamp.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class FileType;
class QObject;
class claOpenedProject;
class claProject;

// What the document window offers the file handling: its document state and the few things
// the opener, the saver and the open job ask of its controls. The document window implements
// it; the opener makes new windows through the factory the window registers.
class DocumentWindowBase
{
public:
    virtual ~DocumentWindowBase();

    std::shared_ptr<claProject> Project;
    // The project file; "" while the document is untitled.
    QString File;
    // The file as the window last read or wrote it: a save over anything else asks first.
    std::optional<FileStamp> FileOnDisk;
    // The name of an untitled document, shown in its title and proposed when it is saved.
    QString SuggestionName;
    bool SaveChanged = false;
    // True from the window's opening until its first change.
    bool BlankWindow = true;

    // Writes the document to file (asking for one when file is "" or ask is set) and answers
    // whether it was written. A cancelled dialog writes nothing. A failed write keeps the old
    // file as it was, says so and leaves the window marked changed. Unless copy is set, the
    // written file becomes the document's file. file is changed only when the save succeeds.
    // Where the document's file was changed on disk since the window read or wrote it, or where
    // another program writes the chosen file while the save writes it, that file stays and the
    // user chooses: replace it, save under a free name beside it (the default) or cancel.
    // A file that another document window has open is refused: one file stays one document.
    bool Save(QString& file, bool copy, const QString& name, const FileType& type, bool ask);
    // The document has unsaved changes: the modified mark shows, and the window is no longer blank.
    void SetSaveChanged();
    // Untitled and never changed: the next file opened without a window goes into it.
    bool IsBlank() const { return File.isEmpty() && BlankWindow; }
    // The name a document goes by: its file's name up to the first ".".
    static QString SuggestionFor(const QString& file);
    // The name the window shows for its document: its file's name, else SuggestionName.
    QString DocumentName() const;

    // The window as the jobs know it: its progress sheets belong to it, one job at a time.
    virtual QObject* Window() = 0;
    // Shows or clears the modified mark in the title.
    virtual void SetModifiedMark(bool modified) = 0;
    // Shows, raises and activates the window.
    virtual void BringToFront() = 0;
    // Closes the window.
    virtual void CloseWindow() = 0;
    // Gives the window a new empty project, bound to its canvas and page list; the list loses its rows.
    virtual void NewProject() = 0;
    // The canvas shows neither a page nor a template area.
    virtual void ShowNothing() = 0;
    // Rebuilds the page list, keeping its selection.
    virtual void UpdatePagesList() = 0;
    virtual void SetTitle() = 0;
    virtual void SaveProjectForUndo(const QString& title) = 0;
    // Records the project just opened as the first step of its history without copying it:
    // opened makes it, or the page an Undo puts back, again whenever an Undo needs it.
    virtual void SaveOpenedForUndo(std::shared_ptr<const claOpenedProject> opened) = 0;
    // The save dialog, modal on the window: the chosen path, "" when cancelled. proposedName is a
    // name in the folder the dialog starts in, or a whole path.
    virtual QString AskSaveFile(const QString& proposedName, const FileType& filter) = 0;

    // Makes a new document window; its opening creates its empty project and lists it in
    // App::DocumentWindow. Throws when no window kind is registered.
    static DocumentWindowBase& New();
    using Factory = std::function<DocumentWindowBase*()>;
    static void SetFactory(Factory factory);
    // Writes project to path as a project file, replacing the old file only when the new one is
    // on the disk whole; the answer is why it failed, "" when it is written.
    static QString WriteProjectFile(claProject& project, const QString& path);
    // Called with the path right before a written document file takes its place; tests stand in
    // there for another program.
    static void SetBeforeReplace(std::function<void(const QString&)> hook);

private:
    enum class WriteResult { Written, Failed, OtherFileKept };

    // The file chosen in the save dialog; "" when cancelled or when another window has it open.
    QString ChooseFile(const QString& proposed);
    // Writes over the file that stands at path as the write begins; where another program puts
    // or writes a file there meanwhile, that file stays and the new one is dropped. A failure is
    // reported.
    WriteResult WriteFile(const QString& path, bool copy);
    // keepMediaThere: the project's media are read from the written file from then on.
    static WriteResult WriteOverStanding(claProject& project, const QString& path, bool keepMediaThere);
    void TakeSavedFile(const QString& path);
    // target is the document's file and holds what the window did not read or write. A file
    // that is gone is not asked about: saving brings it back and loses nothing.
    bool IsChangedOnDisk(const QString& target) const;
};
