/*
 * Checks how the pages of a project are moved, removed and looked up as a tree, and how names of
 * alias pages are judged and repaired. The tree is not stored as such: the project keeps one flat
 * list of pages, each naming its parent by Id, so the tests look at the list order as well as at
 * the parents. One fixture builds the same small tree afresh for each test, and the table-driven
 * suites derive from it to run their cases against that tree. Damaged trees, with loops, orphans
 * or repeated Ids, are made by adding further pages to it.
 */
#include "model/claProject.h"
#include "pages/claAliasName.h"
#include "pages/claPage.h"
#include "pages/claPageTree.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace {

// start page 1 (folder)
//   docs 2 (folder)
//     guide 3 (folder)
//       intro 4
//     faq 5
//   about 6
//   paper.pdf 7 (alias)
// template page 20, template areas 30 and 31
class PageTreeTest : public testing::Test
{
protected:
    PageTreeTest()
    {
        AddPage(1, 0, QString(), true);
        AddPage(2, 1, QStringLiteral("docs"), true);
        AddPage(3, 2, QStringLiteral("guide"), true);
        AddPage(4, 3, QStringLiteral("intro"), false);
        AddPage(5, 2, QStringLiteral("faq"), false);
        AddPage(6, 1, QStringLiteral("about"), false);
        // The alias key is what makes page 7 an alias; without it the page would be a plain file
        // page like 5 and 6.
        AddPage(7, 1, QStringLiteral("paper.pdf"), false)->Bag().SetValue(claPage::AliasKey, QStringLiteral("/tmp/paper.pdf"));
        for (int32_t id : {30, 31})
            Project.TemplateArea.Append(std::make_shared<claPageArea>(&Project, std::make_shared<claDynamicVariables>(), id, QString::number(id)));
    }

    // Appends at the end of the list and does not check that the parent exists or stands earlier.
    // The tests for loops, orphans and children listed before their parents depend on that. The
    // page is returned so that a caller can set more keys on it.
    PagePtr AddPage(int32_t id, int32_t parent, const QString& name, bool folder)
    {
        auto page = std::make_shared<claPage>(&Project, std::make_shared<claDynamicVariables>(), id, parent, name);
        page->Bag().SetValue(claPage::HasSubPagesKey, folder);
        Project.Page.Append(page);
        return page;
    }

    QList<int32_t> Ids() const
    {
        QList<int32_t> ids;
        for (const auto& page : Project.Page)
            ids.append(page->Id());
        return ids;
    }

    // Each page's Id, Parent and Name, in list order.
    QStringList Tree() const
    {
        QStringList tree;
        // Parent and name are looked up by Id rather than read from the page at hand, so with a
        // repeated Id the entries would not tell the two pages apart.
        for (const auto& page : Project.Page)
            tree.append(QStringLiteral("%1<%2:%3").arg(page->Id()).arg(page->Bag().IntegerValue(claPage::ParentKey)).arg(NameOf(page->Id())));
        return tree;
    }

    // Dereferences the page without a check, so the Id must be in the project.
    int32_t ParentOf(int32_t id) const { return Project.GetPage(id)->Bag().IntegerValue(claPage::ParentKey); }
    QString NameOf(int32_t id) const { return Project.GetPage(id)->Bag().StringValue(QStringLiteral("Name")); }

    claProject Project;
};

struct MoveCase
{
    const char* Description;
    int32_t Id;
    int32_t NewParent;
    // Id of the page that the moved one shall follow. When it equals NewParent, the page takes the
    // first place in that folder.
    int32_t After;
    bool Allowed;
};

class PageMoveTest : public PageTreeTest, public testing::WithParamInterface<MoveCase>
{
};

// The question and the move itself have to give the same answer for each case. A refused move must
// leave order, parents and names as they were, which is why the whole tree is noted before the
// first call.
TEST_P(PageMoveTest, RefusedMovesChangeNothing)
{
    const MoveCase& move = GetParam();
    const QStringList before = Tree();
    EXPECT_EQ(claPageTree::CanMovePage(Project, move.Id, move.NewParent, move.After), move.Allowed);
    EXPECT_EQ(claPageTree::MovePage(Project, move.Id, move.NewParent, move.After), move.Allowed);
    if (!move.Allowed) {
        EXPECT_EQ(Tree(), before);
        return;
    }
    EXPECT_EQ(ParentOf(move.Id), move.NewParent);
    // The position counts in the flat list of the project. For 6 moved to the first place in
    // folder 2, page 6 must stand right behind 2 itself, before the older children 3 and 5.
    EXPECT_EQ(Ids().indexOf(move.Id), Ids().indexOf(move.After) + 1);
}

