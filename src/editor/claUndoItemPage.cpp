/*
 * Keeps a copy of one page, template page or template area as an undo step. Make copies the object
 * and notes, area by area, which live items the copies came from. TakeUpChangeOf relies on those
 * notes to renew a single item's copy instead of the whole object's, and RestoreObject puts the
 * copy back through PutBack. Make works on the project it is given, but the other two need Base
 * set first.
 */
#include "editor/claUndoItemPage.h"

#include "model/claProject.h"
#include "platform/NilObjectException.h"

std::shared_ptr<claUndoItemPage> claUndoItemPage::Make(claProject& project, claMedia& target, const PageListRow& row,
                                                       const QString& title)
{
    auto item = std::make_shared<claUndoItemPage>(title);
    item->Selected = row;
    claMedia* source = project.Media.get();
    const auto copyPage = [&](const PagePtr& page) {
        // Media goes from the project's library to target here, the opposite way to PutBack, and
        // the copy belongs to no project.
        return page ? page->Duplicate(nullptr, page->Bag().IntegerValue(claPage::ParentKey), source, &target, page->Id(),
                                      page->Bag().StringValue(claPage::NameKey))
                    : nullptr;
    };
    if (row.Kind == PageListRow::Page)
        item->Page = copyPage(project.GetPage(row.Id));
    else if (row.Kind == PageListRow::TemplatePage)
        item->TemplatePage = copyPage(project.GetTemplatePage(row.Id));
    else if (const auto area = project.GetTemplateArea(row.Id))
        item->TemplateArea =
            area->Duplicate(nullptr, source, &target, area->Id(), area->Bag().StringValue(claPageArea::NameKey));
    // Null tells the caller that the project has no object for this row.
    if (!item->Page && !item->TemplatePage && !item->TemplateArea)
        return nullptr;
    // AreasIn reads Selected, so that must be set by now. Entry n of mCopiedFrom belongs to area n
    // of both AreasIn and CopiedAreas.
    for (const claPageArea* area : item->AreasIn(project)) {
        QList<std::weak_ptr<claPageItem>>& copied = item->mCopiedFrom.emplace_back();
        for (const PageItemPtr& pageItem : area->Item)
            copied.append(pageItem);
    }
    return item;
}

QList<claPageArea*> claUndoItemPage::CopiedAreas() const
{
    QList<claPageArea*> areas;
    if (TemplateArea)
        areas.append(TemplateArea.get());
    for (const PagePtr& page : {Page, TemplatePage}) {
        if (page)
            for (const PageAreaPtr& area : page->Area)
                areas.append(area.get());
    }
    return areas;
}

// Looks the object up by Id on each call, because a restore replaces it with another one. The
// pointers are borrowed from the project; the list is empty when the object is gone.
QList<claPageArea*> claUndoItemPage::AreasIn(claProject& project) const
{
    QList<claPageArea*> areas;
    if (Selected.Kind == PageListRow::TemplateArea) {
        if (const PageAreaPtr area = project.GetTemplateArea(Selected.Id))
            areas.append(area.get());
        return areas;
    }
    const PagePtr page = Selected.Kind == PageListRow::Page ? project.GetPage(Selected.Id) : project.GetTemplatePage(Selected.Id);
    if (page)
        for (const PageAreaPtr& area : page->Area)
            areas.append(area.get());
    return areas;
}

bool claUndoItemPage::TakeUpChangeOf(claPageItem& changed, claMedia& target)
{
    claProject& project = Checked(Base);
    const QList<claPageArea*> areas = AreasIn(project);
    const QList<claPageArea*> copies = CopiedAreas();
    if (areas.size() != mCopiedFrom.size() || copies.size() != areas.size())
        return false;
    // Stays null until the changed item is met. The loop still checks the remaining items, so a
    // false result leaves the snapshot untouched.
    PageItemPtr* copy = nullptr;
    for (qsizetype a = 0; a < areas.size(); ++a) {
        const OneBasedList<PageItemPtr>& items = areas.at(a)->Item;
        const QList<std::weak_ptr<claPageItem>>& copied = mCopiedFrom.at(a);
        if (items.Count() != copied.size() || copies.at(a)->Item.Count() != items.Count())
            return false;
        for (int32_t k = 1; k <= items.Count(); ++k) {
            // Catches a swap that leaves the count equal: copied from A, B, C and now A, C, B, it
            // fails at k = 2. A deleted item's weak pointer yields null and fails too.
            if (copied.at(k - 1).lock() != items(k))
                return false;
            if (items(k).get() == &changed)
                copy = &copies.at(a)->Item(k);
        }
    }
    if (!copy)
        return false;
    // The copy replaced goes with this call: handed over, it gives up its parts uncopied.
    *copy = changed.CallDuplicate(nullptr, project.Media.get(), &target, std::move(*copy));
    // mCopiedFrom needs no update, since the live item is still the same object and a further
    // change to it can be taken up likewise.
    return true;
}

void claUndoItemPage::RestoreObject(const PageListRow& row)
{
    if (!Holds(row))
        return;
    claProject& base = Checked(Base);
    // Make fills just one of the three, so the order of these tests does not matter.
    if (Page)
        PutBack(base.Page, *Page, SnapshotMedia());
    else if (TemplatePage)
        PutBack(base.TemplatePage, *TemplatePage, SnapshotMedia());
    else if (TemplateArea)
        PutBack(base.TemplateArea, *TemplateArea, SnapshotMedia());
}

void claUndoItemPage::Event_Restore(claUndoManager&)
{
    RestoreObject(Selected);
}
