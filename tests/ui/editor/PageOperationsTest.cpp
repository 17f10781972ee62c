/*
 * Runs the add, remove and duplicate operations of the page tree on a small project and checks the
 * tree, the selected row, the object announced for display and the undo history. A test selects a
 * row in the pages list, calls an operation that works from that selection, and compares entries
 * of the form id<parent:name. The project starts with pages 1 to 6, page template 20 and area
 * template 30, so the first new object gets id 31.
 */
#include "ProjectFixture.h"

#include "editor/claPageOperations.h"
#include "editor/claUndoItem.h"
#include "support/CaseNames.h"

namespace {

class PageOperationsTest : public ProjectFixture
{
protected:
    PageOperationsTest()
    {
        QObject::connect(&List, &claPagesList::ShowItem, [this](const PagePtr& page, const PageAreaPtr& area) {
            ShownPage = page;
            ShownArea = area;
        });
        // Records the untouched project as the first entry, so the first operation has a state to
        // be undone to and takes the count from 1 to 2.
        Manager().SaveProjectForUndo(QString());
    }

    // Checks that the operation recorded exactly one step titled "Pages".
    void ExpectOneStep(int before)
    {
        // An operation on a whole branch must still add a single step, or one Undo would leave
        // part of the branch behind.
        EXPECT_EQ(Manager().Item.Count(), before + 1);
        EXPECT_EQ(Manager().Item(Manager().Position)->Title, "Pages");
    }

    // Both are null after the list announces a row that has no object, such as a group row.
    PagePtr ShownPage;
    PageAreaPtr ShownArea;
};

TEST_F(PageOperationsTest, AddWithNothingSelectedAddsTheLastTopLevelPage)
{
    ASSERT_TRUE(claPageOperations::Add(List));
    ExpectOneStep(1);
    EXPECT_EQ(Tree().last(), "31<1:page");
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::Page, 31}));
    EXPECT_EQ(ShownPage, Project->GetPage(31));
}

TEST_F(PageOperationsTest, AddUnderTheStartPageAlwaysGivesParentOne)
{
    // The start page has parent 0, so treating it as a plain page and adding beside it would give
    // the new page parent 0 instead of 1.
    Project->GetPage(1)->Bag().SetValue(claPage::HasSubPagesKey, false);
    List.Show(PageListRow::Page, 1);
    claPageOperations::Add(List);
    EXPECT_EQ(Tree().last(), "31<1:page");
}

TEST_F(PageOperationsTest, AddGoesIntoAFolderOrBesideAPage)
{
    // Page 4 is a folder, so page 31 goes inside it; page 6 is a file page in folder 3, so page 32
    // becomes its sibling.
    List.Show(PageListRow::Page, 4);
    claPageOperations::Add(List);
    List.Show(PageListRow::Page, 6);
    claPageOperations::Add(List);
    EXPECT_EQ(Tree().mid(6), (QStringList{"31<4:page", "32<3:page"}));
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::Page, 32}));
}

TEST_F(PageOperationsTest, AddedPagesTakeTheNextFreeNumberAndAFreedOne)
{
    // Takes the plain name "page" under the start page, so the three adds have to count on from
    // page_1.
    AddPage(7, 1, QStringLiteral("page"), false);
    for (int i = 0; i < 3; ++i) {
        List.Show(PageListRow::Page, 1);
        claPageOperations::Add(List);
    }
    EXPECT_EQ(Tree().mid(7), (QStringList{"31<1:page_1", "32<1:page_2", "33<1:page_3"}));
    List.Show(PageListRow::Page, 32);
    claPageOperations::Remove(List);
    claPageOperations::Add(List);
    // Removing page 32 frees the name page_2 but not its id: page 33 still exists, so the new page
    // is 34.
    EXPECT_EQ(Tree().last(), "34<1:page_2");
}

TEST_F(PageOperationsTest, AddOnAGroupOrTemplateRowAddsATemplateOfItsKind)
{
    // Id 0 stands for the group row itself, not for a template.
    List.Select({PageListRow::TemplatePage, 0});
    claPageOperations::Add(List);
    EXPECT_EQ(Project->TemplatePage(2)->Bag().StringValue(QStringLiteral("Name")), "PageTemplate");
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::TemplatePage, Project->TemplatePage(2)->Id()}));
    claPageOperations::Add(List);
    EXPECT_EQ(Project->TemplatePage(3)->Bag().StringValue(QStringLiteral("Name")), "PageTemplate 1");
    List.Show(PageListRow::TemplateArea, 30);
    claPageOperations::Add(List);
    const PageAreaPtr area = Project->TemplateArea(2);
    EXPECT_EQ(area->Bag().IntegerValue(QStringLiteral("Width")), 600);
    EXPECT_EQ(area->Bag().IntegerValue(QStringLiteral("Height")), 600);
    EXPECT_EQ(ShownArea, area);
}

TEST_F(PageOperationsTest, RemovingAFolderRemovesItsBranchThreeLevelsDeep)
{
    // Page 5 becomes a folder holding page 7, so the branch to remove runs docs 3, guide 4, intro
    // 5, deeper 7, with faq 6 beside guide.
    AddPage(7, 5, QStringLiteral("deeper"), false);
    Project->GetPage(5)->Bag().SetValue(claPage::HasSubPagesKey, true);
    List.Show(PageListRow::Page, 3);
    ASSERT_TRUE(claPageOperations::Remove(List));
    ExpectOneStep(1);
    EXPECT_EQ(Tree(), (QStringList{"1<0:", "2<1:about"}));
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::Page, 2}));
    EXPECT_EQ(ShownPage, Project->GetPage(2));
}

