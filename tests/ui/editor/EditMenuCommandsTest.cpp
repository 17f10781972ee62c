/*
 * Runs the Edit and Format commands of a document window against one page area and checks the
 * items, the selection, the clipboard and the undo steps they leave. The fixture puts a single
 * shape in the area, turns on area edit mode, gives the canvas the focus and records a first undo
 * state. A test then selects through the model, issues a command by the main menu, a key, the
 * contextual menu or the opened menu, and reads the area back. Enabled states are refreshed by
 * MainMenu's Update or by building the contextual menu, so one of these comes before such a state
 * is read.
 */
#include "DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "editor/claPagesList.h"
#include "editor/claUndoManager.h"
#include "items/PictureTestSupport.h"
#include "items/picture/claItemPicture.h"
#include "items/shape/claItemShape.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claClipboard.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "pages/claTool.h"
#include "support/CaseNames.h"

#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

namespace {

// A new document whose start page is in area edit mode on one area holding one shape, the
// canvas holding the keyboard focus, so the Edit and Format menus reach the area.
class EditMenuCommandsTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // The clipboard outlives a test, so anything copied earlier would enable Paste, which the
        // paste test expects to find disabled.
        claClipboard::Instance().Clear();
        Window = &NewWindowWithArea();
        claPage& page = Page();
        auto shape = claPageItem::New<claItemShape>(&Window->Project(), std::make_shared<claDynamicVariables>());
        // Left and Top differ, so a copy that lost or swapped them would show in the tests that
        // compare 30 and 40.
        shape->Bag().SetValue(claPageItem::LeftKey, 30);
        shape->Bag().SetValue(claPageItem::TopKey, 40);
        page.Area(1)->Item.Append(shape);
        // The area is selected before StartEdit, which is given no position of its own.
        page.ChangeSelection(1);
        page.StartEdit();
        Window->canEditor->setFocus();
        ASSERT_TRUE(Window->canEditor->hasFocus());
        // The state the first command is undone to.
        claUndoManager::Of(Window->Project()).SavePageForUndo(&page, nullptr);
    }

    void TearDown() override
    {
        // The drag item is static and would otherwise carry over into the next test.
        claTool::DragItem().reset();
        claClipboard::Instance().Clear();
        DocumentWindowFixture::TearDown();
    }

    // The page and the area are looked up on each call and not kept, so a read after an undo sees
    // what the window holds by then.
    claPage& Page() { return *Window->canEditor->Page; }
    claPageArea& Area() { return *Page().Area(1); }

    // Adds the last item to the selection without clearing it first. Positions in the lists count
    // from 1, so Count() is the position of the last item; with the fixture's single shape that is
    // item 1.
    void SelectShape()
    {
        Area().Selected.Append(Area().Item(Area().Item.Count()));
    }

    // Returns what Trigger reports. The lock test relies on false for a disabled entry; where the
    // result is ignored, the area is checked instead.
    static bool Run(const char* item) { return MainMenu::Instance().Trigger(QLatin1String(item)); }

    // Borrowed: it points to the window NewWindowWithArea returns by reference, and this fixture
    // never deletes it.
    winDocument* Window = nullptr;
};

// The copy keeps the Left of 30 and so lies over its original. One item is selected afterwards,
// not two, and a single undo takes the count from 2 back to 1.
TEST_F(EditMenuCommandsTest, DuplicateFromTheMenuActsOnTheSelectedItemAndUndoes)
{
    SelectShape();
    Run("EditDuplicate");
    // Fatal, because Item(2) is read on the next line.
    ASSERT_EQ(Area().Item.Count(), 2);
    EXPECT_EQ(Area().Item(2)->Bag().IntegerValue(claPageItem::LeftKey), 30);
    EXPECT_EQ(Area().Selected.Count(), 1);
    EXPECT_TRUE(Window->SaveChanged);
    Run("EditUndo");
    EXPECT_EQ(Area().Item.Count(), 1);
}

