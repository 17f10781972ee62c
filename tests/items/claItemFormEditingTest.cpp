/*
 * Drives a form on the page through its edit mode and checks what the user's gestures do to its
 * list of elements. The fixture puts four elements at known places and enters edit mode. The tests
 * then send presses, drags, drops, menu choices and dialog results through the form's Call methods
 * and compare the order of names. The shared mEditor counts saves, selection updates and undo
 * steps. A save is counted with each change, while the undo step comes only when edit mode is
 * left.
 */
#include "FormTestSupport.h"
#include "items/form/claToolFormElement.h"
#include "items/form/claToolItemForm.h"
#include "items/form/claToolItemFormCheckbox.h"
#include "items/form/claToolItemFormSelect.h"
#include "items/form/claToolItemFormText.h"
#include "items/form/claToolItemFormTextarea.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claContextMenu.h"
#include "pages/claTools.h"
#include "services/Pictures.h"

#include <QAction>
#include <QMimeData>

namespace {

constexpr int kLeft = 100;
constexpr int kTop = 50;
constexpr int kWidth = 300;
constexpr int kRow = 40;

// The drag carries the element's index, counted from 1, as decimal text: MoveDrag(2) holds the
// bytes "2".
std::unique_ptr<QMimeData> MoveDrag(int index)
{
    auto drag = std::make_unique<QMimeData>();
    drag->setData(PrivateDragTypes::FormElementMove, QByteArray::number(index));
    return drag;
}

// Elements A, B, C, D of 40 pixels each, laid out at (100, 50) in a 300-pixel content box.
class FormEditing : public FormFixture
{
protected:
    // Nothing is painted here, so the row heights and the content box, which hit-testing reads,
    // are set by hand. The rows then cover y 50 to 89, 90 to 129, 130 to 169 and 170 to 209.
    void SetUp() override
    {
        FormFixture::SetUp();
        for (const char* name : {"A", "B", "C", "D"}) {
            auto element = TextElement(QLatin1String(name), QLatin1String(name));
            element->DrawHeight = kRow;
            mForm->AppendElement(element);
        }
        mForm->DrawContentX = kLeft;
        mForm->DrawContentY = kTop;
        mForm->DrawContentWidth = kWidth;
        mForm->DrawContentHeight = 4 * kRow;
        ASSERT_TRUE(mForm->CallEditActivate(0, 0));
    }
    // The middle of row i (from 1) away from the close widget.
    static int RowY(int i) { return kTop + (i - 1) * kRow + kRow / 2; }
    // Plays a whole drag in the order enter, over, drop, since the place is chosen while the
    // pointer is over a row and only used on the drop. An overRow of 0 stands for y = 1000, far
    // below the last row, which ends at 210.
    void Move(int from, int overRow)
    {
        auto drag = MoveDrag(from);
        ASSERT_TRUE(mForm->CallDragEnter(drag.get(), 0));
        EXPECT_TRUE(mForm->CallDragOver(kLeft + 10, overRow > 0 ? RowY(overRow) : 1000, drag.get(), 0));
        mForm->CallDropObject(drag.get(), 0);
    }
};

}

TEST_F(FormEditing, HitTestFindsRowsAndTheirEdges)
{
    // Across, both edges count as inside: x = 100 and x = 400 hit, 99 and 401 miss. Down, a row
    // owns its top edge but not its bottom one, so y = 90 is already row 2 and y = 210 is no row.
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft, kTop, false), 1);
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft + kWidth, kTop, false), 1);
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft + kWidth + 1, kTop, false), 0);
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft - 1, kTop, false), 0);
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft, kTop + kRow, false), 2);
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft, kTop - 1, false), 0);
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft, kTop + 4 * kRow, false), 0);
}