// The order of the values is page, new parent, page to follow. In the case "after a sibling in a
// folder", 6 already stands right after 5 in the list, so there the changed parent is what proves
// the move.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageMoveTest,
    testing::Values(MoveCase{"under itself", 2, 2, 2, false}, MoveCase{"under its child", 2, 3, 3, false},
                    MoveCase{"under its grandchild folder", 2, 3, 4, false},
                    MoveCase{"start page anywhere", 1, 2, 2, false},
                    MoveCase{"under a file page", 5, 6, 6, false},
                    MoveCase{"under an alias page", 5, 7, 7, false},
                    MoveCase{"after a page of another parent", 6, 2, 4, false},
                    MoveCase{"after itself", 6, 1, 6, false},
                    MoveCase{"under a page that does not exist", 6, 99, 99, false},
                    MoveCase{"after a page that does not exist", 6, 1, 99, false},
                    MoveCase{"first place in a folder", 6, 2, 2, true},
                    MoveCase{"after a sibling in a folder", 6, 2, 5, true},
                    MoveCase{"folder with its branch to the top", 3, 1, 6, true}),
    CaseNames<MoveCase>([](const MoveCase& c) { return QString::fromLatin1(c.Description); }));

// Moving 3 rewrites the parent of 3 alone; 4 still names 3 as its parent and so comes along. A
// walk up from 4 then gives 3 and 1 and no longer meets 2.
TEST_F(PageTreeTest, AMovedBranchKeepsItsSubPages)
{
    ASSERT_TRUE(claPageTree::MovePage(Project, 3, 1, 1));
    EXPECT_EQ(ParentOf(4), 3);
    EXPECT_TRUE(claPageTree::IsInBranch(Project, 4, 3));
    EXPECT_FALSE(claPageTree::IsInBranch(Project, 4, 2));
}

// The page that arrives gives way: 8 is already called "about" under 2, so 6 gets the number.
TEST_F(PageTreeTest, AMovedPageTakesAFreeNameUnderItsNewParent)
{
    AddPage(8, 2, QStringLiteral("about"), false);
    ASSERT_TRUE(claPageTree::MovePage(Project, 6, 2, 8));
    EXPECT_EQ(NameOf(6), "about_1");
}

// The number goes in front of the extension, so the published file keeps its type: "paper_1.pdf",
// not "paper.pdf_1".
TEST_F(PageTreeTest, AMovedAliasKeepsItsExtensionLast)
{
    AddPage(8, 2, QStringLiteral("paper.pdf"), false)->Bag().SetValue(claPage::AliasKey, QStringLiteral("/tmp/x.pdf"));
    ASSERT_TRUE(claPageTree::MovePage(Project, 7, 2, 2));
    EXPECT_EQ(NameOf(7), "paper_1.pdf");
}

// The result counts the root of the branch too: 2, 3, 4 and 5 make four.
TEST_F(PageTreeTest, RemovingABranchRemovesEveryLevelBelowIt)
{
    EXPECT_EQ(claPageTree::RemoveBranch(Project, 2), 4);
    EXPECT_EQ(Ids(), (QList<int32_t>{1, 6, 7}));
}

TEST_F(PageTreeTest, RemovingABranchListedBeforeItsParentRemovesItToo)
{
    // A child standing before its parent in the list is found all the same.
    AddPage(9, 10, QStringLiteral("early"), false);
    // Page 9 was appended before its parent 10, so a single pass that looks for children of pages
    // already found would miss it. The three removed pages are 6, 10 and 9.
    AddPage(10, 6, QStringLiteral("late"), true);
    EXPECT_EQ(claPageTree::RemoveBranch(Project, 6), 3);
    EXPECT_EQ(Ids(), (QList<int32_t>{1, 2, 3, 4, 5, 7}));
}

