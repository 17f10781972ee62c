/*
 * Checks the pages list as a widget: which rows it shows, what it announces when the selection
 * changes, and how renaming, moving and dropping files change the project. The tests call the
 * list's own methods, or send it Qt events and delegate signals, then compare the visible rows,
 * the project's tree and the undo history. Announcements are caught by the fixture, which keeps
 * the last shown object and counts shows and edits, so a test can also prove that nothing was
 * raised. Moving takes two steps: DropPlace turns a pointer position into a parent and a preceding
 * sibling, and MoveRow accepts or refuses that place.
 */
#include "ProjectFixture.h"

#include "editor/claUndoItemProject.h"
#include "pages/claPageAlias.h"
#include "support/CaseNames.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QTreeWidgetItem>

namespace {

class PagesListTest : public ProjectFixture
{
protected:
    PagesListTest()
    {
        // Counting the signals as well as keeping their objects tells a repeated show of the same
        // page from no signal.
        QObject::connect(&List, &claPagesList::ShowItem, [this](const PagePtr& page, const PageAreaPtr& area) {
            ShownPage = page;
            ShownArea = area;
            ++Shown;
        });
        QObject::connect(&List, &claPagesList::EditItem, [this] { ++Edits; });
        // Gives the history its starting entry, so that LastStepTitle has an entry to read even
        // before a test changes anything.
        Manager().SaveProjectForUndo(QString());
    }

    QString NameOf(int32_t id) const { return Project->GetPage(id)->Bag().StringValue(QStringLiteral("Name")); }
    QString LastStepTitle() { return Manager().Item(Manager().Position)->Title; }

    PagePtr ShownPage;
    PageAreaPtr ShownArea;
    // The list is built before the connections are made, so both counters start with what a test
    // itself causes.
    int Shown = 0;
    int Edits = 0;
};

TEST_F(PagesListTest, StartsWithTheThreeTopRowsAndNothingSelected)
{
    // Rows lists what is visible, two spaces of indent for each level; the sub pages of the start
    // page are missing here because its row is still closed.
    EXPECT_EQ(Rows(), (QStringList{"Start page", "Page templates", "Area templates"}));
    EXPECT_FALSE(List.SelectedRow());
    EXPECT_EQ(Shown, 0);
}

TEST_F(PagesListTest, ShowOpensTheWayAndShowsThePage)
{
    // Page 5 lies in guide, which lies in docs, so both folders have to open for its row to be
    // seen.
    List.Show(PageListRow::Page, 5);
    EXPECT_EQ(Rows(), (QStringList{"Start page", "  about.htm", "  docs", "    guide", "      intro.htm", "    faq.htm",
                                   "Page templates", "Area templates"}));
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::Page, 5}));
    EXPECT_EQ(ShownPage, Project->GetPage(5));
    const int shown = Shown;
    List.Show(PageListRow::Page, 5);
    // Showing the row that is already selected changes no selection, yet the page must be
    // announced again.
    EXPECT_EQ(Shown, shown + 1);
}

TEST_F(PagesListTest, TemplateRowsShowTheirObjectAndGroupRowsNothing)
{
    List.Show(PageListRow::TemplateArea, 30);
    EXPECT_EQ(ShownArea, Project->GetTemplateArea(30));
    EXPECT_FALSE(ShownPage);
    // A group row has no object, so the list announces two null pointers and clears the area shown
    // before.
    List.Select({PageListRow::TemplatePage, 0});
    EXPECT_FALSE(ShownArea);
    EXPECT_FALSE(ShownPage);
    List.Show(PageListRow::TemplatePage, 20);
    EXPECT_EQ(ShownPage, Project->GetTemplatePage(20));
}

TEST_F(PagesListTest, UpdateKeepsOpenRowsAndSelectionAndRaisesNoChange)
{
    List.Show(PageListRow::Page, 4);
    const int shown = Shown;
    // File pages show their name with this suffix while folders show the bare name, so the new
    // suffix proves that the row texts were rebuilt.
    App::Preferences().CodeFileSuffix = QStringLiteral("html");
    // Id -1 names no page and leaves the selection to the list, which must find page 4 again among
    // the rebuilt rows without announcing it.
    List.Update(PageListRow::Page, -1);
    EXPECT_EQ(Rows(), (QStringList{"Start page", "  about.html", "  docs", "    guide", "      intro.html", "    faq.html",
                                   "Page templates", "Area templates"}));
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::Page, 4}));
    EXPECT_EQ(Shown, shown);
}

