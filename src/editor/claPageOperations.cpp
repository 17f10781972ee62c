/*
 * Changes the project's lists of pages, template pages and template areas, then brings the page
 * list and the undo history into line. Each button method reads the selected row, runs one of the
 * model steps, which only touch the project, and hands the row to select next to Recorded.
 * Recorded rebuilds the rows first and saves the project for undo last, so the saved step already
 * contains the change. The start page has id 1 and is treated apart: it is copied without its
 * branch and cannot be removed.
 */
#include "editor/claPageOperations.h"

#include "editor/claPagesList.h"
#include "editor/claUndoManager.h"
#include "model/claProject.h"
#include "pages/claPageTree.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QSet>

namespace {

constexpr int32_t StartPageId = 1;
constexpr int32_t NewTemplateAreaSize = 600;

DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

QString NameOf(const claDynamicVariables& bag)
{
    return bag.StringValue(claPage::NameKey);
}

// Copies source under parent, then, when it is a folder page and sub-pages are wanted, each of
// its sub-pages under the copy, depth first, in list order. seen holds the pages copied and the
// copies made, so neither a copy nor a damaged loop of parents is ever copied again.
PagePtr CopyBranch(claProject& project, claPage& source, int32_t parent, const QString& name, bool withSubPages,
                   QSet<int32_t>& seen)
{
    // The source is marked before the loop, so a page whose parent chain leads back to it cannot
    // start a second copy of it.
    seen.insert(source.Id());
    claMedia* media = project.Media.get();
    PagePtr copy = source.Duplicate(&project, parent, media, media, project.GetId(), name);
    project.Page.Append(copy);
    seen.insert(copy->Id());
    if (!withSubPages || !copy->Bag().BooleanValue(claPage::HasSubPagesKey))
        return copy;
    // Count is read again on each pass because the recursion appends to this same list. Copies
    // added at the end are therefore visited too, and only seen keeps them from being copied in
    // turn. Holding page as a shared pointer keeps it valid while the list grows.
    for (int i = 1; i <= project.Page.Count(); ++i) {
        const PagePtr page = project.Page(i);
        if (page->Bag().IntegerValue(claPage::ParentKey) == source.Id() && !seen.contains(page->Id()))
            CopyBranch(project, *page, copy->Id(), NameOf(page->Bag()), true, seen);
    }
    return copy;
}

// An id that is not in the list is passed over quietly: indexes start at 1, so only an index above
// 0 names an entry.
template <typename T>
void RemoveById(OneBasedList<std::shared_ptr<T>>& list, int32_t id)
{
    if (const int index = claPageTree::IndexOfId(list, id); index > 0)
        list.RemoveAt(index);
}

// Rebuilds the list selecting row and records the change.
bool Recorded(claPagesList& list, const PageListRow& row)
{
    // Must run after the model has changed, as the rows are built from the project.
    list.Update(row.Kind, row.Id);
    claUndoManager::Of(Checked(list.Project())).SaveProjectForUndo(Multilingual::GetString(QStringLiteral("DocumentUndoPages")));
    return true;
}

}

bool claPageOperations::CanDuplicate(const claPagesList& list)
{
    const auto row = list.SelectedRow();
    return row && !row->IsGroup();
}

bool claPageOperations::CanRemove(const claPagesList& list)
{
    // CanDuplicate comes first because it also proves that a row is selected, which the
    // dereference needs.
    return CanDuplicate(list) && !list.SelectedRow()->IsStartPage();
}

PagePtr claPageOperations::AddPage(claProject& project, int32_t selectedId)
{
    const claPage& selected = Checked(project.GetPage(selectedId));
    // With a plain page selected whose parent is 4, the new page gets parent 4 and becomes its
    // sibling; with folder 4 selected it also gets parent 4, but as its child.
    const int32_t parent = selectedId == StartPageId || claPageTree::IsFolder(selected)
                               ? selectedId
                               : selected.Bag().IntegerValue(claPage::ParentKey);
    // The default name is worked out for this parent before the page joins the list, so the new
    // page takes no part in the choice of its own name.
    auto page = std::make_shared<claPage>(&project, NewBag(), project.GetId(), parent, project.GetDefaultNamePage(parent, QString()));
    project.Page.Append(page);
    return page;
}

PagePtr claPageOperations::AddTemplatePage(claProject& project)
{
    // Template pages form a flat list, so their parent is 0.
    auto page = std::make_shared<claPage>(&project, NewBag(), project.GetId(), 0, project.GetDefaultNameTemplatePage());
    project.TemplatePage.Append(page);
    return page;
}