TEST_F(EditMenuCommandsTest, ALockedItemIsNotDeletedByTheMenuAndUnlockUndoes)
{
    SelectShape();
    Run("FormatLock");
    EXPECT_TRUE(Area().Item(1)->Bag().BooleanValue(claPageItem::LockedKey));
    // The entries are read straight from their actions below, so their state has to be refreshed
    // after the lock.
    MainMenu::Instance().Update();
    EXPECT_FALSE(Item("EditClear")->isEnabled());
    EXPECT_TRUE(Item("FormatUnlock")->isEnabled());
    EXPECT_FALSE(Run("EditClear"));
    EXPECT_EQ(Area().Item.Count(), 1);
    // The refused delete has recorded no step, so this one undo reaches the lock itself.
    Run("EditUndo");
    ASSERT_EQ(Area().Item.Count(), 1);
    EXPECT_FALSE(Area().Item(1)->Bag().BooleanValue(claPageItem::LockedKey));
}

// On a PC keyboard Delete is the delete key: it deletes the selection on the canvas as Backspace
// does, and Edit > Delete shows it as its shortcut.
class DeleteKeyTest : public EditMenuCommandsTest, public testing::WithParamInterface<Qt::Key>
{
};

TEST_P(DeleteKeyTest, DeletesTheSelectionOnTheCanvas)
{
    // Checked for both parameters: the menu names Delete even in the run that presses Backspace.
    EXPECT_EQ(Item("EditClear")->shortcut(), QKeySequence(Qt::Key_Delete));
    SelectShape();
    QTest::keyClick(Window->canEditor, GetParam());
    EXPECT_EQ(Area().Item.Count(), 0);
    Run("EditUndo");
    EXPECT_EQ(Area().Item.Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, DeleteKeyTest, testing::Values(Qt::Key_Delete, Qt::Key_Backspace));

TEST_F(EditMenuCommandsTest, CopyAndPasteFromTheMenuLayACopyOverTheItem)
{
    SelectShape();
    MainMenu::Instance().Update();
    EXPECT_FALSE(Item("EditPaste")->isEnabled());
    Run("EditCopy");
    Run("EditPaste");
    ASSERT_EQ(Area().Item.Count(), 2);
    EXPECT_EQ(Area().Item(2)->Bag().IntegerValue(claPageItem::TopKey), 40);
    // The paste leaves its copy selected in place of the original. The EditClear below therefore
    // removes only the copy, taking the count from 2 to 1, and the undo brings it back to 2.
    EXPECT_EQ(Area().Selected(1), Area().Item(2));
    Run("EditClear");
    EXPECT_EQ(Area().Item.Count(), 1);
    Run("EditUndo");
    EXPECT_EQ(Area().Item.Count(), 2);
}

TEST_F(EditMenuCommandsTest, TheContextMenuOffersTheMenuBarsFormatItemsUpToDate)
{
    MainMenu::Instance().Update();
    // The menu bar's own action. The contextual menu has to contain this same object, not a
    // lookalike with the same text.
    QAction* lock = Item("FormatLock");
    EXPECT_FALSE(lock->isEnabled());
    SelectShape();
    QMenu menu;
    ASSERT_TRUE(Window->canEditor->ConstructContextualMenu(menu, 100, 100));
    EXPECT_TRUE(menu.actions().contains(lock));
    // MainMenu's Update is not called after the selection changed: building the contextual menu
    // has to bring the shared actions up to date by itself.
    EXPECT_TRUE(lock->isEnabled());
    EXPECT_FALSE(Item("FormatUnlock")->isEnabled());
    lock->trigger();
    EXPECT_TRUE(Area().Item(1)->Bag().BooleanValue(claPageItem::LockedKey));
}

TEST_F(EditMenuCommandsTest, ANewItemDraggedFromAnotherProcessIsRefused)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(PrivateDragTypes::PageItem, "Shape");
    PrivateDragTypes::SetDropSize(*data, QSize(50, 50));
    // The dragged item travels in this static holder while the mime data names its type. It is
    // filled here so that the refusal below cannot come from a missing item.
    claTool::DragItem() = PageItemPtr(claPageItem::New<claItemShape>(nullptr, std::make_shared<claDynamicVariables>()));
    const QPoint inside(Area().DrawContentX + 100, Area().DrawContentY + 100);
    // The false argument says that the drag began in another process.
    EXPECT_FALSE(Window->canEditor->Event_DragOver(inside.x(), inside.y(), data.get(), false, Qt::CopyAction));
    Window->canEditor->Event_DropObject(data.get(), false, Qt::CopyAction);
    EXPECT_EQ(Area().Item.Count(), 1);
    // The same data and the same point with true are accepted, so the origin alone made the
    // difference.
    EXPECT_TRUE(Window->canEditor->Event_DragOver(inside.x(), inside.y(), data.get(), true, Qt::CopyAction));
    Window->canEditor->Event_DropObject(data.get(), true, Qt::CopyAction);
    ASSERT_EQ(Area().Item.Count(), 2);
    // The item is centred on the pointer: 100 less half of the 50 pixel drop size gives 75, in
    // both directions.
    EXPECT_EQ(Area().Item(2)->Bag().IntegerValue(claPageItem::LeftKey), 75);
    EXPECT_EQ(Area().Item(2)->Bag().IntegerValue(claPageItem::TopKey), 75);
}


