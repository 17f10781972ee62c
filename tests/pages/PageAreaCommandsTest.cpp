/*
 * Drives a page area through its menu commands, item edit mode, context menu and tool drops, and
 * compares the resulting item order, selection and item values. The recording editor counts
 * refreshes, selection updates, undo steps and save changes, which shows whether a command was
 * recorded as one step, or not at all. While an item is being edited, the area hands commands and
 * drags to that item. A drop needs its events in order, since the position comes from the drag and
 * the item from a slot shared by the whole program. Table-driven cases cover the variants of one
 * rule.
 */
#include "AreaCommandsFixture.h"

#include "pages/PrivateDragTypes.h"
#include "pages/claTool.h"
#include "services/Multilingual.h"
#include "support/CaseNames.h"

#include <QMimeData>

namespace {

// Stacking: the order of an area's items after one command on a selection.
enum class Command { BringToFront, SendToBack, BringForward, SendBackward };

// One stacking command with the labels of the items before and after it, written back to front, so
// the last letter is the frontmost item.
struct StackingCase
{
    const char* Name;
    Command Run;
    const char* Items;
    const char* Selected;
    const char* Expected;
};

class StackingTest : public AreaCommandsTest, public testing::WithParamInterface<StackingCase>
{
protected:
    // Runs one of the four commands and checks that it answers false. The outcome shows only in
    // the area's lists and the editor's counters, which the test compares afterwards.
    void Run(Command command)
    {
        switch (command) {
        case Command::BringToFront: EXPECT_FALSE(area.CallMenuFormatBringToFront()); break;
        case Command::SendToBack: EXPECT_FALSE(area.CallMenuFormatSendToBack()); break;
        case Command::BringForward: EXPECT_FALSE(area.CallMenuFormatBringForward()); break;
        case Command::SendBackward: EXPECT_FALSE(area.CallMenuFormatSendBackward()); break;
        }
    }
};

TEST_P(StackingTest, TheSelectionMovesAsOneRunAndIsRecorded)
{
    AddItems(QLatin1String(GetParam().Items));
    Select(QLatin1String(GetParam().Selected));
    // The selection keeps its own order, which need not be the stacking order. With "CAB" selected
    // the items end as "ABC", while the selection must still read "CAB".
    const QString selectedBefore = Labels(area.Selected);
    Run(GetParam().Run);
    EXPECT_EQ(Labels(area.Item), QLatin1String(GetParam().Expected));
    EXPECT_EQ(Labels(area.Selected), selectedBefore);
    // A change of order redraws the canvas once but sends no selection update, because the same
    // items stay selected.
    EXPECT_EQ(editor.Refreshes, 1);
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
    EXPECT_EQ(editor.SelectionUpdates, 0);
}

// The selected items close up into one run, in stacking order. Forward puts the run just past the
// next item in front of its frontmost member: with C and E in ABCDEFG that item is F, giving
// ABDFCEG. Backward puts it just behind the item that lies behind its backmost member, here B,
// giving ACEBDFG. With no such item the run stays at that end but still gathers, so A and C in
// ABCD sent backward give ACBD.
INSTANTIATE_TEST_SUITE_P(
    Commands, StackingTest,
    testing::Values(StackingCase{"to front", Command::BringToFront, "ABCDEFG", "CE", "ABDFGCE"},
                    StackingCase{"to back", Command::SendToBack, "ABCDEFG", "CE", "CEABDFG"},
                    StackingCase{"forward", Command::BringForward, "ABCDEFG", "CE", "ABDFCEG"},
                    StackingCase{"backward", Command::SendBackward, "ABCDEFG", "CE", "ACEBDFG"},
                    StackingCase{"order of selecting does not count", Command::BringToFront, "ABCDEFG", "EC", "ABDFGCE"},
                    StackingCase{"backward from the back gathers the run", Command::SendBackward, "ABCD", "AC", "ACBD"},
                    StackingCase{"forward from the front gathers the run", Command::BringForward, "ABCD", "BD", "ACBD"},
                    StackingCase{"forward with all selected", Command::BringForward, "ABC", "ABC", "ABC"},
                    StackingCase{"backward with all selected", Command::SendBackward, "ABC", "CAB", "ABC"},
                    StackingCase{"to front of the only item", Command::BringToFront, "A", "A", "A"},
                    StackingCase{"front item forward stays", Command::BringForward, "ABC", "C", "ABC"},
                    StackingCase{"back item backward stays", Command::SendBackward, "ABC", "A", "ABC"}),
    CaseNames<StackingCase>([](const StackingCase& c) { return QString::fromLatin1(c.Name); }));

// Menu enabling: what the area's update pass enables for a selection and the clipboard.
struct EnablingCase
{
    const char* Name;
    const char* Items;
    const char* Selected;
    // Labels of the items to lock. These may be a part of the selection, which is how the mixed
    // case arises.
    const char* Locked;
    bool ClipboardHolds;
    QStringList Expected;
};

class EnablingTest : public AreaCommandsTest, public testing::WithParamInterface<EnablingCase>
{
};

TEST_P(EnablingTest, TheUpdatePassEnablesWhatTheSelectionAllows)
{
    AddItems(QLatin1String(GetParam().Items));
    Select(QLatin1String(GetParam().Selected));
    Lock(QLatin1String(GetParam().Locked));
    // One item of no project is enough for the clipboard to count as filled, without running Copy
    // first.
    if (GetParam().ClipboardHolds)
        claClipboard::Instance().PageItem.Append(
            claPageItem::New<CommandItem>(nullptr, std::make_shared<claDynamicVariables>()));
    // The lists are compared in order, so the sequence in which the area enables the names is part
    // of the expectation.
    EXPECT_EQ(EnabledItems(), GetParam().Expected);
}

// Enabled only while no selected item is locked, since these commands would remove or restack a
// locked item.
const QStringList Unlocked{"EditCut", "EditClear", "FormatBringForward", "FormatBringToFront", "FormatSendBackward",
                           "FormatSendToBack"};
// Enabled for any selection, locked or not, because copying, duplicating and deselecting leave the
// selected items themselves unchanged.
const QStringList AnySelected{"EditCopy", "EditDuplicate", "EditDeselectAll"};

// Select All is offered as long as some item is not selected, and Paste depends on the clipboard
// alone. Lock appears when at least one selected item is unlocked and Unlock when at least one is
// locked, so the mixed selection of A and the locked B gets both.
INSTANTIATE_TEST_SUITE_P(
    Selections, EnablingTest,
    testing::Values(
        EnablingCase{"no items, empty clipboard", "", "", "", false, {}},
        EnablingCase{"no items, clipboard holds a copy", "", "", "", true, {"EditPaste"}},
        EnablingCase{"nothing selected", "ABC", "", "", false, {"EditSelectAll"}},
        EnablingCase{"one unlocked selected", "ABC", "B", "", false,
                     QStringList{"EditSelectAll"} + Unlocked + AnySelected + QStringList{"FormatLock"}},
        EnablingCase{"mixed selection with a locked item", "ABC", "AB", "B", true,
                     QStringList{"EditSelectAll", "EditPaste"} + AnySelected + QStringList{"FormatLock", "FormatUnlock"}},
        EnablingCase{"every item selected and locked", "AB", "AB", "AB", false, AnySelected + QStringList{"FormatUnlock"}},
        EnablingCase{"every item selected", "AB", "BA", "", false, Unlocked + AnySelected + QStringList{"FormatLock"}}),
    CaseNames<EnablingCase>([](const EnablingCase& c) { return QString::fromLatin1(c.Name); }));

// A command the update pass leaves off does nothing, whichever road it comes by.
TEST_F(AreaCommandsTest, CommandsTheUpdatePassLeavesOffDoNothing)
{
    AddItems(QStringLiteral("ABC"));
    Select(QStringLiteral("AB"));
    // One locked item in the selection is enough to switch off removal and restacking for the
    // unlocked A as well.
    Lock(QStringLiteral("B"));
    // The commands are called directly, past the menu, so the area itself has to refuse them.
    // Paste comes last and is off because the clipboard is empty; had Cut wrongly filled it, Paste
    // would add items and the checks below would fail.
    for (bool (claEditorPart::*command)() :
         {&claEditorPart::CallMenuEditClear, &claEditorPart::CallMenuEditCut, &claEditorPart::CallMenuFormatBringForward,
          &claEditorPart::CallMenuFormatBringToFront, &claEditorPart::CallMenuFormatSendBackward,
          &claEditorPart::CallMenuFormatSendToBack, &claEditorPart::CallMenuEditPaste})
        EXPECT_FALSE((area.*command)());
    EXPECT_EQ(Labels(area.Item), "ABC");
    EXPECT_EQ(Labels(area.Selected), "AB");
    EXPECT_TRUE(claClipboard::Instance().PageItem.IsEmpty());
    EXPECT_EQ(editor.UndoSteps, 0);
    EXPECT_EQ(editor.SaveChanges, 0);
    EXPECT_EQ(editor.Refreshes + editor.SelectionUpdates, 0);
}

TEST_F(AreaCommandsTest, LockAndUnlockWriteEverySelectedItemAndAreRecorded)
{
    AddItems(QStringLiteral("ABC"));
    Select(QStringLiteral("AC"));
    // C is locked beforehand, so Lock meets a mixed selection: it must lock A, leave C locked and
    // not toggle it.
    Lock(QStringLiteral("C"));
    EXPECT_FALSE(area.CallMenuFormatLock());
    EXPECT_TRUE(IsLocked(area.Item(1)));
    EXPECT_FALSE(IsLocked(area.Item(2)));
    EXPECT_TRUE(IsLocked(area.Item(3)));
    EXPECT_FALSE(area.CallMenuFormatUnlock());
    EXPECT_FALSE(IsLocked(area.Item(1)) || IsLocked(area.Item(3)));
    EXPECT_EQ(Labels(area.Item), "ABC");
    EXPECT_EQ(Labels(area.Selected), "AC");
    // Each of the two commands accounts for one selection update, one undo step and one save
    // change, however many items it writes.
    EXPECT_EQ(editor.SelectionUpdates, 2);
    EXPECT_EQ(editor.UndoSteps, 2);
    EXPECT_EQ(editor.SaveChanges, 2);
}

TEST_F(AreaCommandsTest, DeleteRemovesTheSelectedItemsAndRecordsOneStep)
{
    AddItems(QStringLiteral("ABCD"));
    // Selected from front to back, so the removal cannot rely on the selection following the
    // stacking order.
    Select(QStringLiteral("DB"));
    EXPECT_FALSE(area.CallMenuEditClear());
    EXPECT_EQ(Labels(area.Item), "AC");
    EXPECT_TRUE(area.Selected.IsEmpty());
    EXPECT_EQ(editor.SelectionUpdates, 1);
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
}

// Every way of removing a selection, each with the backmost item among the selected.
struct RemovalCase
{
    const char* Name;
    // Takes the area as an argument because the cases are built before any fixture, and so any
    // area, exists.
    std::function<void(claPageArea&)> Remove;
};

class RemovalTest : public AreaCommandsTest, public testing::WithParamInterface<RemovalCase>
{
};

TEST_P(RemovalTest, TheBackmostItemGoesWithTheRestOfTheSelection)
{
    AddItems(QStringLiteral("ABCD"));
    // A is item 1 of the list, the lowest index there is, and it is selected after C. A removal
    // that skips the first position or stops after one hit would leave it behind.
    Select(QStringLiteral("CA"));
    GetParam().Remove(area);
    EXPECT_EQ(Labels(area.Item), "BD");
    EXPECT_TRUE(area.Selected.IsEmpty());
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
}

// The menu commands and the Backspace key must end in the same state, with a single undo step
// each. The key travels as the text that KeyText makes of its code, the form CallKeyDown takes.
INSTANTIATE_TEST_SUITE_P(
    Commands, RemovalTest,
    testing::Values(RemovalCase{"clear", [](claPageArea& area) { area.CallMenuEditClear(); }},
                    RemovalCase{"cut", [](claPageArea& area) { area.CallMenuEditCut(); }},
                    RemovalCase{"backspace key",
                                [](claPageArea& area) { area.CallKeyDown(claEditorPart::KeyText(claEditorPart::CodeBackspace)); }}),
    CaseNames<RemovalCase>([](const RemovalCase& c) { return QString::fromLatin1(c.Name); }));

TEST_F(AreaCommandsTest, SelectAllTakesLockedItemsBackToFrontAndRecordsNothing)
{
    AddItems(QStringLiteral("ABC"));
    Lock(QStringLiteral("B"));
    // C is already selected, so the expected "ABC" also shows that Select All rebuilds the
    // selection and does not append C a second time.
    Select(QStringLiteral("C"));
    EXPECT_FALSE(area.CallMenuEditSelectAll());
    EXPECT_EQ(Labels(area.Selected), "ABC");
    EXPECT_FALSE(area.CallMenuEditDeselectAll());
    EXPECT_TRUE(area.Selected.IsEmpty());
    EXPECT_EQ(editor.SelectionUpdates, 2);
    // Selecting changes nothing in the project, so neither command adds an undo step or marks it
    // for saving.
    EXPECT_EQ(editor.UndoSteps + editor.SaveChanges, 0);
}

// Duplicate and Paste: where the new items go and what ends selected.
TEST_F(AreaCommandsTest, DuplicateLaysUnlockedCopiesOverTheItemsInTheOrderOfSelecting)
{
    AddItems(QStringLiteral("ABC"));
    Select(QStringLiteral("CA"));
    Lock(QStringLiteral("C"));
    EXPECT_FALSE(area.CallMenuEditDuplicate());
    // The copies go in front of all items in the order of selecting, C before A, and not in
    // stacking order.
    ASSERT_EQ(Labels(area.Item), "ABCCA");
    for (int i : {4, 5}) {
        const PageItemPtr& copy = area.Item(i);
        // The lookup returns the first item of that label from the back. Originals lie behind
        // their copies, so it finds the original and not the copy itself.
        const claPageItem& original = ItemLabelled(Of(copy).Label().at(0));
        EXPECT_NE(copy.get(), &original);
        EXPECT_EQ(copy->Bag().IntegerValue(claPageItem::LeftKey), original.Bag().IntegerValue(claPageItem::LeftKey));
        EXPECT_EQ(copy->Bag().IntegerValue(claPageItem::TopKey), original.Bag().IntegerValue(claPageItem::TopKey));
        EXPECT_FALSE(IsLocked(copy));
        EXPECT_EQ(copy->Base, &project);
    }
    EXPECT_TRUE(IsLocked(area.Item(3))) << "the item duplicated keeps its lock";
    ASSERT_EQ(area.Selected.Count(), 2);
    EXPECT_EQ(area.Selected(1), area.Item(4));
    EXPECT_EQ(area.Selected(2), area.Item(5));
    // Duplicate works within the area and must not overwrite what the user has on the clipboard.
    EXPECT_TRUE(claClipboard::Instance().PageItem.IsEmpty());
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
}

TEST_F(AreaCommandsTest, PastingTwiceLaysTwoSetsAtTheCopiedPlacesAndSelectsTheSecond)
{
    AddItems(QStringLiteral("ABC"));
    Select(QStringLiteral("CB"));
    EXPECT_FALSE(area.CallMenuEditCopy());
    EXPECT_EQ(editor.UndoSteps + editor.SaveChanges + editor.SelectionUpdates, 0) << "Copy records nothing";
    area.CallMenuEditPaste();
    area.CallMenuEditPaste();
    // Each paste appends C and B in the order they were selected: items 4 and 5 come from the
    // first paste, 6 and 7 from the second.
    ASSERT_EQ(Labels(area.Item), "ABCCBCB");
    for (int i = 4; i <= 7; ++i) {
        const claPageItem& original = ItemLabelled(Of(area.Item(i)).Label().at(0));
        // Both sets keep the copied Left and Top without an offset, so the second lies exactly
        // over the first. C, the third item, stays at 30 and 60.
        EXPECT_EQ(area.Item(i)->Bag().IntegerValue(claPageItem::LeftKey), original.Bag().IntegerValue(claPageItem::LeftKey));
        EXPECT_EQ(area.Item(i)->Bag().IntegerValue(claPageItem::TopKey), original.Bag().IntegerValue(claPageItem::TopKey));
    }
    EXPECT_NE(area.Item(4), area.Item(6)) << "each paste makes new items";
    ASSERT_EQ(area.Selected.Count(), 2);
    EXPECT_EQ(area.Selected(1), area.Item(6));
    EXPECT_EQ(area.Selected(2), area.Item(7));
    // Paste hands out duplicates and keeps the clipboard's own items, which is why it can be
    // repeated.
    EXPECT_EQ(claClipboard::Instance().PageItem.Count(), 2);
    EXPECT_EQ(editor.UndoSteps, 2);
    EXPECT_EQ(editor.SaveChanges, 2);
}

TEST_F(AreaCommandsTest, CutPutsUnlockedCopiesOnTheClipboardAndRecordsOneStep)
{
    AddItems(QStringLiteral("ABC"));
    Select(QStringLiteral("B"));
    EXPECT_FALSE(area.CallMenuEditCut());
    EXPECT_EQ(Labels(area.Item), "AC");
    EXPECT_TRUE(area.Selected.IsEmpty());
    ASSERT_EQ(claClipboard::Instance().PageItem.Count(), 1);
    EXPECT_EQ(Of(claClipboard::Instance().PageItem(1)).Label(), "B");
    // An item on the clipboard belongs to no project. It gets one when Paste duplicates it into an
    // area.
    EXPECT_EQ(claClipboard::Instance().PageItem(1)->Base, nullptr);
    // Cut both copies and removes, yet one undo must bring the items back, so only a single step
    // is recorded.
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
}

// Item edit mode.
TEST_F(AreaCommandsTest, StartAndStopEditWithNothingSelectedDoNothing)
{
    // With no selected item there is nobody to ask, so the mode stays off and the editor hears
    // nothing.
    area.StartEdit(-32000, -32000);
    EXPECT_FALSE(area.EditSelectedItem);
    area.StopEdit(-32000, -32000);
    EXPECT_FALSE(area.EditSelectedItem);
    EXPECT_EQ(editor.SelectionUpdates, 0);
}

TEST_F(AreaCommandsTest, StartAndStopEditFollowTheItemsAnswers)
{
    AddItems(QStringLiteral("A"));
    Select(QStringLiteral("A"));
    CommandItem& item = ItemLabelled('A');
    // The item decides both ways. Its answer to EditActivate says whether the mode starts, and a
    // true answer to EditDeactivate means that it refuses to leave, which keeps the mode on.
    item.Activates = false;
    area.StartEdit(5, 6);
    EXPECT_FALSE(area.EditSelectedItem);
    item.Activates = true;
    area.StartEdit(5, 6);
    EXPECT_TRUE(area.EditSelectedItem);
    item.RefusesToLeave = true;
    area.StopEdit(7, 8);
    EXPECT_TRUE(area.EditSelectedItem);
    item.RefusesToLeave = false;
    area.StopEdit(7, 8);
    EXPECT_FALSE(area.EditSelectedItem);
    EXPECT_EQ(Labels(area.Selected), "A") << "the item stays selected";
    EXPECT_EQ(item.Received, (QStringList{"EditActivate", "EditActivate", "EditDeactivate 7 8", "EditDeactivate 7 8"}));
    // Four calls but two updates, matching the two real changes of mode. A refused start or stop
    // changes nothing that needs showing.
    EXPECT_EQ(editor.SelectionUpdates, 2);
    EXPECT_EQ(editor.UndoSteps, 0);
}

struct DoubleClickCase
{
    const char* Name;
    const char* Selected;
    const char* Locked;
    bool Starts;
};

class DoubleClickTest : public AreaCommandsTest, public testing::WithParamInterface<DoubleClickCase>
{
};

TEST_P(DoubleClickTest, StartsItemEditModeOnlyOnOneUnlockedItem)
{
    AddItems(QStringLiteral("AB"));
    Select(QLatin1String(GetParam().Selected));
    Lock(QLatin1String(GetParam().Locked));
    // The area answers false whether or not the mode starts, so only EditSelectedItem tells the
    // cases apart.
    EXPECT_FALSE(area.CallDoubleClick(150, 80));
    EXPECT_EQ(area.EditSelectedItem, GetParam().Starts);
}

// Exactly one selected item is needed, and it must be unlocked. With two selected there is no
// single item to hand the editing to.
INSTANTIATE_TEST_SUITE_P(Selections, DoubleClickTest,
                         testing::Values(DoubleClickCase{"one unlocked", "A", "", true},
                                         DoubleClickCase{"one locked", "A", "A", false},
                                         DoubleClickCase{"two", "AB", "", false}, DoubleClickCase{"none", "", "", false}),
                         CaseNames<DoubleClickCase>([](const DoubleClickCase& c) { return QString::fromLatin1(c.Name); }));

TEST_F(AreaCommandsTest, InItemEditModeEveryCommandAndDragGoesToTheEditedItem)
{
    AddItems(QStringLiteral("AB"));
    Select(QStringLiteral("A"));
    area.StartEdit(-32000, -32000);
    CommandItem& item = ItemLabelled('A');
    // Drops the EditActivate noted by StartEdit, so the list below holds only what is forwarded
    // afterwards.
    item.Received.clear();
    // The answer is now the item's own. Outside the mode the area's Copy returns false, so true
    // shows that the call reached the item.
    EXPECT_TRUE(area.CallMenuEditCopy());
    EXPECT_FALSE(area.CallMenuFormatLock());
    // This item kind does not handle Select All, so nothing is noted for it and the answer is
    // false. The area must not step in, which is why the selection is still just "A" at the end.
    EXPECT_FALSE(area.CallMenuEditSelectAll());
    area.CallEnableMenuItems();
    EXPECT_TRUE(area.CallDoubleClick(1, 2));
    EXPECT_TRUE(area.CallDragEnter(nullptr, 0));
    EXPECT_TRUE(area.CallDragOver(3, 4, nullptr, 0));
    area.CallDropObject(nullptr, 0);
    area.CallDragExit(nullptr, 0);
    EXPECT_EQ(item.Received,
              (QStringList{"Copy", "Lock", "EnableMenuItems", "DoubleClick", "DragEnter", "DragOver", "Drop", "DragExit"}));
    // The area's own update pass and Copy must not run as well: no menu item is enabled by the
    // area and the clipboard stays empty.
    EXPECT_TRUE(editor.Enabled.isEmpty());
    EXPECT_TRUE(claClipboard::Instance().PageItem.IsEmpty());
    EXPECT_FALSE(IsLocked(area.Item(1)));
    EXPECT_EQ(Labels(area.Selected), "A");
    EXPECT_TRUE(area.EditSelectedItem);
}

struct DeactivateCase
{
    const char* Name;
    int32_t X;
    int32_t Y;
    bool ItemRefuses;
    // True when the area must stay active, in which case the edit mode and the selection survive
    // too.
    bool KeepsArea;
};

class EditDeactivateTest : public AreaCommandsTest, public testing::WithParamInterface<DeactivateCase>
{
};

TEST_P(EditDeactivateTest, TheAreaLetsGoUnlessARulerOrTheEditedItemHoldsIt)
{
    AddItems(QStringLiteral("A"));
    Select(QStringLiteral("A"));
    area.StartEdit(-32000, -32000);
    // Set only after the mode has started, so that the refusal concerns the deactivation alone.
    ItemLabelled('A').RefusesToLeave = GetParam().ItemRefuses;
    EXPECT_EQ(area.CallEditDeactivate(GetParam().X, GetParam().Y), GetParam().KeepsArea);
    EXPECT_EQ(area.EditSelectedItem, GetParam().KeepsArea);
    // Letting go also clears the selection, so the count falls from 1 to 0 together with the edit
    // mode.
    EXPECT_EQ(area.Selected.Count(), GetParam().KeepsArea ? 1 : 0);
}

// A click on either ruler keeps the area even though the item would agree: 16 is within the ruler
// on one axis while 300 is well past it on the other. Elsewhere the item's answer decides, also
// for the far negative position of the Esc case.
INSTANTIATE_TEST_SUITE_P(
    Positions, EditDeactivateTest,
    testing::Values(DeactivateCase{"top ruler", 300, 16, false, true}, DeactivateCase{"left ruler", 16, 300, false, true},
                    DeactivateCase{"outside, item agrees", 700, 500, false, false},
                    DeactivateCase{"outside, item refuses", 700, 500, true, true},
                    DeactivateCase{"Esc of the page, item agrees", -9999999, -9999999, false, false},
                    DeactivateCase{"canvas switching, item refuses", 0, 0, true, true}),
    CaseNames<DeactivateCase>([](const DeactivateCase& c) { return QString::fromLatin1(c.Name); }));

// The context menu: the item's entries, the edit entry, then the menu bar's Format items.
struct ContextMenuCase
{
    const char* Name;
    const char* Selected;
    const char* Locked;
    bool Editable;
    bool InEditMode;
    QStringList Expected;
};

class AreaContextMenuTest : public AreaCommandsTest, public testing::WithParamInterface<ContextMenuCase>
{
protected:
    void SetUp() override
    {
        AreaCommandsTest::SetUp();
        // Stands in for the main window's menu bar by making one action for each name asked for.
        // The actions are children of menuBar, which deletes any still left when the fixture is
        // destroyed.
        claContextMenu::SetMenuBarItems([this](const QStringList& names) {
            QList<QAction*> items;
            for (const QString& name : names)
                items << new QAction(name, &menuBar);
            return items;
        });
    }
    void TearDown() override
    {
        // The provider outlives the test and holds a pointer to this fixture, so it must be taken
        // out before the fixture goes away.
        claContextMenu::SetMenuBarItems(nullptr);
        AreaCommandsTest::TearDown();
    }