TEST_F(PagesListTest, UpdateOfARowInAClosedFolderSelectsNothingAndEmptiesTheCanvas)
{
    List.Show(PageListRow::Page, 1);
    // Docs and guide are closed, so page 5 has no visible row to select; the list must then
    // announce null, or the canvas would go on showing page 1.
    List.Update(PageListRow::Page, 5);
    EXPECT_FALSE(List.SelectedRow());
    EXPECT_FALSE(ShownPage);
}

TEST_F(PagesListTest, AnAliasFolderIsAPlainAliasRow)
{
    // The page is marked as a folder and has a sub page, but its alias points outside the project,
    // so its row must show neither that page nor a way to open it.
    PagePtr alias = AddPage(7, 1, QStringLiteral("files"), true);
    alias->Bag().SetValue(claPage::AliasKey, QStringLiteral("/tmp/files"));
    AddPage(8, 7, QStringLiteral("hidden"), false);
    List.Show(PageListRow::Page, 1);
    EXPECT_EQ(Rows(), (QStringList{"Start page", "  about.htm", "  docs", "  files", "Page templates", "Area templates"}));
    List.Open({PageListRow::Page, 7});
    // The third child of the start page is the alias, after about and docs; opening it must not
    // create rows below it.
    EXPECT_EQ(List.topLevelItem(0)->child(2)->childCount(), 0);
}

TEST_F(PagesListTest, NoRenameOfTheStartPageOrAGroupRow)
{
    // An open rename editor is a line edit inside the list, so finding none means that the rename
    // did not start.
    for (const PageListRow row : {PageListRow{PageListRow::Page, 1}, PageListRow{PageListRow::TemplateArea, 0}}) {
        List.Select(row);
        List.StartRename();
        EXPECT_EQ(List.findChild<QLineEdit*>(), nullptr);
    }
    // A row that can be renamed shows that the search above does find an editor when there is one.
    List.Show(PageListRow::TemplateArea, 30);
    List.StartRename();
    EXPECT_NE(List.findChild<QLineEdit*>(), nullptr);
}

TEST_F(PagesListTest, AnEditedRowTextBecomesTheNameAfterTheEditorCloses)
{
    List.Show(PageListRow::Page, 2);
    List.StartRename();
    auto* editor = List.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "about.htm");
    editor->setText(QStringLiteral("contact.htm"));
    // These two signals are what a delegate emits when the user finishes editing. The name is
    // stored after the editor has closed, so pending events must run before it can be checked.
    emit List.itemDelegate()->commitData(editor);
    emit List.itemDelegate()->closeEditor(editor);
    QApplication::processEvents();
    // The editor holds the row text with its suffix, while the project stores the name without it.
    EXPECT_EQ(NameOf(2), "contact");
    EXPECT_EQ(Rows().at(1), "  contact.htm");
}

// One text typed for a row and the name the project should hold afterwards.
struct RenameCase
{
    PageListRow Row;
    QString Text;
    QString Stored;  // empty: refused
};

class RenameTest : public PagesListTest, public testing::WithParamInterface<RenameCase>
{
protected:
    // Page 7 is an alias to a file, whose name keeps its own suffix, and template 21 gives Layout
    // a neighbour whose name it can clash with.
    RenameTest()
    {
        AddPage(7, 1, QStringLiteral("paper.pdf"), false)->Bag().SetValue(claPage::AliasKey, QStringLiteral("/tmp/paper.pdf"));
        Project->TemplatePage.Append(std::make_shared<claPage>(Project.get(), NewBag(), 21, 0, QStringLiteral("Other")));
        List.Show(GetParam().Row.Kind, GetParam().Row.Id);
    }

    // Ids are looked up in the collection that the row's kind stands for, as pages, page templates
    // and area templates are held apart.
    QString StoredName() const
    {
        const PageListRow row = GetParam().Row;
        if (row.Kind == PageListRow::TemplatePage)
            return Project->GetTemplatePage(row.Id)->Bag().StringValue(QStringLiteral("Name"));
        if (row.Kind == PageListRow::TemplateArea)
            return Project->GetTemplateArea(row.Id)->Bag().StringValue(QStringLiteral("Name"));
        return Project->GetPage(row.Id)->Bag().StringValue(QStringLiteral("Name"));
    }
};

