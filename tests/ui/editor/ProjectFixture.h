#pragma once

#include "editor/claPagesList.h"
#include "editor/claUndoManager.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "services/App.h"
#include "support/Languages.h"

#include <gtest/gtest.h>

// A project shown in a page list, as a document window holds them:
// start page 1 (folder)
//   about 2
//   docs 3 (folder)
//     guide 4 (folder)
//       intro 5
//     faq 6
// template page "Layout" 20, template area "Header" 30.
// The window's part of a whole-project restore is played by Project: it takes the copy.
class ProjectFixture : public testing::Test
{
protected:
    ProjectFixture()
    {
        LoadLanguage();
        App::Preferences().UndoCount = 50;
        App::Preferences().CodeFileSuffix = QStringLiteral("htm");
        AddPage(1, 0, QString(), true);
        AddPage(2, 1, QStringLiteral("about"), false);
        AddPage(3, 1, QStringLiteral("docs"), true);
        AddPage(4, 3, QStringLiteral("guide"), true);
        AddPage(5, 4, QStringLiteral("intro"), false);
        AddPage(6, 3, QStringLiteral("faq"), false);
        Project->TemplatePage.Append(std::make_shared<claPage>(Project.get(), NewBag(), 20, 0, QStringLiteral("Layout")));
        Project->TemplateArea.Append(std::make_shared<claPageArea>(Project.get(), NewBag(), 30, QStringLiteral("Header")));
        List.SetProject(Project);
        Manager().ProjectReplaced = [this](const ProjectPtr& copy) {
            ProjectPtr old = Project;
            Project = copy;
            return old;
        };
        List.Update(PageListRow::Page, -1);
    }

    static DynPtr NewBag() { return std::make_shared<claDynamicVariables>(); }

    PagePtr AddPage(int32_t id, int32_t parent, const QString& name, bool folder)
    {
        auto page = std::make_shared<claPage>(Project.get(), NewBag(), id, parent, name);
        page->Bag().SetValue(claPage::HasSubPagesKey, folder);
        Project->Page.Append(page);
        return page;
    }

    claUndoManager& Manager() { return claUndoManager::Of(*Project); }

    // Each page's Id, Parent and Name, in list order.
    QStringList Tree() const
    {
        QStringList tree;
        for (const auto& page : Project->Page)
            tree.append(QStringLiteral("%1<%2:%3")
                            .arg(page->Id())
                            .arg(page->Bag().IntegerValue(claPage::ParentKey))
                            .arg(page->Bag().StringValue(QStringLiteral("Name"))));
        return tree;
    }

    // The shown rows, depth-first, indented by level, e.g. "  docs".
    QStringList Rows() const
    {
        QStringList rows;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
            rows.append(QString(level * 2, QLatin1Char(' ')) + item->text(0));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), level + 1);
        };
        for (int i = 0; i < List.topLevelItemCount(); ++i)
            walk(List.topLevelItem(i), 0);
        return rows;
    }

    ProjectPtr Project = std::make_shared<claProject>();
    claPagesList List;
};