// Pages 11 and 12 name each other as parent, so a walk up would go round forever unless it stopped
// at a page it had already met. The chain lists each of them once, and a move of 11 under 12 is
// refused because 12 lies in the branch of 11.
TEST_F(PageTreeTest, WalksEndAtALoopOfParents)
{
    AddPage(11, 12, QStringLiteral("a"), true);
    AddPage(12, 11, QStringLiteral("b"), true);
    EXPECT_EQ(claPageTree::Chain(Project, 11), (QList<int32_t>{11, 12}));
    EXPECT_FALSE(claPageTree::IsInBranch(Project, 11, 1));
    EXPECT_FALSE(claPageTree::CanMovePage(Project, 11, 12, 12));
    EXPECT_EQ(claPageTree::RemoveBranch(Project, 11), 2);
}

// Two ways to the same answer are held against each other: the set collected downwards from a
// root, and the pages whose walk upwards meets it. A change to one of them must be matched in the
// other.
TEST_F(PageTreeTest, ABranchHoldsEveryPageWhoseWalkUpMeetsItsRoot)
{
    // A child listed before its parent, a loop of parents, a parent that is missing.
    AddPage(9, 10, QStringLiteral("early"), false);
    AddPage(10, 6, QStringLiteral("late"), true);
    AddPage(11, 12, QStringLiteral("a"), true);
    AddPage(12, 11, QStringLiteral("b"), true);
    AddPage(13, 99, QStringLiteral("orphan"), false);
    // 99 is the parent that page 13 names though no such page exists, so the two ways must agree
    // on a missing root as well.
    const QList<int32_t> roots = Ids() << 99;
    for (const int32_t root : roots) {
        QSet<int32_t> walked;
        for (const int32_t id : Ids())
            if (claPageTree::IsInBranch(Project, id, root))
                walked.insert(id);
        EXPECT_EQ(claPageTree::BranchIds(Project, root), walked) << "root " << root;
    }
}

TEST_F(PageTreeTest, APageListedUnderTheRemovedOneGoesWithItThoughItsIdRepeats)
{
    // A damaged file: a second page with Id 4 stands under "about", as the page list shows it.
    // Pages go by Id, so the first one, "intro", goes too.
    AddPage(4, 6, QStringLiteral("twin"), false);
    // The three are 6, the twin 4 under it and the first 4 under "guide". Page 3 stays, although
    // it has lost its child.
    EXPECT_EQ(claPageTree::RemoveBranch(Project, 6), 3);
    EXPECT_EQ(Ids(), (QList<int32_t>{1, 2, 3, 5, 7}));
}

TEST_F(PageTreeTest, RemovingAMissingPageRemovesNothing)
{
    EXPECT_EQ(claPageTree::RemoveBranch(Project, 99), 0);
    EXPECT_EQ(Ids(), (QList<int32_t>{1, 2, 3, 4, 5, 6, 7}));
}

// The last argument is the Id of the template to follow, and 0 asks for the first place. The list
// starts as 30, 31, becomes 31, 30 and then 30, 31 again; the refused calls after that must leave
// this order and both entries alone. Places in the list count from 1.
TEST_F(PageTreeTest, TemplatesMoveAfterAnotherOrFirst)
{
    EXPECT_TRUE(claPageTree::MoveTemplate(Project.TemplateArea, 30, 31));
    EXPECT_EQ(Project.TemplateArea(1)->Id(), 31);
    EXPECT_TRUE(claPageTree::MoveTemplate(Project.TemplateArea, 30, 0));
    EXPECT_EQ(Project.TemplateArea(1)->Id(), 30);
    EXPECT_FALSE(claPageTree::MoveTemplate(Project.TemplateArea, 30, 99));
    EXPECT_FALSE(claPageTree::MoveTemplate(Project.TemplateArea, 30, 30));
    EXPECT_FALSE(claPageTree::MoveTemplate(Project.TemplateArea, 99, 0));
    EXPECT_EQ(Project.TemplateArea(1)->Id(), 30);
    EXPECT_EQ(Project.TemplateArea.Count(), 2);
}

struct AliasNameCase
{
    QString Name;
    bool Valid;
};

class AliasNameTest : public PageTreeTest, public testing::WithParamInterface<AliasNameCase>
{
};