TEST_P(RenameTest, StoresAnAcceptedNameAndRecordsTheStep)
{
    const RenameCase& rename = GetParam();
    const QString before = StoredName();
    const int steps = Manager().Item.Count();
    List.FinishRename(rename.Row, rename.Text);
    const bool accepted = !rename.Stored.isEmpty();
    EXPECT_EQ(StoredName(), accepted ? rename.Stored : before);
    // A refused name must leave no step behind, or the next Undo would appear to do nothing.
    EXPECT_EQ(Manager().Item.Count(), steps + (accepted ? 1 : 0));
    EXPECT_EQ(Edits, accepted ? 1 : 0);
    EXPECT_EQ(List.SelectedRow(), rename.Row);
    if (accepted) {
        EXPECT_EQ(LastStepTitle(), "Pages");
        // The step remembers the renamed row as its selection; the cast to a reference throws, and
        // so fails the test, if the step is of another type.
        EXPECT_EQ(dynamic_cast<claUndoItemProject&>(*Manager().Item(Manager().Position)).Selected, rename.Row);
    }
}

const PageListRow About{PageListRow::Page, 2};
const PageListRow Docs{PageListRow::Page, 3};
const PageListRow Paper{PageListRow::Page, 7};
const PageListRow Layout{PageListRow::TemplatePage, 20};
const PageListRow Header{PageListRow::TemplateArea, 30};

// A file page must be typed with the current suffix, which is then cut off. Clashes ignore case
// and count among siblings: DOCS.htm meets the folder docs, but faq is free because page 6 stands
// in another folder. Alias names may hold a space, though no path. Template names may have 50
// characters but not 51, and clash within their own group, so Layout can be called Header.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameTest,
    testing::Values(RenameCase{About, QStringLiteral("contact.htm"), QStringLiteral("contact")},
                    RenameCase{About, QStringLiteral("contact"), QString()},
                    RenameCase{About, QStringLiteral("contact.html"), QString()},
                    RenameCase{About, QStringLiteral("con tact.htm"), QString()},
                    RenameCase{About, QString(23, QLatin1Char('a')) + ".htm", QString()},
                    RenameCase{About, QStringLiteral("DOCS.htm"), QString()},
                    RenameCase{About, QStringLiteral("faq.htm"), QStringLiteral("faq")},
                    RenameCase{Docs, QStringLiteral("do.cs"), QString()},
                    RenameCase{Docs, QStringLiteral("manuals"), QStringLiteral("manuals")},
                    RenameCase{Paper, QStringLiteral("report 2024.pdf"), QStringLiteral("report 2024.pdf")},
                    RenameCase{Paper, QString(), QString()},
                    RenameCase{Paper, QStringLiteral("../x.pdf"), QString()},
                    RenameCase{Paper, QStringLiteral("About.HTM"), QString()},
                    RenameCase{Layout, QString(50, QLatin1Char('x')), QString(50, QLatin1Char('x'))},
                    RenameCase{Layout, QString(51, QLatin1Char('x')), QString()},
                    RenameCase{Layout, QStringLiteral("other"), QString()},
                    RenameCase{Layout, QStringLiteral("Header"), QStringLiteral("Header")},
                    RenameCase{Header, QString(), QString()},
                    RenameCase{Header, QStringLiteral("Top"), QStringLiteral("Top")}),
    CaseNames<RenameCase>([](const RenameCase& c) {
        return QStringLiteral("%1 %2 to %3").arg(c.Row.Kind).arg(c.Row.Id).arg(c.Text.left(20));
    }));

TEST_F(PagesListTest, ARenameToTheSameNameRecordsNothing)
{
    List.Show(PageListRow::Page, 2);
    const int steps = Manager().Item.Count();
    // The text equals what the row already shows, so it is neither an edit nor a step.
    List.FinishRename({PageListRow::Page, 2}, QStringLiteral("about.htm"));
    EXPECT_EQ(Manager().Item.Count(), steps);
    EXPECT_EQ(Edits, 0);
}

TEST_F(PagesListTest, AMoveChangesTheTreeAndRecordsTheStep)
{
    // Puts a second page called about into guide, so the page moved there has to take another
    // name.
    AddPage(7, 4, QStringLiteral("about"), false);
    List.Show(PageListRow::Page, 7);
    List.Select({PageListRow::Page, 2});
    ASSERT_TRUE(List.MoveRow({PageListRow::Page, 2}, {PageListRow::Page, 4}, 7));
    // Page 2 now follows page 7 under parent 4 and is renamed to about_1; its id stays the same,
    // so the selection can still find it.
    EXPECT_EQ(Tree(), (QStringList{"1<0:", "3<1:docs", "4<3:guide", "5<4:intro", "6<3:faq", "7<4:about", "2<4:about_1"}));
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::Page, 2}));
    EXPECT_EQ(LastStepTitle(), "Pages");
    EXPECT_EQ(Edits, 1);
}