TEST_F(PageOperationsTest, RemovingATemplateSelectsTheRowAbove)
{
    List.Show(PageListRow::TemplateArea, 30);
    claPageOperations::Remove(List);
    EXPECT_EQ(Project->TemplateArea.Count(), 0);
    // The only area template is gone, so the row above is the group row, which has no object to
    // show.
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::TemplateArea, 0}));
    EXPECT_FALSE(ShownArea);
}

TEST_F(PageOperationsTest, DuplicatingAFolderCopiesItsBranch)
{
    List.Show(PageListRow::Page, 3);
    ASSERT_TRUE(claPageOperations::Duplicate(List));
    ExpectOneStep(1);
    // The copied folder gets a default name because "docs" is taken beside it; its sub pages keep
    // their names, as they stand in a new folder, and their parents point at the copies: 4<3
    // becomes 32<31 and 5<4 becomes 33<32.
    EXPECT_EQ(Tree().mid(6), (QStringList{"31<1:page", "32<31:guide", "33<32:intro", "34<31:faq"}));
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::Page, 31}));
}

TEST_F(PageOperationsTest, DuplicatingTheStartPageCopiesItAlone)
{
    List.Show(PageListRow::Page, 1);
    claPageOperations::Duplicate(List);
    EXPECT_EQ(Tree().mid(6), (QStringList{"31<1:page"}));
    EXPECT_TRUE(Project->GetPage(31)->Bag().BooleanValue(claPage::HasSubPagesKey));
}

TEST_F(PageOperationsTest, DuplicatingStopsAtALoopOfParents)
{
    // Pages 7 and 8 are each other's parent. Copying 7 gives 31, its child 8 gives 32 under 31,
    // and the child of 8 is 7 again, where the copying has to end.
    AddPage(7, 8, QStringLiteral("a"), true);
    AddPage(8, 7, QStringLiteral("b"), true);
    const PagePtr copy = claPageOperations::DuplicatePage(*Project, 7);
    EXPECT_EQ(Tree().mid(8), (QStringList{"31<8:page", "32<31:b"}));
    EXPECT_EQ(copy->Id(), 31);
}

TEST_F(PageOperationsTest, DuplicatedTemplatesTakeDefaultNames)
{
    List.Show(PageListRow::TemplatePage, 20);
    claPageOperations::Duplicate(List);
    List.Show(PageListRow::TemplateArea, 30);
    claPageOperations::Duplicate(List);
    EXPECT_EQ(Project->TemplatePage(2)->Bag().StringValue(QStringLiteral("Name")), "PageTemplate");
    EXPECT_EQ(Project->TemplateArea(2)->Bag().StringValue(QStringLiteral("Name")), "AreaTemplate");
    EXPECT_EQ(ShownArea, Project->TemplateArea(2));
}

// A selected row and whether it may be duplicated and removed; without a row the list keeps no
// selection.
struct ButtonCase
{
    std::optional<PageListRow> Row;
    bool Duplicate;
    bool Remove;
};

class PageButtonsTest : public PageOperationsTest, public testing::WithParamInterface<ButtonCase>
{
};

TEST_P(PageButtonsTest, FollowTheSelectedRow)
{
    if (GetParam().Row)
        List.Show(GetParam().Row->Kind, GetParam().Row->Id);
    EXPECT_EQ(claPageOperations::CanDuplicate(List), GetParam().Duplicate);
    EXPECT_EQ(claPageOperations::CanRemove(List), GetParam().Remove);
    const QStringList tree = Tree();
    // The operation itself has to refuse such a row, whatever the state of its button.
    if (!GetParam().Remove) {
        EXPECT_FALSE(claPageOperations::Remove(List));
        EXPECT_EQ(Tree(), tree);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PageButtonsTest,
                         testing::Values(ButtonCase{std::nullopt, false, false},
                                         ButtonCase{PageListRow{PageListRow::Page, 1}, true, false},
                                         ButtonCase{PageListRow{PageListRow::Page, 4}, true, true},
                                         ButtonCase{PageListRow{PageListRow::TemplatePage, 0}, false, false},
                                         ButtonCase{PageListRow{PageListRow::TemplateArea, 0}, false, false},
                                         ButtonCase{PageListRow{PageListRow::TemplateArea, 30}, true, true}),
                         CaseNames<ButtonCase>([](const ButtonCase& c) {
                             return c.Row ? QStringLiteral("row %1 %2").arg(c.Row->Kind).arg(c.Row->Id) : QStringLiteral("none");
                         }));

TEST_F(PageOperationsTest, EveryOperationIsUndone)
{
    const QStringList tree = Tree();
    List.Show(PageListRow::Page, 3);
    claPageOperations::Duplicate(List);
    // Duplicating moved the selection to the copy, so docs is selected again to remove the
    // original.
    List.Show(PageListRow::Page, 3);
    claPageOperations::Remove(List);
    claPageOperations::Add(List);
    Manager().Undo();
    Manager().Undo();
    Manager().Undo();
    EXPECT_EQ(Tree(), tree);
    // Two of the three steps come back, the copy and the removal, so the page added last is
    // absent.
    Manager().Redo();
    Manager().Redo();
    EXPECT_EQ(Tree(), (QStringList{"1<0:", "2<1:about", "31<1:page", "32<31:guide", "33<32:intro", "34<31:faq"}));
}

}
