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
    return item->Page || item->TemplatePage || item->TemplateArea ? item : nullptr;
}

void claUndoItemPage::RestoreObject(const PageListRow& row)
{
    if (!Holds(row))
        return;
    claProject& base = Checked(Base);
    if (Page)
        PutBack(base.Page, *Page);
    else if (TemplatePage)
        PutBack(base.TemplatePage, *TemplatePage);
    else if (TemplateArea)
        PutBack(base.TemplateArea, *TemplateArea);
}

void claUndoItemPage::Event_Restore(claUndoManager&)
{
    RestoreObject(Selected);
}
