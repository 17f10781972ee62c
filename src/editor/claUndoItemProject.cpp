/*
 * Holds the undo snapshot of a whole project, either as a duplicate made at once or as an opened
 * project that is read back when a restore needs it. Both factories also note the rows of the
 * objects in it, so a lookup by row needs no project. A restore puts back a single object into the
 * project in Base, or hands a new copy of the whole to the undo manager. Base has to be set before
 * a restore; the manager does that when it adds the item.
 */
#include "editor/claUndoItemProject.h"

#include "editor/claUndoManager.h"
#include "files/claOpenedProject.h"
#include "media/claMedia.h"
#include "platform/NilObjectException.h"

#include <algorithm>

namespace {

QList<PageListRow> RowsOf(const claProject& project)
{
    // The rows are noted at snapshot time, so they keep naming what the snapshot holds after pages
    // are added to the live project or removed from it.
    QList<PageListRow> rows;
    rows.reserve(project.Page.Count() + project.TemplatePage.Count() + project.TemplateArea.Count());
    for (const auto& page : project.Page)
        rows.append({PageListRow::Page, page->Id()});
    for (const auto& page : project.TemplatePage)
        rows.append({PageListRow::TemplatePage, page->Id()});
    for (const auto& area : project.TemplateArea)
        rows.append({PageListRow::TemplateArea, area->Id()});
    return rows;
}

claProject::RecordKind KindOf(const PageListRow& row)
{
    if (row.Kind == PageListRow::Page)
        return claProject::RecordKind::Page;
    return row.Kind == PageListRow::TemplatePage ? claProject::RecordKind::TemplatePage
                                                 : claProject::RecordKind::TemplateArea;
}

}

std::shared_ptr<claUndoItemProject> claUndoItemProject::Make(claProject& project, const std::shared_ptr<claMedia>& target,
                                                             const PageListRow& selected, const QString& title)
{
    auto item = std::make_shared<claUndoItemProject>(title);
    item->mProject = project.Duplicate(Checked(project.Media), target);
    item->mRows = RowsOf(project);
    item->Selected = selected;
    return item;
}

std::shared_ptr<claUndoItemProject> claUndoItemProject::MakeOpened(const claProject& project,
                                                                   std::shared_ptr<const claOpenedProject> opened,
                                                                   const PageListRow& selected)
{
    auto item = std::make_shared<claUndoItemProject>(QString());
    item->mOpened = std::move(opened);
    item->mRows = RowsOf(project);
    item->Selected = selected;
    return item;
}

claProject& claUndoItemProject::Project() const
{
    // mProject is mutable so that this const accessor can keep what it makes: the first call on an
    // opened project reads it back, later calls return the same object.
    if (!mProject && mOpened)
        mProject = mOpened->Make();
    return Checked(mProject);
}

claMedia& claUndoItemProject::SnapshotMedia() const
{
    return Checked(Project().Media);
}

bool claUndoItemProject::Holds(const PageListRow& row) const
{
    return mRows.contains(row);
}

void claUndoItemProject::RestoreObject(const PageListRow& row)
{
    if (!Holds(row))
        return;
    // An object as opened is read again alone: reading the whole project back for it held up
    // the Undo for seconds in a large one.
    const ProjectPtr alone = mProject || !mOpened ? nullptr : mOpened->MakeHolding(KindOf(row), row.Id);
    // alone owns the project that copy and media refer to, so it has to live until PutBack is
    // done. When MakeHolding gives nothing, the whole project is used instead.
    claProject& copy = alone ? *alone : Project();
    claMedia& media = Checked(copy.Media);
    claProject& base = Checked(Base);
    if (row.Kind == PageListRow::Page) {
        if (const auto page = copy.GetPage(row.Id))
            PutBack(base.Page, *page, media);
    } else if (row.Kind == PageListRow::TemplatePage) {
        if (const auto page = copy.GetTemplatePage(row.Id))
            PutBack(base.TemplatePage, *page, media);
    } else if (const auto area = copy.GetTemplateArea(row.Id)) {
        PutBack(base.TemplateArea, *area, media);
    }
}

void claUndoItemProject::Event_Restore(claUndoManager& manager)
{
    // A copy with a library of its own, holding only the media the copied objects bring along;
    // a project as opened that was not made again yet is made afresh, a copy of its own already.
    const ProjectPtr copy = mProject || !mOpened ? Project().Duplicate(SnapshotMedia()) : mOpened->Make();
    // The path has to be taken before ReplaceProject, which points Base at the copy itself.
    copy->FilePath = Checked(Base).FilePath;
    manager.ReplaceProject(copy);
}
