#pragma once

#include "editor/claUndoItem.h"
#include "model/claProject.h"

#include <QList>
#include <memory>

class claOpenedProject;

// A copy of the whole project, with the page-list row that was selected. Its pages, templates
// and favicon refer to media by ids of the library of the copy: the undo manager's, or for a
// project as opened, the library read with it.
class claUndoItemProject : public claUndoItem
{
public:
    using claUndoItem::claUndoItem;

    // A copy of project, its media copied into target.
    static std::shared_ptr<claUndoItemProject> Make(claProject& project, const std::shared_ptr<claMedia>& target,
                                                    const PageListRow& selected, const QString& title);
    // The project just opened, untitled. Nothing is copied: opened makes the project again from
    // what the open read the first time a restore needs it whole, and the one object a restore
    // puts back each time until then.
    static std::shared_ptr<claUndoItemProject> MakeOpened(const claProject& project,
                                                          std::shared_ptr<const claOpenedProject> opened,
                                                          const PageListRow& selected);

    bool IsWholeProject() const override { return true; }
    bool Holds(const PageListRow& row) const override;
    void RestoreObject(const PageListRow& row) override;

    // The copy; a project as opened is made again here the first time.
    claProject& Project() const;

protected:
    // Puts a fresh copy in place of the window's project; the undo manager moves to it.
    void Event_Restore(claUndoManager& manager) override;
    claMedia& SnapshotMedia() const override;

private:
    mutable ProjectPtr mProject;
    std::shared_ptr<const claOpenedProject> mOpened;
    // The rows of the pages, template pages and template areas the copy holds.
    QList<PageListRow> mRows;
};
