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
    // Copies changed, an item of the copied object in Base, anew in place of its copy, taking
    // over what that copy holds as changed still holds it; false when the object's items are no
    // longer those copied.
    bool TakeUpChangeOf(claPageItem& changed, claMedia& target);

    PagePtr Page;
    PagePtr TemplatePage;
    PageAreaPtr TemplateArea;

private:
    // The areas of the copy, and of the object in project it was copied from.
    QList<claPageArea*> CopiedAreas() const;
    QList<claPageArea*> AreasIn(claProject& project) const;

    // The item each item of the copy was copied from, area by area.
    QList<QList<std::weak_ptr<claPageItem>>> mCopiedFrom;

protected:
    void Event_Restore(claUndoManager& manager) override;
};
