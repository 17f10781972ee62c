/*
 * Puts the copies an undo step holds back into the project's lists by Id, and brings the page list
 * to the step's row afterwards.
 */
#include "editor/claUndoItem.h"

#include "editor/claPagesList.h"
#include "model/claProject.h"
#include "pages/claPageTree.h"
#include "platform/NilObjectException.h"

claUndoItem::claUndoItem(const QString& title) : Title(title) {}

claUndoItem::~claUndoItem() = default;

void claUndoItem::Event_RestoreUpdate(claPagesList* list)
{
    if (!list)
        return;
    // The rebuild keeps the current selection (-1); Show then opens the way to the step's own row.
    list->Update(PageListRow::Page, -1);
    list->Show(Selected.Kind, Selected.Id);
}

claMedia& claUndoItem::SnapshotMedia() const
{
    return Checked(Media);
}

void claUndoItem::PutBack(OneBasedList<PagePtr>& list, claPage& copy, claMedia& media) const
{
    // Positions count from 1, so 0 means the Id is not in the list, and nothing is added.
    const int index = claPageTree::IndexOfId(list, copy.Id());
    if (index == 0)
        return;
    claProject& base = Checked(Base);
    // Id, parent and name are handed over unchanged, so the new object takes the old one's place.
    list(index) = copy.Duplicate(&base, copy.Bag().IntegerValue(claPage::ParentKey), &media, base.Media.get(),
                                 copy.Id(), copy.Bag().StringValue(claPage::NameKey));
}

void claUndoItem::PutBack(OneBasedList<PageAreaPtr>& list, claPageArea& copy, claMedia& media) const
{
    const int index = claPageTree::IndexOfId(list, copy.Id());
    if (index == 0)
        return;
    claProject& base = Checked(Base);
    list(index) = copy.Duplicate(&base, &media, base.Media.get(), copy.Id(),
                                 copy.Bag().StringValue(claPageArea::NameKey));
}
