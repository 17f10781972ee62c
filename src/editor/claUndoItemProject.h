#pragma once

#include "editor/claUndoItem.h"
#include "model/claProject.h"

#include <memory>

// A copy of the whole project, with the page-list row that was selected. Its pages, templates
// and favicon refer to media by ids of the undo manager's library.
class claUndoItemProject : public claUndoItem
{
public:
    using claUndoItem::claUndoItem;

    static std::shared_ptr<claUndoItemProject> Make(claProject& project, const std::shared_ptr<claMedia>& target,
                                                    const PageListRow& selected, const QString& title);

    bool IsWholeProject() const override { return true; }
    bool Holds(const PageListRow& row) const override;
    void RestoreObject(const PageListRow& row) override;

    ProjectPtr Project;

protected:
    // Puts a fresh copy in place of the window's project; the undo manager moves to it.
    void Event_Restore(claUndoManager& manager) override;
};