    // Writes the menu as a list of texts, with "-" for a separator, so that entries and their
    // grouping can be compared at once.
    static QStringList Texts(const claContextMenu& menu)
    {
        QStringList texts;
        for (const QAction* entry : menu.Entries())
            texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
        return texts;
    }

    QObject menuBar;
};

// These rows close the menu in each case, whatever is selected, so the cases list only what comes
// before them.
const QStringList FormatRows{"FormatBringForward", "FormatBringToFront", "FormatSendBackward", "FormatSendToBack", "-",
                             "FormatLock", "FormatUnlock", "-"};

TEST_P(AreaContextMenuTest, EntriesFollowTheSelection)
{
    AddItems(QStringLiteral("AB"));
    for (const PageItemPtr& item : area.Item)
        Of(item).Editable = GetParam().Editable;
    Select(QLatin1String(GetParam().Selected));
    if (GetParam().InEditMode)
        area.StartEdit(-32000, -32000);
    Lock(QLatin1String(GetParam().Locked));
    claContextMenu menu;
    area.CallConstructContexualMenu(menu, 40, 50);
    QStringList expected = GetParam().Expected + FormatRows;
    // The edit entry's text depends on the language, which SetUp loads after the case table has
    // been built. The cases therefore carry the mark "@edit", and the real text is filled in here.
    expected.replaceInStrings(QStringLiteral("@edit"), Multilingual::GetString(QStringLiteral("ContexualMenuEditContent")));
    EXPECT_EQ(Texts(menu), expected);
}

// A single selected item adds its own entries, even when it is locked. The edit entry and its
// separator follow only if that item is editable, unlocked and not already being edited. With none
// or two selected just the Format rows remain.
INSTANTIATE_TEST_SUITE_P(
    Selections, AreaContextMenuTest,
    testing::Values(ContextMenuCase{"nothing selected", "", "", true, false, {}},
                    ContextMenuCase{"two selected", "AB", "", true, false, {}},
                    ContextMenuCase{"one editable", "A", "", true, false, {"ItemEntry", "@edit", "-"}},
                    ContextMenuCase{"one not editable", "A", "", false, false, {"ItemEntry"}},
                    ContextMenuCase{"one locked editable", "A", "A", true, false, {"ItemEntry"}},
                    ContextMenuCase{"in item edit mode", "A", "", true, true, {"ItemEntry"}}),
    CaseNames<ContextMenuCase>([](const ContextMenuCase& c) { return QString::fromLatin1(c.Name); }));

// Drops from the tool palette.
class DropTest : public AreaCommandsTest
{
protected:
    void TearDown() override
    {
        // The dragged item is held in a slot shared by the whole program, so one left over would
        // reach the next test.
        claTool::DragItem().reset();
        AreaCommandsTest::TearDown();
    }