TEST_P(AliasNameTest, IsOnePlainComponentUniqueAmongSiblings)
{
    // The name is tested for page 7 under parent 1. Since a page does not clash with itself, its
    // present name "paper.pdf" is valid.
    EXPECT_EQ(claAliasName::IsValid(Project, GetParam().Name, 7, 1), GetParam().Valid);
}

// "faq.htm" is valid because "faq" lies under 2, not under 1. "ABOUT.HTM" clashes with page 6, so
// a plain page takes up its name with ".htm" added and letter case does not count. The limit of
// 255 is in bytes: 128 times U+00E9 takes 256 bytes in UTF-8 and is refused, though it is far
// shorter in characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, AliasNameTest,
    testing::Values(AliasNameCase{QStringLiteral("report.pdf"), true}, AliasNameCase{QStringLiteral("paper.pdf"), true},
                    AliasNameCase{QStringLiteral("faq.htm"), true}, AliasNameCase{QString(), false},
                    AliasNameCase{QStringLiteral("a/b.pdf"), false}, AliasNameCase{QStringLiteral("a\\b.pdf"), false},
                    AliasNameCase{QStringLiteral("a\nb"), false}, AliasNameCase{QString(QChar(0)) + "x", false},
                    AliasNameCase{QStringLiteral("."), false}, AliasNameCase{QStringLiteral(".."), false},
                    AliasNameCase{QString(255, QLatin1Char('x')), true}, AliasNameCase{QString(256, QLatin1Char('x')), false},
                    AliasNameCase{QString(128, QChar(0x00e9)), false},
                    AliasNameCase{QStringLiteral("ABOUT.HTM"), false}, AliasNameCase{QStringLiteral("Docs"), false}),
    CaseNames<AliasNameCase>([](const AliasNameCase& c) { return c.Name.left(20); }));

struct RepairCase
{
    QString FileName;
    QString Repaired;
};

class AliasRepairTest : public PageTreeTest, public testing::WithParamInterface<RepairCase>
{
};

TEST_P(AliasRepairTest, GivesAValidFreeName)
{
    const QString repaired = claAliasName::Repair(Project, GetParam().FileName, 1);
    EXPECT_EQ(repaired, GetParam().Repaired);
    // No page has Id 0, so here each sibling counts as taken, as for a page still to be added.
    EXPECT_TRUE(claAliasName::IsValid(Project, repaired, 0, 1));
}

// A clash is found without regard to letter case, yet the given case is kept: "Paper.PDF" becomes
// "Paper_1.PDF". A name that is too long loses characters before the extension: 251 times x and
// the four of ".pdf" make 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, AliasRepairTest,
    testing::Values(RepairCase{QStringLiteral("report.pdf"), QStringLiteral("report.pdf")},
                    RepairCase{QStringLiteral("Paper.PDF"), QStringLiteral("Paper_1.PDF")},
                    RepairCase{QStringLiteral("about.htm"), QStringLiteral("about_1.htm")},
                    RepairCase{QStringLiteral("docs"), QStringLiteral("docs_1")},
                    RepairCase{QStringLiteral("a\tb.txt"), QStringLiteral("a_b.txt")},
                    RepairCase{QStringLiteral(".."), QStringLiteral("___")},
                    RepairCase{QString(), QStringLiteral("_")},
                    RepairCase{QString(300, QLatin1Char('x')) + ".pdf", QString(251, QLatin1Char('x')) + ".pdf"}),
    CaseNames<RepairCase>([](const RepairCase& c) { return c.FileName.left(20); }));

// Under 1 both "paper.pdf" and "paper_1.pdf" are taken, so the count goes on to 2. Under 2 the
// same name is free and comes back unchanged.
TEST_F(PageTreeTest, RepairCountsOnPastTakenNumbers)
{
    AddPage(8, 1, QStringLiteral("paper_1.pdf"), false)->Bag().SetValue(claPage::AliasKey, QStringLiteral("/tmp/x.pdf"));
    EXPECT_EQ(claAliasName::Repair(Project, QStringLiteral("paper.pdf"), 1), "paper_2.pdf");
    EXPECT_EQ(claAliasName::Repair(Project, QStringLiteral("paper.pdf"), 2), "paper.pdf");
}

}
