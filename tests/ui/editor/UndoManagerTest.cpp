/*
 * Plays short edit, undo and redo histories on a test project and compares the outcome with
 * worked-out values. The fixture gives two pages known titles and then records the whole project,
 * so a later page step has a project copy to fall back on. Scripted cases run letter by letter on
 * top of that start; a second scripted suite adds run numbers, which let neighbouring steps merge.
 * The single tests cover captions, trimming, snapshot kinds, restoring a project, media, and the
 * independence of snapshots from live pages.
 */
#include "ProjectFixture.h"

#include "editor/claPageOperations.h"
#include "editor/claUndoItemPage.h"
#include "editor/claUndoItemProject.h"
#include "media/claMedia.h"
#include "support/CaseNames.h"
#include "support/MediaEntries.h"

#include <utility>


namespace {

const QString TitleKey = QStringLiteral("Title");

// Page 2 plays page A, page 6 page B. A step edits one of them (its Title becomes "A1", "A2"
// ... in turn) and records a page snapshot, adds a page and records the whole project, adds a
// page while undo is off ('n') or edits the page added last ('C'), or undoes or redoes.
class UndoFixture : public ProjectFixture
{
    // Read in a member initialiser, so the count is saved before a constructor body, here or in a
    // derived fixture, changes it.
    const int32_t mFoundUndoCount = App::Preferences().UndoCount;

protected:
    UndoFixture()
    {
        // The titles must be in place before the snapshot is recorded: undoing the first edit of a
        // page takes its title from this copy, which is where A0 and B0 in the cases come from.
        Page(2)->Bag().SetValue(TitleKey, QStringLiteral("A0"));
        Page(6)->Bag().SetValue(TitleKey, QStringLiteral("B0"));
        Manager().SaveProjectForUndo(QString());
    }
    // The cases change the count; the tests that run later expect the one they found.
    ~UndoFixture() override { App::Preferences().UndoCount = mFoundUndoCount; }

    PagePtr Page(int32_t id) const { return Project->GetPage(id); }
    QString TitleOf(int32_t id) const { return Page(id)->Bag().StringValue(TitleKey); }

    // Changes the live page first and records it afterwards, so the snapshot holds the state after
    // the edit. Undoing the edit therefore needs an earlier copy of the same page, from a page
    // snapshot or from a project snapshot.
    void Edit(int32_t id, const QString& letter)
    {
        // A letter not seen yet starts at 0 in the hash, so its first edit writes 1. Undo doesn't
        // turn the counter back: in ABuA the last edit writes A2.
        Page(id)->Bag().SetValue(TitleKey, letter + QString::number(++mEdits[letter]));
        Manager().SavePageForUndo(Page(id).get(), nullptr);
    }

    void Play(const QString& script)
    {
        for (const QChar step : script) {
            if (step == QLatin1Char('A'))
                Edit(2, QStringLiteral("A"));
            else if (step == QLatin1Char('B'))
                Edit(6, QStringLiteral("B"));
            else if (step == QLatin1Char('N'))
                claPageOperations::Add(List);
            else if (step == QLatin1Char('n'))
                AddWithUndoOff();
            else if (step == QLatin1Char('C'))
                Edit(mAdded, QStringLiteral("C"));
            else if (step == QLatin1Char('u'))
                Manager().Undo();
            else if (step == QLatin1Char('r'))
                Manager().Redo();
        }
    }

private:
    // A count of 0 keeps the added page out of the history. The old count goes back before the
    // next step, or that step would not be recorded either. C edits the page whose id is stored
    // here, so a script needs n before C.
    void AddWithUndoOff()
    {
        const int32_t count = std::exchange(App::Preferences().UndoCount, 0);
        claPageOperations::Add(List);
        App::Preferences().UndoCount = count;
        mAdded = List.SelectedRow()->Id;
    }

