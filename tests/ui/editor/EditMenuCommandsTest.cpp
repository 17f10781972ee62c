#include "DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "editor/claPagesList.h"
#include "editor/claUndoManager.h"
#include "items/shape/claItemShape.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claClipboard.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "pages/claTool.h"

#include <QMenu>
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
        claClipboard::Instance().Clear();
        Window = &NewWindowWithArea();
        claPage& page = Page();
        auto shape = claPageItem::New<claItemShape>(&Window->Project(), std::make_shared<claDynamicVariables>());
        shape->Bag().SetValue(claPageItem::LeftKey, 30);
        shape->Bag().SetValue(claPageItem::TopKey, 40);
        page.Area(1)->Item.Append(shape);
        page.ChangeSelection(1);
        page.StartEdit();
        Window->canEditor->setFocus();
        ASSERT_TRUE(Window->canEditor->hasFocus());
        // The state the first command is undone to.
        claUndoManager::Of(Window->Project()).SavePageForUndo(&page, nullptr);
    }

    void TearDown() override
    {
        claTool::DragItem().reset();
        claClipboard::Instance().Clear();
        DocumentWindowFixture::TearDown();
    }

    claPage& Page() { return *Window->canEditor->Page; }
    claPageArea& Area() { return *Page().Area(1); }

    void SelectShape()
    {
        Area().Selected.Append(Area().Item(Area().Item.Count()));
    }

    static bool Run(const char* item) { return MainMenu::Instance().Trigger(QLatin1String(item)); }

    winDocument* Window = nullptr;
};

TEST_F(EditMenuCommandsTest, DuplicateFromTheMenuActsOnTheSelectedItemAndUndoes)
{
    SelectShape();
    Run("EditDuplicate");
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
    MainMenu::Instance().Update();
    EXPECT_FALSE(Item("EditClear")->isEnabled());
    EXPECT_TRUE(Item("FormatUnlock")->isEnabled());
    EXPECT_FALSE(Run("EditClear"));
    EXPECT_EQ(Area().Item.Count(), 1);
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
    EXPECT_EQ(Area().Selected(1), Area().Item(2));
    Run("EditClear");
    EXPECT_EQ(Area().Item.Count(), 1);
    Run("EditUndo");
    EXPECT_EQ(Area().Item.Count(), 2);
}

TEST_F(EditMenuCommandsTest, TheContextMenuOffersTheMenuBarsFormatItemsUpToDate)
{
    MainMenu::Instance().Update();
    QAction* lock = Item("FormatLock");
    EXPECT_FALSE(lock->isEnabled());
    SelectShape();
    QMenu menu;
    ASSERT_TRUE(Window->canEditor->ConstructContextualMenu(menu, 100, 100));
    EXPECT_TRUE(menu.actions().contains(lock));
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
    claTool::DragItem() = PageItemPtr(claPageItem::New<claItemShape>(nullptr, std::make_shared<claDynamicVariables>()));
    const QPoint inside(Area().DrawContentX + 100, Area().DrawContentY + 100);
    EXPECT_FALSE(Window->canEditor->Event_DragOver(inside.x(), inside.y(), data.get(), false, Qt::CopyAction));
    Window->canEditor->Event_DropObject(data.get(), false, Qt::CopyAction);
    EXPECT_EQ(Area().Item.Count(), 1);
    EXPECT_TRUE(Window->canEditor->Event_DragOver(inside.x(), inside.y(), data.get(), true, Qt::CopyAction));
    Window->canEditor->Event_DropObject(data.get(), true, Qt::CopyAction);
    ASSERT_EQ(Area().Item.Count(), 2);
    EXPECT_EQ(Area().Item(2)->Bag().IntegerValue(claPageItem::LeftKey), 75);
    EXPECT_EQ(Area().Item(2)->Bag().IntegerValue(claPageItem::TopKey), 75);
}

}
