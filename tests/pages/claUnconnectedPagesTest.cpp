/*
 * Checks that the clean-up keeps just the pages whose chain of parents ends at the start page, and
 * that following such a chain stops when it runs in a circle. The table-driven test builds a
 * project from id and parent pairs, removes once, compares what is left, and removes again to see
 * that the first run was complete.
 */
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claUnconnectedPages.h"
#include "support/CaseNames.h"

#include <QList>
#include <gtest/gtest.h>
#include <utility>

namespace {

struct CleanCase
{
    const char* Name;
    // Pages as (Id, Parent), in page-list order.
    QList<std::pair<int, int>> Pages;
    // The ids left over, in page-list order, since the comparison is by position as well.
    QList<int> Kept;
};

class UnconnectedPagesTest : public testing::TestWithParam<CleanCase>
{
protected:
    // Parents are given as plain ids and need not exist, so a case can list a child first, name a
    // missing parent or form a circle.
    void AddPages(const QList<std::pair<int, int>>& pages)
    {
        for (const auto& [id, parent] : pages)
            Project.Page.Append(std::make_shared<claPage>(&Project, std::make_shared<claDynamicVariables>(), id, parent,
                                                          QStringLiteral("p%1").arg(id)));
    }
    QList<int> PageIds() const
    {
        QList<int> ids;
        for (int i = 1; i <= Project.Page.Count(); ++i)
            ids << Project.Page(i)->Id();
        return ids;
    }

    claProject Project;
};

TEST_P(UnconnectedPagesTest, RemovesThePagesNotConnectedToTheStartPage)
{
    AddPages(GetParam().Pages);
    // Template pages are kept in a list of their own. This one must survive, yet a page with
    // parent 90 still counts as unconnected.
    Project.TemplatePage.Append(std::make_shared<claPage>(&Project, std::make_shared<claDynamicVariables>(), 90, 0,
                                                          QStringLiteral("Layout")));

    const int removed = claUnconnectedPages::Remove(Project, 1);

    EXPECT_EQ(PageIds(), GetParam().Kept);
    EXPECT_EQ(removed, GetParam().Pages.size() - GetParam().Kept.size());
    EXPECT_EQ(Project.TemplatePage.Count(), 1);
    // A second run finds nothing more.
    EXPECT_EQ(claUnconnectedPages::Remove(Project, 1), 0);
}

// In the branch case 7 leads to 6, 5 and then 40, which is no page, so all three go, while 3 leads
// over 2 to 1 and stays. Page 8 is a root but not the start page, so it goes with its child 9.
INSTANTIATE_TEST_SUITE_P(
    Trees, UnconnectedPagesTest,
    testing::Values(
        CleanCase{"sound tree", {{1, 0}, {2, 1}, {3, 2}, {4, 1}}, {1, 2, 3, 4}},
        CleanCase{"only the start page", {{1, 0}}, {1}},
        CleanCase{"branch under a missing parent", {{1, 0}, {2, 1}, {5, 40}, {6, 5}, {7, 6}, {3, 2}}, {1, 2, 3}},
        CleanCase{"child listed before its missing parent's orphan", {{1, 0}, {7, 6}, {6, 5}, {5, 40}}, {1}},
        CleanCase{"parent is a template page", {{1, 0}, {2, 90}, {3, 2}}, {1}},
        CleanCase{"page that is its own parent", {{1, 0}, {2, 2}, {3, 1}}, {1, 3}},
        CleanCase{"two pages that are each other's parent", {{1, 0}, {2, 3}, {3, 2}, {4, 3}, {5, 1}}, {1, 5}},
        CleanCase{"second root page", {{1, 0}, {8, 0}, {9, 8}}, {1}}),
    CaseNames<CleanCase>([](const CleanCase& c) { return QString::fromLatin1(c.Name); }));

TEST(UnconnectedPages, ACycleAboveThePageHasNoTopPage)
{
    claProject project;
    for (const auto& [id, parent] : QList<std::pair<int, int>>{{1, 0}, {2, 3}, {3, 2}, {4, 2}})
        project.Page.Append(std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), id, parent,
                                                      QString::number(id)));
    // Page 4 leads to 2, then 3, then 2 again, so there is no top page to return.
    EXPECT_EQ(claUnconnectedPages::TopPage(project, *project.Page(4)), nullptr);
    EXPECT_EQ(claUnconnectedPages::TopPage(project, *project.Page(1)), project.Page(1).get());
    EXPECT_FALSE(claUnconnectedPages::IsConnected(project, *project.Page(4), 1));
}

} // namespace