    // Builds the drag data a drop needs: the item's type, here the Type that CommandItem sets, and
    // the size of the dragged rectangle. The item itself does not travel in it but in
    // claTool::DragItem.
    static std::unique_ptr<QMimeData> ItemDrag(QSize size)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(PrivateDragTypes::PageItem, "Shape");
        PrivateDragTypes::SetDropSize(*data, size);
        return data;
    }

    // Puts an item into the shared drag slot and returns it for later checks. Without a project it
    // counts as new, which is what the area accepts.
    static PageItemPtr NewDraggedItem(claProject* project = nullptr)
    {
        PageItemPtr item = claPageItem::New<CommandItem>(project, std::make_shared<claDynamicVariables>());
        claTool::DragItem() = item;
        return item;
    }

    // A drag over the area to (x, y), released there.
    void DropAt(int32_t x, int32_t y, const QMimeData& data)
    {
        // The order matters: the drop call has no coordinates, so the area must use those of the
        // last drag-over. Both drag calls answer false for accepted and ignored drags alike, so a
        // refusal shows only in the missing item.
        EXPECT_FALSE(area.CallDragEnter(&data, 1));
        EXPECT_FALSE(area.CallDragOver(x, y, &data, 1));
        area.CallDropObject(&data, 1);
    }
};