// A picture's crop is recorded when its edit ends. An Undo while a crop edit holds an
// unrecorded pan takes the last step back and records none of its own: Redo stays.
TEST_F(EditMenuCommandsTest, AnUndoOverAnUnrecordedCropRecordsNoStepAndRedoStays)
{
    AddPicture(*Window->Project().Media, 1, QStringLiteral("p.png"), Encoded(PatternPicture(120, 90)));
    auto picture = claPageItem::New<claItemPicture>(&Window->Project(), std::make_shared<claDynamicVariables>());
    for (const auto& [key, value] : {std::pair{claPageItem::LeftKey, 100}, std::pair{claPageItem::TopKey, 100},
                                     std::pair{claPageItem::WidthKey, 120}, std::pair{claPageItem::HeightKey, 90},
                                     std::pair{claItemPicture::FileIdKey, 1}})
        picture->Bag().SetValue(key, value);
    // The picture and its frame both measure 120 x 90, so the scale of 2 leaves more picture than
    // frame and gives the pan room to move.
    picture->Bag().SetValue(claItemPicture::SourceScalKey, 2.0);
    Area().Item.Append(picture);
    // Appending through the model records nothing, so the state with the picture is saved as the
    // one the first pan is undone to.
    claUndoManager::Of(Window->Project()).SavePageForUndo(&Page(), nullptr);
    // Fetches the item by position and not through picture, so the reads also hold if an undo puts
    // another object there.
    const auto shown = [this] { return Area().Item(2); };
    const auto cropLeft = [&] { return shown()->Bag().IntegerValue(claItemPicture::SourceLeftKey); };
    // Pans the crop of the selected picture in its edit, which stays on.
    const auto pan = [&] {
        Area().DeselectAll();
        Area().Selected.Append(shown());
        Area().StartEdit(-32000, -32000);
        // A failure here leaves only the lambda, and the test body goes on after the call.
        ASSERT_TRUE(Area().EditSelectedItem);
        // The canvas is rendered first, so that the drawn position the press point is computed
        // from is current.
        Window->canEditor->grab();
        const QPoint from(shown()->DrawContentX + 60, shown()->DrawContentY + 40);
        Window->canEditor->Event_MouseDown(from.x(), from.y(), false);
        // Dragging 10 pixels to the left makes SourceLeft grow. The button is not released and the
        // edit not stopped, so the pan stays unrecorded until the caller ends the edit or runs a
        // command.
        Window->canEditor->Event_MouseDrag(from.x() - 10, from.y());
    };
    // Collects the crop before any pan and after each of two recorded pans. The fatal checks below
    // make sure that the three values differ, else the undo checks would prove nothing.
    QList<int32_t> lefts{cropLeft()};
    for (int i = 0; i < 2; ++i) {
        pan();
        Area().StopEdit(-32000, -32000);
        lefts << cropLeft();
    }
    ASSERT_LT(lefts[0], lefts[1]);
    ASSERT_LT(lefts[1], lefts[2]);
    Run("EditUndo");
    ASSERT_EQ(cropLeft(), lefts[1]);
    pan();
    ASSERT_NE(cropLeft(), lefts[1]);
    // This undo has to land on lefts[0]. Had the unrecorded pan become a step of its own, the undo
    // would only have returned to lefts[1], and the steps the two redos need would be gone.
    Run("EditUndo");
    EXPECT_EQ(cropLeft(), lefts[0]);
    Run("EditRedo");
    EXPECT_EQ(cropLeft(), lefts[1]);
    Run("EditRedo");
    EXPECT_EQ(cropLeft(), lefts[2]);
}