    QHash<QString, int> mEdits;
    int32_t mAdded = 0;
};

// Position counts from 1 and names the snapshot the project stands at. It equals Count when
// nothing is undone, and both are 0 when nothing is recorded. Pages is the number of pages in the
// project, 6 before a script runs.
struct HistoryCase
{
    int32_t UndoCount;
    const char* Script;
    int Count;
    int Position;
    const char* TitleA;
    const char* TitleB;
    int Pages;
};

class UndoHistoryTest : public UndoFixture, public testing::WithParamInterface<HistoryCase>
{
protected:
    UndoHistoryTest()
    {
        // The first snapshot is recorded under the count of the case.
        Manager().Item.Clear();
        Manager().Position = 0;
        App::Preferences().UndoCount = GetParam().UndoCount;
        Manager().SaveProjectForUndo(QString());
    }
};

TEST_P(UndoHistoryTest, PositionSnapshotsAndProjectFollowTheSteps)
{
    const HistoryCase& history = GetParam();
    Play(QString::fromLatin1(history.Script));
    EXPECT_EQ(Manager().Item.Count(), history.Count);
    EXPECT_EQ(Manager().Position, history.Position);
    EXPECT_EQ(TitleOf(2), history.TitleA);
    EXPECT_EQ(TitleOf(6), history.TitleB);
    EXPECT_EQ(Project->Page.Count(), history.Pages);
}

// The history keeps at most UndoCount + 1 snapshots, since two steps back need three states. With
// a count of 2, AAA records the project, A1, A2 and A3, and the project copy is dropped, leaving
// 3. Two undos then reach A1 at position 1, and a third does nothing. In ABuA the undo leaves
// position 2 of 3; the new edit takes the place of the undone B1, so the count stays at 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoHistoryTest,
    testing::Values(HistoryCase{50, "", 1, 1, "A0", "B0", 6},
                    HistoryCase{50, "u", 1, 1, "A0", "B0", 6},
                    HistoryCase{50, "r", 1, 1, "A0", "B0", 6},
                    HistoryCase{50, "AB", 3, 3, "A1", "B1", 6},
                    // B's edit is undone, not A's: B comes back from the project it was copied with.
                    HistoryCase{50, "ABu", 3, 2, "A1", "B0", 6},
                    HistoryCase{50, "ABuu", 3, 1, "A0", "B0", 6},
                    HistoryCase{50, "ABuuu", 3, 1, "A0", "B0", 6},
                    HistoryCase{50, "ABuur", 3, 2, "A1", "B0", 6},
                    HistoryCase{50, "ABuurr", 3, 3, "A1", "B1", 6},
                    HistoryCase{50, "ABAu", 4, 3, "A1", "B1", 6},
                    HistoryCase{50, "ABuA", 3, 3, "A2", "B0", 6},
                    HistoryCase{50, "AAu", 3, 2, "A1", "B0", 6},
                    HistoryCase{50, "ANA", 4, 4, "A2", "B0", 7},
                    HistoryCase{50, "ANAu", 4, 3, "A1", "B0", 7},
                    HistoryCase{50, "ANAuu", 4, 2, "A1", "B0", 6},
                    HistoryCase{50, "ANAuur", 4, 3, "A1", "B0", 7},
                    HistoryCase{50, "ANAuurr", 4, 4, "A2", "B0", 7},
                    HistoryCase{50, "Nu", 2, 1, "A0", "B0", 6},
                    // The edited page came after the only project copy, which cannot put it back.
                    HistoryCase{50, "nCu", 2, 2, "A0", "B0", 7},
                    HistoryCase{2, "AAA", 3, 3, "A3", "B0", 6},
                    HistoryCase{2, "AAAuu", 3, 1, "A1", "B0", 6},
                    HistoryCase{2, "AAAuuu", 3, 1, "A1", "B0", 6},
                    // Trimmed below the only project copy: B has nothing to come back from.
                    HistoryCase{2, "ABAuu", 3, 2, "A1", "B1", 6},
                    HistoryCase{0, "ABN", 0, 0, "A1", "B1", 7},
                    HistoryCase{0, "ABu", 0, 0, "A1", "B1", 6}),
    CaseNames<HistoryCase>([](const HistoryCase& c) {
        return QStringLiteral("count %1 %2").arg(c.UndoCount).arg(QString::fromLatin1(c.Script).isEmpty() ? "none" : c.Script);
    }));

// The fixture's snapshot is the state to return to, not a step to undo, so CanUndo is false while
// it is the only item. The captions add the title of the step they would undo or redo, and are the
// bare word when there is none.
TEST_F(UndoFixture, UndoIsUnavailableAtTheBottom)
{
    EXPECT_FALSE(Manager().CanUndo());
    EXPECT_FALSE(Manager().CanRedo());
    EXPECT_EQ(Manager().UndoCaption(), "&Undo");
    EXPECT_EQ(Manager().RedoCaption(), "&Redo");
    Edit(2, QStringLiteral("A"));
    EXPECT_TRUE(Manager().CanUndo());
    EXPECT_EQ(Manager().UndoCaption(), "&Undo Change");
    Manager().Undo();
    EXPECT_FALSE(Manager().CanUndo());
    EXPECT_EQ(Manager().RedoCaption(), "&Redo Change");
}