struct DropCase
{
    const char* Name;
    double Zoom;
    // Top left corner of the dragged rectangle in canvas pixels, before the content offset and the
    // zoom are taken out.
    QPoint Corner;
    QSize Size;
    int32_t Left;
    int32_t Top;
};

class DropPositionTest : public DropTest, public testing::WithParamInterface<DropCase>
{
};

TEST_P(DropPositionTest, TheRectanglesCornerBecomesTheItemsPlaceInPagePixels)
{
    AddItems(QStringLiteral("AB"));
    Select(QStringLiteral("AB"));
    editor.Scal = GetParam().Zoom;
    const PageItemPtr item = NewDraggedItem();
    const QSize size = GetParam().Size;
    // The dragged rectangle is centred on the pointer.
    const QPoint pointer = GetParam().Corner + QPoint(size.width() / 2, size.height() / 2);
    DropAt(pointer.x(), pointer.y(), *ItemDrag(size));
    EXPECT_EQ(item->Bag().IntegerValue(claPageItem::LeftKey), GetParam().Left);
    EXPECT_EQ(item->Bag().IntegerValue(claPageItem::TopKey), GetParam().Top);
    // The size is stored as dragged and is not divided by the zoom, unlike the position.
    EXPECT_EQ(item->Bag().IntegerValue(claPageItem::WidthKey), size.width());
    EXPECT_EQ(item->Bag().IntegerValue(claPageItem::HeightKey), size.height());
    // The item had no project before; the drop makes it part of the area's.
    EXPECT_EQ(item->Base, &project);
    ASSERT_EQ(area.Item.Count(), 3);
    EXPECT_EQ(area.Item(3), item) << "in front of every item";
    // A and B were selected before the drop, so a count of one shows that the new item replaces
    // the selection.
    ASSERT_EQ(area.Selected.Count(), 1);
    EXPECT_EQ(area.Selected(1), item);
    EXPECT_FALSE(claTool::DragItem().has_value()) << "the drop takes the item";
    EXPECT_EQ(editor.SelectionUpdates, 1);
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
}