// A move to refuse: the row, its new parent, and the id of the sibling it should follow. The
// parent's own id as After asks for the first place, which is 0 in a template group.
struct RefusedMoveCase
{
    const char* Description;
    PageListRow Moved;
    PageListRow Parent;
    int32_t After;
};

class RefusedMoveTest : public PagesListTest, public testing::WithParamInterface<RefusedMoveCase>
{
};

TEST_P(RefusedMoveTest, ChangesNothingAndRecordsNothing)
{
    // With a second area template, a move that wrongly reordered the group would show in the first
    // position.
    Project->TemplateArea.Append(std::make_shared<claPageArea>(Project.get(), NewBag(), 31, QStringLiteral("Footer")));
    const QStringList tree = Tree();
    const int steps = Manager().Item.Count();
    EXPECT_FALSE(List.MoveRow(GetParam().Moved, GetParam().Parent, GetParam().After));
    EXPECT_EQ(Tree(), tree);
    EXPECT_EQ(Project->TemplateArea(1)->Id(), 30);
    EXPECT_EQ(Project->TemplatePage.Count(), 1);
    EXPECT_EQ(Manager().Item.Count(), steps);
    EXPECT_EQ(Edits, 0);
}

// The refusals cover loops in the tree, moves between groups, a sibling that does not belong to
// the given parent (page 5 stands in guide, not in docs), and rows that have a fixed place.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMoveTest,
    testing::Values(RefusedMoveCase{"folder under its own sub folder", Docs, {PageListRow::Page, 4}, 4},
                    RefusedMoveCase{"folder under itself", Docs, Docs, 3},
                    RefusedMoveCase{"page into the template pages", About, {PageListRow::TemplatePage, 0}, 0},
                    RefusedMoveCase{"template page into the template areas", Layout, {PageListRow::TemplateArea, 0}, 30},
                    RefusedMoveCase{"template area after a template page", Header, {PageListRow::TemplateArea, 0}, 20},
                    RefusedMoveCase{"page after a page of another folder", About, Docs, 5},
                    RefusedMoveCase{"group row", {PageListRow::TemplateArea, 0}, {PageListRow::TemplateArea, 0}, 30},
                    RefusedMoveCase{"start page", {PageListRow::Page, 1}, Docs, 3}),
    CaseNames<RefusedMoveCase>([](const RefusedMoveCase& c) { return QString::fromLatin1(c.Description); }));

TEST_F(PagesListTest, ATemplateAreaMovedBelowItsGroupRowComesFirst)
{
    Project->TemplateArea.Append(std::make_shared<claPageArea>(Project.get(), NewBag(), 31, QStringLiteral("Footer")));
    // Both zeros name the group row: as parent, and as the row to follow, so Footer goes before
    // Header.
    ASSERT_TRUE(List.MoveRow({PageListRow::TemplateArea, 31}, {PageListRow::TemplateArea, 0}, 0));
    EXPECT_EQ(Project->TemplateArea(1)->Id(), 31);
}

// The row selected when a file is dropped, and the folder and place its new page should get.
struct DropCase
{
    const char* Description;
    std::optional<PageListRow> Selected;
    int32_t Parent;
    int Row;  // the new page's row among its parent's children
};

class DropFileTest : public PagesListTest, public testing::WithParamInterface<DropCase>
{
};