// The rows are drawn at 100 % and scaled by the canvas: at 200 % the pointer is taken back to
// the rows as drawn, the close widgets included.
TEST_F(FormEditing, AtZoomTwoTheRowsAreFoundWhereTheyAreDrawn)
{
    // Only the box width is doubled; the elements keep their DrawHeight of 40. The middle of row 2
    // is 110 in the layout and 50 + 2 * 60 = 170 on the canvas, which must still give 2.
    mEditor.Scale = 2.0;
    mForm->DrawContentWidth = 2 * kWidth;
    const auto canvasY = [](int layoutY) { return kTop + 2 * (layoutY - kTop); };
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft + 10, canvasY(RowY(2)), false), 2);
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft + 10, canvasY(RowY(4)), false), 4);
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft + 2 * kWidth, canvasY(RowY(1)), false), 1);
    EXPECT_EQ(mForm->GetIndexFromMousePosition(kLeft + 10, canvasY(kTop + 4 * kRow), false), 0);
    // The middle of the close widget is worked out in layout pixels from the left edge first and
    // doubled as a whole, so its gap of 3 and its half width grow with the zoom.
    const int closeX = kLeft + 2 * (kWidth - 3 - picCloseWidget()->width() / 2);
    EXPECT_EQ(mForm->GetIndexFromMousePosition(closeX, canvasY(kTop + kRow + 5), true), 2);
}

TEST_F(FormEditing, APressOnACloseWidgetDeletesItsElement)
{
    // The widget stands 3 pixels in from the right edge, near the top of its row. A press at the
    // same x but in the middle of the row misses it, returns true and deletes nothing; 5 pixels
    // below the row's top it hits, returns false and removes B.
    const int closeX = kLeft + kWidth - 3 - picCloseWidget()->width() / 2;
    EXPECT_TRUE(mForm->CallMouseDown(closeX, RowY(2)));
    EXPECT_EQ(Names(), QStringLiteral("A B C D"));
    EXPECT_FALSE(mForm->CallMouseDown(closeX, kTop + kRow + 5));
    EXPECT_EQ(Names(), QStringLiteral("A C D"));
    EXPECT_EQ(mEditor.SaveChanges, 1);
    EXPECT_EQ(mEditor.SelectionUpdates, 1);
    EXPECT_TRUE(mForm->HasEdits());
}

TEST_F(FormEditing, TheCursorIsAnOpenHandOverAnElementOnly)
{
    // Three places are tried in turn: the body of a row, the corner where the close widget stands,
    // and y = 210, just past the last row. Only the first shows the hand.
    mForm->CallMouseMove(kLeft + 10, RowY(1));
    EXPECT_EQ(mEditor.Cursor, Qt::OpenHandCursor);
    mForm->CallMouseMove(kLeft + kWidth - 5, kTop + 5);
    EXPECT_EQ(mEditor.Cursor, Qt::ArrowCursor);
    mForm->CallMouseMove(kLeft + 10, kTop + 4 * kRow);
    EXPECT_EQ(mEditor.Cursor, Qt::ArrowCursor);
}

// Where B lands when released over each row, or outside every row.
struct MoveCase
{
    const char* Name;
    // Row number from 1, or 0 for a release below all rows.
    int OverRow;
    const char* Order;
};

class FormElementMoves : public FormEditing, public testing::WithParamInterface<MoveCase>
{
};

TEST_P(FormElementMoves, PutTheMovedElementWhereTheMarkStands)
{
    // B is element 2 in each case, so the expected orders differ only by the row it is released
    // over.
    Move(2, GetParam().OverRow);
    EXPECT_EQ(Names(), QLatin1String(GetParam().Order));
    // A drop that leaves the order as it was must count as no change: neither a save nor, on
    // leaving edit mode, an undo step.
    const bool moved = Names() != QStringLiteral("A B C D");
    EXPECT_EQ(mEditor.SaveChanges, moved ? 1 : 0);
    // Both marks go back to 0 after the drop, also when nothing moved, so that no mark is left
    // over for the next drag.
    EXPECT_EQ(mForm->MovedElement(), 0);
    EXPECT_EQ(mForm->MoveTarget(), 0);
    mForm->CallEditDeactivate(0, 0);
    EXPECT_EQ(mEditor.UndoSteps, moved ? 1 : 0);
}

// B ends up with the number of the row it was released over. Moving up it lands before that
// element (over A: B A C D), moving down it lands after it (over C: A C B D).
INSTANTIATE_TEST_SUITE_P(Moves, FormElementMoves,
                         testing::Values(MoveCase{"OverA", 1, "B A C D"}, MoveCase{"OverC", 3, "A C B D"},
                                         MoveCase{"OverD", 4, "A C D B"}, MoveCase{"OverItsOwnPlace", 2, "A B C D"},
                                         MoveCase{"BelowTheLast", 0, "A B C D"}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.Name); });

