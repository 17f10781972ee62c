#pragma once

#include "editor/claUndoItem.h"

#include <memory>

// A copy of one page, template page or template area: exactly one of Page, TemplatePage and
// TemplateArea is set. Sub-pages are not part of it. The copy belongs to no project and refers
// to its media by ids of the undo manager's library.
class claUndoItemPage : public claUndoItem
{
public:
    using claUndoItem::claUndoItem;

    // The snapshot of the object of row in project, its media copied into target; none when
    // project has no such object.
    static std::shared_ptr<claUndoItemPage> Make(claProject& project, claMedia& target, const PageListRow& row,
                                                 const QString& title);

    bool IsWholeProject() const override { return false; }
    bool Holds(const PageListRow& row) const override { return row == Selected; }
    void RestoreObject(const PageListRow& row) override;

    PagePtr Page;
    PagePtr TemplatePage;
    PageAreaPtr TemplateArea;

protected:
    void Event_Restore(claUndoManager& manager) override;
};