// The place is the corner less the content corner (100, 50), divided by the zoom. At zoom 2, (300,
// 130) gives 200 / 2 = 100 and 80 / 2 = 40, and (301, 131) gives 100.5 and 40.5, which lose their
// half. A negative result becomes 0 on its own axis only: (80, 90) at zoom 1 gives -20 and 40, so
// the item lands at 0, 40.
INSTANTIATE_TEST_SUITE_P(
    Zooms, DropPositionTest,
    testing::Values(DropCase{"zoom 1", 1.0, {200, 90}, {318, 170}, 100, 40},
                    DropCase{"zoom 1 odd size", 1.0, {200, 90}, {101, 33}, 100, 40},
                    // A corner outside the content is moved onto its edge: the item starts inside.
                    DropCase{"zoom 1 above and left of the content", 1.0, {80, 20}, {100, 100}, 0, 0},
                    DropCase{"zoom 1 left of the content only", 1.0, {80, 90}, {100, 100}, 0, 40},
                    DropCase{"zoom 1 above the content only", 1.0, {200, 20}, {318, 170}, 100, 0},
                    DropCase{"zoom 2", 2.0, {300, 130}, {318, 170}, 100, 40},
                    DropCase{"zoom 2 half pixel", 2.0, {301, 131}, {100, 100}, 100, 40},
                    DropCase{"zoom 2 above and left of the content", 2.0, {60, 10}, {100, 100}, 0, 0}),
    CaseNames<DropCase>([](const DropCase& c) { return QString::fromLatin1(c.Name); }));