TEST_F(UndoFixture, UndoIsUnavailableWhenTheOldestSnapshotsAreTrimmedAway)
{
    App::Preferences().UndoCount = 1;
    Edit(2, QStringLiteral("A"));
    EXPECT_TRUE(Manager().CanUndo());
    Edit(6, QStringLiteral("B"));
    // Left: A's snapshot and B's; B's edit has nothing to come back from.
    EXPECT_EQ(Manager().Item.Count(), 2);
    EXPECT_FALSE(Manager().CanUndo());
    Manager().Undo();
    EXPECT_EQ(Manager().Position, 2);
    EXPECT_EQ(TitleOf(6), "B1");
}

TEST_F(UndoFixture, LoweringTheCountTrimsAtTheNextStep)
{
    for (int i = 0; i < 10; ++i)
        Edit(2, QStringLiteral("A"));
    // One project and ten page snapshots are recorded by now. The next edit makes 12, and trimming
    // leaves 5 + 1 = 6; Position counts within the trimmed list, so it falls to 6 too.
    App::Preferences().UndoCount = 5;
    Edit(2, QStringLiteral("A"));
    EXPECT_EQ(Manager().Item.Count(), 6);
    EXPECT_EQ(Manager().Position, 6);
}

TEST_F(UndoFixture, PageSnapshotsKnowTheirKind)
{
    const struct {
        const claPage* Page;
        const claPageArea* Area;
        PageListRow Row;
    } shown[] = {{Project->GetPage(1).get(), nullptr, {PageListRow::Page, 1}},
                 {Project->GetPage(5).get(), nullptr, {PageListRow::Page, 5}},
                 {Project->GetTemplatePage(20).get(), nullptr, {PageListRow::TemplatePage, 20}},
                 {nullptr, Project->GetTemplateArea(30).get(), {PageListRow::TemplateArea, 30}}};
    for (const auto& object : shown) {
        Manager().SavePageForUndo(object.Page, object.Area);
        const auto& item = dynamic_cast<const claUndoItemPage&>(*Manager().Item(Manager().Position));
        EXPECT_EQ(item.Selected, object.Row);
        EXPECT_EQ(item.Title, "Change");
        EXPECT_EQ(item.Page != nullptr, object.Row.Kind == PageListRow::Page);
        EXPECT_EQ(item.TemplatePage != nullptr, object.Row.Kind == PageListRow::TemplatePage);
        EXPECT_EQ(item.TemplateArea != nullptr, object.Row.Kind == PageListRow::TemplateArea);
    }
    const int count = Manager().Item.Count();
    Manager().SavePageForUndo(nullptr, nullptr);
    EXPECT_EQ(Manager().Item.Count(), count);
}

TEST_F(UndoFixture, UndoOfATemplateAreaPutsItsCopyBack)
{
    // Holding this pointer keeps the replaced area alive, so the inequality below can't be upset
    // by a new area that reuses the old address.
    const PageAreaPtr header = Project->GetTemplateArea(30);
    header->Bag().SetValue(QStringLiteral("Width"), 321);
    Manager().SavePageForUndo(nullptr, header.get());
    Manager().Undo();
    EXPECT_EQ(Project->GetTemplateArea(30)->Bag().IntegerValue(QStringLiteral("Width")), 0);
    EXPECT_NE(Project->GetTemplateArea(30), header);
    EXPECT_EQ(Project->GetTemplateArea(30)->Base, Project.get());
}

TEST_F(UndoFixture, AProjectRestoreRebindsWindowListAndManager)
{
    List.Show(PageListRow::Page, 4);
    // This snapshot stores row 4 as the selection. The list then moves to row 2 and a page is
    // added, so the undo below returns to this snapshot and has to bring row 4 back as well.
    Manager().SaveProjectForUndo(QStringLiteral("Pages"));
    List.Show(PageListRow::Page, 2);
    claPageOperations::Add(List);
    claUndoManager* manager = &Manager();
    const QString file = Project->FilePath = QStringLiteral("/tmp/site.pvp");
    PagePtr shown;
    QObject::connect(&List, &claPagesList::ShowItem, [&shown](const PagePtr& page, const PageAreaPtr&) { shown = page; });
    manager->Undo();
    EXPECT_EQ(&Manager(), manager);
    EXPECT_EQ(manager->Base, Project.get());
    EXPECT_EQ(List.Project(), Project);
    EXPECT_EQ(Project->FilePath, file);
    for (const auto& item : manager->Item)
        EXPECT_EQ(item->Base, Project.get());
    // The row selected when the snapshot was taken is shown again, on the restored project.
    EXPECT_EQ(List.SelectedRow(), (PageListRow{PageListRow::Page, 4}));
    EXPECT_EQ(shown, Project->GetPage(4));
    manager->Redo();
    EXPECT_EQ(Project->Page.Count(), 7);
    EXPECT_EQ(List.Project(), Project);
}

