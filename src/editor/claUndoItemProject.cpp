#include "editor/claUndoItemProject.h"

#include "editor/claUndoManager.h"
#include "pages/claPageTree.h"
#include "platform/NilObjectException.h"

std::shared_ptr<claUndoItemProject> claUndoItemProject::Make(claProject& project, const std::shared_ptr<claMedia>& target,
                                                             const PageListRow& selected, const QString& title)
{
    auto item = std::make_shared<claUndoItemProject>(title);
    item->Project = project.Duplicate(Checked(project.Media), target);
    item->Selected = selected;
    return item;
}

bool claUndoItemProject::Holds(const PageListRow& row) const
{
    const claProject& copy = Checked(Project);
    switch (row.Kind) {
    case PageListRow::Page:
        return copy.GetPage(row.Id) != nullptr;
    case PageListRow::TemplatePage:
        return copy.GetTemplatePage(row.Id) != nullptr;
    default:
        return copy.GetTemplateArea(row.Id) != nullptr;
    }
}

void claUndoItemProject::RestoreObject(const PageListRow& row)
{
    claProject& copy = Checked(Project);
    claProject& base = Checked(Base);
    if (row.Kind == PageListRow::Page) {
        if (const auto page = copy.GetPage(row.Id))
            PutBack(base.Page, *page);
    } else if (row.Kind == PageListRow::TemplatePage) {
        if (const auto page = copy.GetTemplatePage(row.Id))
            PutBack(base.TemplatePage, *page);
    } else if (const auto area = copy.GetTemplateArea(row.Id)) {
        PutBack(base.TemplateArea, *area);
    }
}

void claUndoItemProject::Event_Restore(claUndoManager& manager)
{
    // A library of its own, holding only the media the copied objects bring along.
    const ProjectPtr copy = Checked(Project).Duplicate(Checked(Media));
    copy->FilePath = Checked(Base).FilePath;
    manager.ReplaceProject(copy);
}