TEST_F(FormEditing, AMoveDragOfAnIndexOutsideTheListMovesNothing)
{
    // Valid indexes are 1 to 4, so these lie just below, just above and on the negative side. The
    // drop is sent although the enter was refused, because the drop has to reject the index by
    // itself too.
    for (int index : {0, 5, -1}) {
        auto drag = MoveDrag(index);
        EXPECT_FALSE(mForm->CallDragEnter(drag.get(), 0));
        mForm->CallDropObject(drag.get(), 0);
    }
    EXPECT_EQ(Names(), QStringLiteral("A B C D"));
    EXPECT_EQ(mEditor.SaveChanges, 0);
}

TEST_F(FormEditing, ADroppedElementTakesTheFirstFreeDefaultNumberAndGoesLast)
{
    // The capital in Field1 matters: names are compared without regard to letter case, so 1 and 3
    // are taken and 2 is the first free number. The new element is called field2 and shown as
    // "Field 2".
    mForm->Element(1)->Name = QStringLiteral("Field1");
    mForm->Element(2)->Name = QStringLiteral("field3");
    auto tool = claTool::New<claToolItemFormCheckbox>();
    const std::unique_ptr<QMimeData> drag = tool->MakeDragData();
    // A palette drag names the kind of element, in another format than the index of a move drag.
    // That is how a drop tells adding from moving.
    EXPECT_EQ(drag->data(PrivateDragTypes::FormElement), QByteArray("Checkbox"));
    mForm->CallDropObject(drag.get(), 0);
    EXPECT_EQ(Names(), QStringLiteral("Field1 field3 C D field2"));
    EXPECT_EQ(mForm->Element(5)->DisplayName, QStringLiteral("Field 2"));
    EXPECT_EQ(mForm->Element(5)->Parent, mForm.get());
    EXPECT_TRUE(dynamic_cast<claFormElementCheckbox*>(mForm->Element(5).get()));
    // The element was taken out of the drag: a second drop adds nothing.
    mForm->CallDropObject(drag.get(), 0);
    EXPECT_EQ(mForm->Element.Count(), 5);
    EXPECT_EQ(mEditor.SaveChanges, 1);
}

TEST_F(FormEditing, APageItemDropAddsNothing)
{
    // A whole form dragged from the page's palette travels as a page item, not as a form element,
    // so a form in edit mode leaves its own list alone.
    auto tool = claTool::New<claToolItemForm>();
    const std::unique_ptr<QMimeData> drag = tool->MakeDragData();
    EXPECT_EQ(drag->data(PrivateDragTypes::PageItem), QByteArray("Form"));
    mForm->CallDropObject(drag.get(), 0);
    EXPECT_EQ(mForm->Element.Count(), 4);
    EXPECT_EQ(PrivateDragTypes::GetDropSize(drag.get()), QSize(400, 250));
}

TEST_F(FormEditing, LeavingRecordsOneUndoStepForAllChanges)
{
    // Edit mode is already on from SetUp, so a second activation changes nothing and returns
    // false.
    EXPECT_FALSE(mForm->CallEditActivate(0, 0));
    // Indexes close up after a deletion, so deleting element 1 twice removes A and then B.
    mForm->DeleteElement(1);
    mForm->DeleteElement(1);
    EXPECT_FALSE(mForm->CallEditDeactivate(0, 0));
    EXPECT_FALSE(mForm->CallEditDeactivate(0, 0));
    EXPECT_EQ(mEditor.UndoSteps, 1);
    EXPECT_EQ(mEditor.SaveChanges, 2);
    EXPECT_FALSE(mForm->IsEditing());
    // The edits belong to one stay in edit mode. Coming back and leaving without a change must not
    // record the old edits again, so the count stays at 1.
    ASSERT_TRUE(mForm->CallEditActivate(0, 0));
    mForm->CallEditDeactivate(0, 0);
    EXPECT_EQ(mEditor.UndoSteps, 1);
}

