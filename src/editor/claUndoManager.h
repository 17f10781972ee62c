#pragma once

#include "editor/ItemEditStep.h"
#include "editor/PageListRow.h"
#include "model/claProject.h"
#include "platform/OneBasedList.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class claMedia;
class claOpenedProject;
class claPage;
class claPageArea;
class claPageItem;
class claPagesList;
class claUndoItem;

// The undo history of one project: snapshots taken after each change, oldest first, and the
// position of the one that equals the project now. Snapshots keep their media in the manager's
// own library, so media the project later drops stay available to them. A whole-project
// restore puts a fresh copy in place of the window's project; the manager moves to the copy.
class claUndoManager
{
public:
    explicit claUndoManager(claProject* project);
    ~claUndoManager();
    claUndoManager(const claUndoManager&) = delete;
    claUndoManager& operator=(const claUndoManager&) = delete;

    // The project's manager, made on first use.
    static claUndoManager& Of(claProject& project);

    // Records the object the editor shows (a page, a template page or a template area) under
    // "DocumentUndoChangeItem"; nothing when it shows neither or undo is off. A step of a run
    // (not 0) takes the place of the current step when that one was the last recorded, for the
    // same run and object, and nothing was undone or redone since. When the step changed only
    // the item changed since that one, only that item is copied anew. edit, when given, is where
    // the item being edited in place stood before the step's change and after it.
    void SavePageForUndo(const claPage* shownPage, const claPageArea* shownArea, quint64 run = 0,
                         claPageItem* changed = nullptr, const std::optional<ItemEditStep>& edit = std::nullopt);
    // Records the whole project with the page list's selected row; nothing while undo is off.
    void SaveProjectForUndo(const QString& title);
    // Records the project just opened, untitled, as opened makes it again; nothing while undo is off.
    void SaveOpenedForUndo(std::shared_ptr<const claOpenedProject> opened);
    // Drops the redo steps, appends item as the current step and keeps the preference
    // UndoCount + 1 snapshots at most.
    void AddItem(std::shared_ptr<claUndoItem> item);

    // One step back or forward; nothing where CanUndo or CanRedo says no. Each answers the
    // item edit of the step it took back or brought back, if it had one. An Undo back to the
    // opened project throws LoadError when its file was written since; it then changes nothing.
    std::optional<ItemEditStep> Undo();
    std::optional<ItemEditStep> Redo();
    // Undo needs an earlier snapshot that can put the undone state back.
    bool CanUndo() const;
    bool CanRedo() const;
    // The Edit menu's texts for the two commands.
    QString UndoCaption() const;
    QString RedoCaption() const;

    // The manager, every snapshot and the restores that follow now belong to project.
    void SetBase(claProject* project);
    // Puts copy in place of the window's project (a whole-project restore): the manager moves
    // to it, the window and the page list are bound to it.
    void ReplaceProject(const ProjectPtr& copy);

    claProject* Base = nullptr;
    OneBasedList<std::shared_ptr<claUndoItem>> Item;
    int32_t Position = 0;
    std::shared_ptr<claMedia> Media;
    // The page list that shows the project: its selection goes into whole-project snapshots,
    // and it is rebuilt after every restore. Set by the list when it takes the project.
    QPointer<claPagesList> PagesList;
    // The window's part of a whole-project restore: it takes the copy as its project (and its
    // editor's) and hands back the project it held, released once the restore is complete.
    std::function<ProjectPtr(const ProjectPtr& copy)> ProjectReplaced;

private:
    // The page list's selected row, (Page, 0) when none is.
    PageListRow SelectedRow() const;
    // The index of the snapshot Undo restores from, 0 when there is none.
    int UndoSource() const;

    QList<ProjectPtr> mReplaced;
    // An Undo or Redo is putting snapshots back: what its restores do records no step.
    bool mRestoring = false;
    // The run of the current step while it may still take the next step of its run; 0 otherwise.
    quint64 mOpenRun = 0;
};
