#pragma once

#include "editor/ItemEditStep.h"
#include "editor/PageListRow.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"

#include <QString>
#include <optional>

class claMedia;
class claPagesList;
class claProject;
class claUndoManager;

// One step of the undo history: a copy of the project, or of one page, template page or
// template area, taken after a change. Restoring never hands out the snapshot's own copy, so
// the same snapshot can be put back again by any later Undo or Redo.
class claUndoItem
{
public:
    explicit claUndoItem(const QString& title);
    virtual ~claUndoItem();
    claUndoItem(const claUndoItem&) = delete;
    claUndoItem& operator=(const claUndoItem&) = delete;

    // Puts the snapshot back into Base.
    void CallRestore(claUndoManager& manager) { Event_Restore(manager); }
    // Rebuilds the page list and shows the snapshot's row (also in the editor).
    void CallRestoreUpdate(claPagesList* list) { Event_RestoreUpdate(list); }

    virtual bool IsWholeProject() const = 0;
    // Whether the snapshot can put back the object of row.
    virtual bool Holds(const PageListRow& row) const = 0;
    // Puts back only the object of row, as the snapshot holds it; nothing when it holds none.
    virtual void RestoreObject(const PageListRow& row) = 0;

    // The name of the step in the Edit menu; empty for the first snapshot of a project.
    QString Title;
    // The project restored into and the undo manager's library; set when the item is added.
    claProject* Base = nullptr;
    claMedia* Media = nullptr;
    // The row shown after a restore: the copied object's, or the row selected when the whole
    // project was copied ((Page, 0) when none was).
    PageListRow Selected;
    // The item edited in place by the step's change, when the step was recorded during that edit.
    std::optional<ItemEditStep> Edit;

protected:
    virtual void Event_Restore(claUndoManager&) {}
    virtual void Event_RestoreUpdate(claPagesList* list);

    // The library the snapshot's copies take their media from: the undo manager's.
    virtual claMedia& SnapshotMedia() const;
    // Replaces the element of list whose Id is copy's by a copy of copy, media taken from media.
    void PutBack(OneBasedList<PagePtr>& list, claPage& copy, claMedia& media) const;
    void PutBack(OneBasedList<PageAreaPtr>& list, claPageArea& copy, claMedia& media) const;
};