TEST_F(FormEditing, TheContextMenuOffersElementEntriesOverAnElementInEditMode)
{
    claContextMenu menu;
    // This y is 215, below the last row at 210, so there is no element to act on and the menu
    // stays empty even in edit mode.
    mForm->CallConstructContexualMenu(menu, kLeft + 10, kTop + 4 * kRow + 5);
    EXPECT_TRUE(menu.Entries().isEmpty());
    mForm->CallConstructContexualMenu(menu, kLeft + 10, RowY(3));
    ASSERT_EQ(menu.Entries().size(), 3);
    EXPECT_EQ(menu.Entries()[0]->text(), QStringLiteral("Edit Form Element..."));
    // The second entry deletes the element that was under the pointer when the menu was built,
    // here C.
    menu.Entries()[1]->trigger();
    EXPECT_EQ(Names(), QStringLiteral("A B D"));
    // Once edit mode is left, the same kind of click over a row adds no element entries.
    mForm->CallEditDeactivate(0, 0);
    claContextMenu outside;
    mForm->CallConstructContexualMenu(outside, kLeft + 10, RowY(1));
    EXPECT_TRUE(outside.Entries().isEmpty());
}

TEST_F(FormEditing, ADoubleClickRunsTheDialogAndCountsOnlyAConfirmedOne)
{
    bool confirm = false;
    claFormEditFields shown;
    // The dialog is replaced for the whole class, not for one element, and this function refers to
    // local variables. It therefore has to be taken out again before the test ends, or later tests
    // would call it with dead references.
    claFormElement::SetDialog([&](claFormEditFields& fields) {
        shown = fields;
        fields.Name = QStringLiteral("renamed");
        return confirm;
    });
    // The new name is written into the fields even when the dialog is cancelled. Only a true
    // result may carry it over to the element, so B keeps its name the first time.
    EXPECT_FALSE(mForm->CallDoubleClick(kLeft + 10, RowY(2)));
    EXPECT_EQ(shown.Name, QStringLiteral("B"));
    EXPECT_EQ(shown.KindPage, claFormEditFields::TextPage);
    EXPECT_EQ(Names(), QStringLiteral("A B C D"));
    EXPECT_EQ(mEditor.SaveChanges, 0);
    confirm = true;
    mForm->CallDoubleClick(kLeft + 10, RowY(2));
    EXPECT_EQ(Names(), QStringLiteral("A renamed C D"));
    EXPECT_EQ(mEditor.SaveChanges, 1);
    claFormElement::SetDialog(nullptr);
}

TEST_F(FormEditing, ThePaletteHoldsTheFourElementTools)
{
    claTools palette;
    mForm->CallBuildTools(palette);
    // Tools are counted from 1 but the list of kinds from 0, hence i - 1 below. The order is part
    // of the check.
    ASSERT_EQ(palette.Tool.Count(), 4);
    const QStringList kinds = {QStringLiteral("Text"), QStringLiteral("Textarea"), QStringLiteral("Select"), QStringLiteral("Checkbox")};
    for (int i = 1; i <= 4; ++i) {
        const std::unique_ptr<QMimeData> drag = palette.Tool(i)->MakeDragData();
        EXPECT_EQ(QString::fromUtf8(drag->data(PrivateDragTypes::FormElement)), kinds[i - 1]);
        EXPECT_EQ(PrivateDragTypes::GetDropSize(drag.get()), QSize(200, 200));
        EXPECT_FALSE(palette.Tool(i)->HelpTag.isEmpty());
    }
}

// Editing a selection through the dialog's values: options, kind and height as typed.
TEST(FormElementDialogValues, ASelectionTakesTheConfirmedOptionsInOrder)
{
    PreferencesGuard preferences;
    LoadEnglish();
    auto select = claFormElement::New<claFormElementSelect>();
    claFormElement::SetDialog([](claFormEditFields& fields) {
        // A new selection already comes with three options and a height of 75. The confirmed list
        // replaces them rather than adding to them.
        EXPECT_EQ(fields.SelectOptions.size(), 3);
        EXPECT_EQ(fields.SelectHeight, QStringLiteral("75"));
        // Both options are marked as selected although the kind becomes a pop-up; the flags are
        // kept as given.
        fields.SelectOptions = {{QStringLiteral("b"), QStringLiteral("B"), true}, {QStringLiteral("a"), QStringLiteral("A"), true}};
        fields.SelectKind = claFormElementSelect::PopupKind;
        // The height is text as typed and is read by its leading digits, so "120px" gives 120.
        fields.SelectHeight = QStringLiteral("120px");
        return true;
    });
    EXPECT_TRUE(select->Edit());
    claFormElement::SetDialog(nullptr);
    EXPECT_EQ(select->OptionValue.Items(), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(select->OptionSelected.Items(), QList<bool>({true, true}));
    EXPECT_EQ(select->Kind, claFormElementSelect::PopupKind);
    EXPECT_EQ(select->Height, 120);
}