TEST_F(UndoFixture, SnapshotsKeepTheirMediaWhenTheProjectDropsThem)
{
    AddMediaEntries(*Project->Media, {{7, QByteArray("picture bytes")}});
    Page(2)->Bag().SetValue(QStringLiteral("HasBackgroundImage"), true);
    Page(2)->Bag().SetValue(QStringLiteral("BackgroundImage"), 7);
    // Adding a page records the whole project while page 2 still uses picture 7 and the media
    // still hold it. The undo below takes page 2 from this snapshot.
    claPageOperations::Add(List);
    Page(2)->Bag().SetValue(QStringLiteral("BackgroundImage"), 0);
    Project->Media = std::make_shared<claMedia>(Project.get());
    Manager().SavePageForUndo(Page(2).get(), nullptr);
    Manager().Undo();
    const int32_t id = Page(2)->Bag().IntegerValue(QStringLiteral("BackgroundImage"));
    EXPECT_EQ(Project->Media->GetMedia(id), QByteArray("picture bytes"));
}

TEST_F(UndoFixture, UndoAndRedoLeaveTheSnapshotUnchanged)
{
    Edit(2, QStringLiteral("A"));
    const auto& item = dynamic_cast<const claUndoItemPage&>(*Manager().Item(2));
    const PagePtr copy = item.Page;
    Manager().Undo();
    Manager().Redo();
    // Changes the live page after the redo. If the project held the snapshot's own page, this
    // title would reach the snapshot and the last redo would give it back instead of A1.
    Page(2)->Bag().SetValue(TitleKey, QStringLiteral("changed after"));
    Manager().Undo();
    Manager().Redo();
    EXPECT_EQ(item.Page, copy);
    EXPECT_EQ(TitleOf(2), "A1");
    EXPECT_NE(Page(2), copy);
}

}

// Steps of a run: '1' and '2' edit page A in runs 1 and 2, '3' edits page B in run 1, 'A'
// edits A outside any run, 'u' undoes.
struct RunCase
{
    const char* Script;
    int Count;
    const char* TitleAfterUndo;
};

class UndoRunTest : public UndoFixture, public testing::WithParamInterface<RunCase>
{
protected:
    void PlayRuns(const QString& script)
    {
        for (const QChar step : script) {
            const QString letter = step == QLatin1Char('3') ? QStringLiteral("B") : QStringLiteral("A");
            const int32_t id = letter == QLatin1String("B") ? 6 : 2;
            if (step == QLatin1Char('u')) {
                Manager().Undo();
                continue;
            }
            Page(id)->Bag().SetValue(TitleKey, letter + QString::number(++mRunEdits[letter]));
            // Run 0 means outside any run. Steps 1 and 3 share run 1 but record different pages,
            // so 131 shows that an equal run number alone doesn't merge steps.
            const quint64 run = step == QLatin1Char('A') ? 0 : step == QLatin1Char('2') ? 2 : 1;
            Manager().SavePageForUndo(Page(id).get(), nullptr, run);
        }
    }

private:
    QHash<QString, int> mRunEdits;
};

// Position equals Count because each script ends with a recorded step. In 112 the second step of
// run 1 replaces the first, so the history holds the project, A2 and A3, and one undo gives A2,
// not A1.
TEST_P(UndoRunTest, AStepOfTheOpenRunTakesThePlaceOfTheLast)
{
    PlayRuns(QString::fromLatin1(GetParam().Script));
    EXPECT_EQ(Manager().Item.Count(), GetParam().Count);
    EXPECT_EQ(Manager().Position, GetParam().Count);
    Manager().Undo();
    EXPECT_EQ(TitleOf(2), GetParam().TitleAfterUndo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoRunTest,
    testing::Values(RunCase{"111", 2, "A0"}, RunCase{"112", 3, "A2"},
                    // Another step in between ends the run.
                    RunCase{"11A1", 4, "A3"},
                    // So does an undo: the run starts again after it.
                    RunCase{"11u1", 2, "A0"},
                    // The same run on another page is a step of its own.
                    RunCase{"131", 4, "A1"}),
    CaseNames<RunCase>([](const RunCase& c) { return QString::fromLatin1(c.Script); }));