PageAreaPtr claPageOperations::AddTemplateArea(claProject& project)
{
    auto area = std::make_shared<claPageArea>(&project, NewBag(), project.GetId(), project.GetDefaultNameTemplateArea());
    area->Bag().SetValue(claPageArea::WidthKey, NewTemplateAreaSize);
    area->Bag().SetValue(claPageArea::HeightKey, NewTemplateAreaSize);
    project.TemplateArea.Append(area);
    return area;
}

PagePtr claPageOperations::DuplicatePage(claProject& project, int32_t id)
{
    claPage& source = Checked(project.GetPage(id));
    // The start page's copy goes below page 1, where the other top-level pages are. Any other copy
    // shares its source's parent.
    const int32_t parent = id == StartPageId ? StartPageId : source.Bag().IntegerValue(claPage::ParentKey);
    QSet<int32_t> seen;
    // Sub-pages are left out for the start page, since the top-level pages are its children and
    // the copy would otherwise take in the whole page tree.
    return CopyBranch(project, source, parent, project.GetDefaultNamePage(parent, QString()), id != StartPageId, seen);
}

PagePtr claPageOperations::DuplicateTemplatePage(claProject& project, int32_t id)
{
    claMedia* media = project.Media.get();
    // Source and copy live in the same project, so its media is passed for both media arguments.
    PagePtr copy = Checked(project.GetTemplatePage(id)).Duplicate(&project, 0, media, media, project.GetId(),
                                                                  project.GetDefaultNameTemplatePage());
    project.TemplatePage.Append(copy);
    return copy;
}

PageAreaPtr claPageOperations::DuplicateTemplateArea(claProject& project, int32_t id)
{
    claMedia* media = project.Media.get();
    PageAreaPtr copy = Checked(project.GetTemplateArea(id)).Duplicate(&project, media, media, project.GetId(),
                                                                      project.GetDefaultNameTemplateArea());
    project.TemplateArea.Append(copy);
    return copy;
}

bool claPageOperations::Add(claPagesList& list)
{
    claProject& project = Checked(list.Project());
    // Selecting here sends the list's usual change signals before anything is added. The value_or
    // below still supplies the start page if its row could not be selected.
    if (!list.SelectedRow())
        list.Select({PageListRow::Page, StartPageId});
    const PageListRow row = list.SelectedRow().value_or(PageListRow{PageListRow::Page, StartPageId});
    // The new row must be visible after the rebuild.
    list.Open(row);
    // The kind alone decides, so a selected group row and a selected template of that group both
    // add a template of that kind.
    if (row.Kind == PageListRow::TemplatePage)
        return Recorded(list, {row.Kind, AddTemplatePage(project)->Id()});
    if (row.Kind == PageListRow::TemplateArea)
        return Recorded(list, {row.Kind, AddTemplateArea(project)->Id()});
    return Recorded(list, {row.Kind, AddPage(project, row.Id)->Id()});
}

bool claPageOperations::Duplicate(claPagesList& list)
{
    if (!CanDuplicate(list))
        return false;
    claProject& project = Checked(list.Project());
    const PageListRow row = *list.SelectedRow();
    if (row.Kind == PageListRow::TemplatePage)
        return Recorded(list, {row.Kind, DuplicateTemplatePage(project, row.Id)->Id()});
    if (row.Kind == PageListRow::TemplateArea)
        return Recorded(list, {row.Kind, DuplicateTemplateArea(project, row.Id)->Id()});
    // A copy among the top-level pages must be visible too.
    list.Open({PageListRow::Page, StartPageId});
    return Recorded(list, {row.Kind, DuplicatePage(project, row.Id)->Id()});
}

bool claPageOperations::Remove(claPagesList& list)
{
    if (!CanRemove(list))
        return false;
    claProject& project = Checked(list.Project());
    const PageListRow row = *list.SelectedRow();
    // Read before the removal, because the rebuild in Recorded discards the rows. It is the row
    // seen above on screen, which may be a deeper page of an open folder rather than a sibling.
    const PageListRow above = list.RowAbove(row).value_or(PageListRow{PageListRow::Page, StartPageId});
    if (row.Kind == PageListRow::Page)
        claPageTree::RemoveBranch(project, row.Id);
    else if (row.Kind == PageListRow::TemplatePage)
        RemoveById(project.TemplatePage, row.Id);
    else
        RemoveById(project.TemplateArea, row.Id);
    return Recorded(list, above);
}