TEST_P(DropFileTest, MakesAnAliasPageInTheRightFolder)
{
    // The alias is made from the dropped path and the project's own path, so the project needs a
    // path before the drop.
    Project->FilePath = QStringLiteral("/tmp/site/site.pvp");
    if (GetParam().Selected)
        List.Show(GetParam().Selected->Kind, GetParam().Selected->Id);
    List.DropFile(QStringLiteral("/tmp/files/Price List.pdf"));
    // Collections count from 1, so the index equal to the count is the page appended last.
    const PagePtr page = Project->Page(Project->Page.Count());
    EXPECT_EQ(page->Bag().IntegerValue(claPage::ParentKey), GetParam().Parent);
    EXPECT_EQ(page->Bag().StringValue(QStringLiteral("Name")), "Price List.pdf");
    EXPECT_EQ(page->Bag().StringValue(claPage::AliasKey),
              claPageAlias::Make(QStringLiteral("/tmp/files/Price List.pdf"), Project->FilePath));
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::Page, page->Id()}));
    EXPECT_EQ(ShownPage, page);
    EXPECT_EQ(LastStepTitle(), "Pages");
    EXPECT_EQ(Edits, 1);
    // The search has to be recursive, as the new row is a sub page and not a top row.
    const QList<QTreeWidgetItem*> rows = List.findItems(QStringLiteral("Price List.pdf"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(rows.size(), 1);
    QTreeWidgetItem* parent = rows.first()->parent();
    EXPECT_EQ(parent->data(0, claPagesList::IdRole).toInt(), GetParam().Parent);
    // Qt counts children from 0 and the cases from 1.
    EXPECT_EQ(parent->indexOfChild(rows.first()) + 1, GetParam().Row);
}

// Without a selected page the file goes to the start page, behind about and docs, as its third
// row. A file page passes it on to its folder, so faq gives docs, and a folder takes it itself, so
// guide holds intro and then the new page.
INSTANTIATE_TEST_SUITE_P(Cases, DropFileTest,
                         testing::Values(DropCase{"nothing selected", std::nullopt, 1, 3},
                                         DropCase{"a template selected", Layout, 1, 3},
                                         DropCase{"a file page selected", PageListRow{PageListRow::Page, 6}, 3, 3},
                                         DropCase{"a folder selected", PageListRow{PageListRow::Page, 4}, 4, 2}),
                         CaseNames<DropCase>([](const DropCase& c) { return QString::fromLatin1(c.Description); }));

TEST_F(PagesListTest, ADroppedFileNameIsRepairedAmongItsSiblings)
{
    List.Show(PageListRow::Page, 1);
    List.DropFile(QStringLiteral("/tmp/files/about.htm"));
    List.Show(PageListRow::Page, 1);
    List.DropFile(QStringLiteral("/tmp/other/About.htm"));
    // These are positions, not ids: the six starting pages come first. The number goes before the
    // suffix, and About.htm counts as taken although its case differs, so it becomes About_2.htm.
    EXPECT_EQ(Project->Page(7)->Bag().StringValue(QStringLiteral("Name")), "about_1.htm");
    EXPECT_EQ(Project->Page(8)->Bag().StringValue(QStringLiteral("Name")), "About_2.htm");
}

}

namespace {

TEST_F(PagesListTest, AFileDroppedFromOutsideBecomesAnAliasPage)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/files/menu.pdf"))});
    const QPoint point(5, 5);
    // The drag is entered before the drop, as in a real one. The events go to the viewport, which
    // is the part of a Qt scroll area that receives them.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(List.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(List.viewport(), &drop);
    EXPECT_EQ(Tree().last(), "31<1:menu.pdf");
    EXPECT_EQ(Edits, 1);
}