TEST_F(DropTest, AnItemThatAlreadyBelongsToAProjectIsRefused)
{
    claProject other;
    const PageItemPtr item = NewDraggedItem(&other);
    DropAt(300, 200, *ItemDrag(QSize(100, 100)));
    EXPECT_TRUE(area.Item.IsEmpty());
    EXPECT_EQ(item->Base, &other);
    // A refused item stays in the drag slot and keeps its project, since the area takes it out
    // only when it accepts the drop.
    EXPECT_TRUE(claTool::DragItem().has_value());
    EXPECT_EQ(editor.SelectionUpdates + editor.UndoSteps + editor.SaveChanges, 0);
}

TEST_F(DropTest, DragsWithoutANewItemAreIgnored)
{
    // Each case spoils one of the things a drop needs: the type, the size, or a usable item in the
    // drag slot. The slot can hold a value of another type or a null item pointer, and both must
    // be passed over without an exception.
    const struct {
        const char* name;
        std::function<std::unique_ptr<QMimeData>()> data;
        std::function<void()> dragItem;
    } cases[] = {
        {"no item type", [] { auto d = ItemDrag(QSize(10, 10)); d->removeFormat(PrivateDragTypes::PageItem); return d; },
         [] { NewDraggedItem(); }},
        {"no drop size", [] { auto d = ItemDrag(QSize(10, 10)); d->removeFormat(PrivateDragTypes::DropSize); return d; },
         [] { NewDraggedItem(); }},
        {"nothing dragged", [] { return ItemDrag(QSize(10, 10)); }, [] { claTool::DragItem().reset(); }},
        {"something else dragged", [] { return ItemDrag(QSize(10, 10)); }, [] { claTool::DragItem() = QString("x"); }},
        {"an empty item", [] { return ItemDrag(QSize(10, 10)); }, [] { claTool::DragItem() = PageItemPtr(); }},
    };
    for (const auto& c : cases) {
        // Fills the slot anew for each case, because an ignored drop may leave the previous case's
        // content in it.
        c.dragItem();
        DropAt(300, 200, *c.data());
        EXPECT_TRUE(area.Item.IsEmpty()) << c.name;
    }
    // Checked once after the loop, as the counters add up over all the cases and a single recorded
    // change would show.
    EXPECT_EQ(editor.SelectionUpdates + editor.UndoSteps + editor.SaveChanges, 0);
}

}