// The Edit menu walked by the keyboard: a key inside the open menu leaves its entries as they
// were when it opened, though the menu took the focus from the canvas. The case opens the menu
// by its keys, then reaches Copy with Down and Return, or by its letter.
struct KeyboardMenuCase
{
    const char* Name;
    // One entry is one press: Alt held with E is a single combination, while Alt and then E are
    // two entries.
    QList<QKeyCombination> Opening;
    bool ByLetter;
};

class EditMenuByKeyboardTest : public EditMenuCommandsTest, public testing::WithParamInterface<KeyboardMenuCase>
{
protected:
    // The letter of a caption's mnemonic.
    static Qt::Key Letter(const QString& caption) { return QKeySequence::mnemonic(caption)[0].key(); }

    // Sends a key where the keyboard is: the open menu, else the focused control. Alt alone is
    // pressed and let go.
    static void Press(QKeyCombination key)
    {
        QWidget* receiver = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        ASSERT_TRUE(receiver);
        if (key.key() == Qt::Key_Alt) {
            QTest::keyPress(receiver, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(receiver, Qt::Key_Alt, Qt::AltModifier);
        } else {
            QTest::keyClick(receiver, key.key(), key.keyboardModifiers());
        }
    }

    // Names come in menu order, so comparing two lists finds an entry that changed its state as
    // well as one that moved.
    static QStringList EnabledEditEntries()
    {
        QStringList enabled;
        for (QAction* entry : MainMenu::Instance().Menu(QStringLiteral("EditMenu"))->actions())
            if (!entry->isSeparator() && entry->isEnabled())
                enabled << entry->objectName();
        return enabled;
    }
};

TEST_P(EditMenuByKeyboardTest, KeysInsideTheOpenMenuKeepItsEntriesAndReturnOnCopyCopies)
{
    const KeyboardMenuCase& c = GetParam();
    SelectShape();
    MainMenu::Instance().Update();
    // Taken before the menu opens, with the shape selected and the entries refreshed; later lists
    // are compared with this one.
    const QStringList enabled = EnabledEditEntries();
    ASSERT_TRUE(enabled.contains(QStringLiteral("EditCopy")));
    for (QKeyCombination key : c.Opening)
        Press(key);
    auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The cast gives null when no popup or one of another kind is open, so this check also guards
    // the uses of edit below.
    ASSERT_EQ(edit, MainMenu::Instance().Menu(QStringLiteral("EditMenu")));
    EXPECT_EQ(EnabledEditEntries(), enabled);
    if (c.ByLetter) {
        Press(Letter(Item("EditCopy")->text()));
    } else {
        // The limit of 12 presses ends the walk when Copy is never reached, and the assertion
        // after the loop then reports it.
        for (int i = 0; i < 12 && edit->activeAction() != Item("EditCopy"); ++i) {
            Press(Qt::Key_Down);
            ASSERT_EQ(EnabledEditEntries(), enabled) << "after Down " << i + 1;
        }
        ASSERT_EQ(edit->activeAction(), Item("EditCopy"));
        Press(Qt::Key_Return);
    }
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(claClipboard::Instance().PageItem.Count(), 1) << "Copy ran";
}

// Three ways to open the menu, each combined with the two ways to reach Copy.
INSTANTIATE_TEST_SUITE_P(
    Ways, EditMenuByKeyboardTest,
    testing::Values(KeyboardMenuCase{"Alt E, Down", {Qt::AltModifier | Qt::Key_E}, false},
                    KeyboardMenuCase{"Alt E, letter", {Qt::AltModifier | Qt::Key_E}, true},
                    KeyboardMenuCase{"F10 Right, Down", {QKeyCombination(Qt::Key_F10), QKeyCombination(Qt::Key_Right)}, false},
                    KeyboardMenuCase{"F10 Right, letter", {QKeyCombination(Qt::Key_F10), QKeyCombination(Qt::Key_Right)}, true},
                    KeyboardMenuCase{"Alt, E, Down", {QKeyCombination(Qt::Key_Alt), QKeyCombination(Qt::Key_E)}, false},
                    KeyboardMenuCase{"Alt, E, letter", {QKeyCombination(Qt::Key_Alt), QKeyCombination(Qt::Key_E)}, true}),
    CaseNames<KeyboardMenuCase>([](const KeyboardMenuCase& c) { return QString::fromLatin1(c.Name); }));

// The context menu's Edit entries show their shortcuts as the Edit menu does, and run its commands.
TEST_F(EditMenuCommandsTest, TheContextMenusEditEntriesShowTheEditMenusShortcutsAndRunItsCommands)
{
    SelectShape();
    QMenu menu;
    ASSERT_TRUE(Window->canEditor->ConstructContextualMenu(menu, 100, 100));
    const char* entries[] = {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "EditDuplicate"};
    for (int i = 0; i < 6; ++i) {
        // The contextual menu starts with these six entries in this order. Its action list counts
        // from 0, unlike the area's lists, so position 5 is EditDuplicate.
        const QAction* entry = menu.actions().at(i);
        // Two empty shortcuts would compare equal, so an empty one is ruled out first.
        EXPECT_FALSE(Item(entries[i])->shortcut().isEmpty()) << entries[i];
        EXPECT_EQ(entry->shortcut().toString(QKeySequence::NativeText),
                  Item(entries[i])->shortcut().toString(QKeySequence::NativeText)) << entries[i];
        EXPECT_EQ(entry->text(), Item(entries[i])->text()) << entries[i];
    }
    menu.actions().at(5)->trigger();
    EXPECT_EQ(Area().Item.Count(), 2) << "Duplicate from the context menu";
}

// The context menu's Edit entries are enabled as the Edit menu's: Paste only with something to paste.
TEST_F(EditMenuCommandsTest, TheContextMenusEditEntriesAreEnabledAsTheEditMenus)
{
    const char* entries[] = {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "EditDuplicate"};
    // The situations build on each other and their order matters: nothing selected, the shape
    // selected, the shape copied, and at last nothing selected with the clipboard filled.
    const std::function<void()> situations[] = {[] {}, [this] { SelectShape(); }, [] { Run("EditCopy"); },
                                                [this] { Area().DeselectAll(); }};
    int index = 0;
    for (const auto& situation : situations) {
        SCOPED_TRACE(testing::Message() << "situation " << ++index);
        situation();
        MainMenu::Instance().Update();
        QMenu menu;
        ASSERT_TRUE(Window->canEditor->ConstructContextualMenu(menu, 100, 100));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(menu.actions().at(i)->isEnabled(), Item(entries[i])->isEnabled()) << entries[i];
    }
    EXPECT_TRUE(Item("EditPaste")->isEnabled()) << "the last situation has something to paste";
}

}