TEST_F(PagesListTest, DropsOfAnythingButFilesAreRefused)
{
    QMimeData data;
    data.setText(QStringLiteral("plain text"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(List.viewport(), &enter);
    // Refusing the entering drag is enough, as Qt then delivers no drop to the widget.
    EXPECT_FALSE(enter.isAccepted());
}

}

namespace {

using Spot = claPagesList::DropSpot;

// A pointer position on a row, the row being dragged, and the place expected from them.
struct PlaceCase
{
    const char* Description;
    PageListRow Target;
    Spot Where;
    PageListRow Moved;
    // The new parent and the id of the sibling to follow, in the form MoveRow takes; no value
    // means that nothing can be dropped there.
    std::optional<std::pair<PageListRow, int32_t>> Place;
};

const PageListRow StartPage{PageListRow::Page, 1};
const PageListRow Guide{PageListRow::Page, 4};
const PageListRow Faq{PageListRow::Page, 6};
const PageListRow PageTemplates{PageListRow::TemplatePage, 0};
const PageListRow AreaTemplates{PageListRow::TemplateArea, 0};

class DropPlaceTest : public PagesListTest, public testing::WithParamInterface<PlaceCase>
{
};

// Shown: start page (about.htm, docs (guide (intro.htm), faq.htm)), page templates (Layout),
// area templates (Header).
TEST_P(DropPlaceTest, FollowsTheNearestSiblingAbove)
{
    // Showing page 5 opens docs and guide on the way; the two template groups are separate top
    // rows and have to be opened themselves.
    List.Show(PageListRow::Page, 5);
    List.Open(PageTemplates);
    List.Open(AreaTemplates);
    EXPECT_EQ(List.DropPlace(GetParam().Target, GetParam().Where, GetParam().Moved), GetParam().Place);
}

using Place = std::pair<PageListRow, int32_t>;

// The dragged row is skipped when looking for the sibling above: Guide dropped above Faq would
// follow itself, so it gets docs' own id 3, the first place. Above Faq, About follows Guide (4),
// not Intro, which is the row directly above but one level deeper. On a folder means its end, so
// About follows Faq (6). A place in a foreign group is still returned, because refusing it is left
// to MoveRow.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropPlaceTest,
    testing::Values(PlaceCase{"above the first page", About, Spot::Above, Faq, Place{StartPage, 1}},
                    PlaceCase{"below a file page", About, Spot::Below, Faq, Place{StartPage, 2}},
                    PlaceCase{"below an open folder", Docs, Spot::Below, About, Place{Docs, 3}},
                    PlaceCase{"below the last sub page", Faq, Spot::Below, About, Place{Docs, 6}},
                    PlaceCase{"above a sub page after an open folder", Faq, Spot::Above, About, Place{Docs, 4}},
                    PlaceCase{"above itself", Guide, Spot::Above, Guide, Place{Docs, 3}},
                    PlaceCase{"right below itself", Faq, Spot::Above, Guide, Place{Docs, 3}},
                    PlaceCase{"on a folder", Docs, Spot::On, About, Place{Docs, 6}},
                    PlaceCase{"on a folder it stands in last", Docs, Spot::On, Faq, Place{Docs, 4}},
                    PlaceCase{"above the start page", StartPage, Spot::Above, About, std::nullopt},
                    PlaceCase{"below a group row", AreaTemplates, Spot::Below, Header, Place{AreaTemplates, 0}},
                    PlaceCase{"below itself in a group", Layout, Spot::Below, Layout, Place{PageTemplates, 0}},
                    PlaceCase{"into another group", Header, Spot::Above, Layout, Place{AreaTemplates, 0}},
                    PlaceCase{"on its own group", AreaTemplates, Spot::On, Header, Place{AreaTemplates, 0}},
                    PlaceCase{"on a row not shown", PageListRow{PageListRow::Page, 99}, Spot::On, About, std::nullopt}),
    CaseNames<PlaceCase>([](const PlaceCase& c) { return QString::fromLatin1(c.Description); }));

TEST_F(PagesListTest, ADropOnAFolderMovesThePageToItsEnd)
{
    List.Show(PageListRow::Page, 5);
    const auto place = List.DropPlace(Docs, Spot::On, About);
    ASSERT_TRUE(place);
    // The place is passed on unchanged, here parent 3 after page 6, which makes about the last
    // page of docs.
    ASSERT_TRUE(List.MoveRow(About, place->first, place->second));
    EXPECT_EQ(Tree(), (QStringList{"1<0:", "3<1:docs", "4<3:guide", "5<4:intro", "6<3:faq", "2<3:about"}));
    EXPECT_EQ(Rows().mid(0, 6), (QStringList{"Start page", "  docs", "    guide", "      intro.htm", "    faq.htm", "    about.htm"}));
}

}

namespace {

TEST_F(PagesListTest, APageDroppedIntoAClosedFolderStaysSelectedAndShownAndTheFolderOpens)
{
    const PageListRow about{PageListRow::Page, 2};
    const PageListRow docs{PageListRow::Page, 3};
    // Opens the start page only, so docs is still closed when the page is dropped on it.
    List.Show(PageListRow::Page, 2);
    ASSERT_EQ(ShownPage, Project->GetPage(2));
    const auto place = List.DropPlace(docs, claPagesList::DropSpot::On, about);
    ASSERT_TRUE(place);
    ASSERT_TRUE(List.MoveRow(about, place->first, place->second));
    // Moving rebuilds the place of the row, and a row inside a closed folder could not stay
    // selected, so docs has to open.
    EXPECT_EQ(List.SelectedRow(), about);
    EXPECT_EQ(ShownPage, Project->GetPage(2));
    // Guide stays closed, as the way to the moved page does not lead through it, so intro.htm is
    // not among the rows.
    EXPECT_EQ(Rows(), (QStringList{"Start page", "  docs", "    guide", "    faq.htm", "    about.htm", "Page templates",
                                   "Area templates"}));
}

} // namespace
