/*
 * Handles the form while it is edited in place: hit tests, deleting, opening element dialogs, and
 * dragging rows. Row numbers start at 1 and 0 means no row. A move begins in Event_MouseDrag,
 * which sends the row number as drag data; Event_DragEnter stores it in DragDontDraw,
 * Event_DragOver shifts DragSpace, and Event_DropObject ends it in FinishMove. New elements arrive
 * through the same drop from the palette tools. Changes set ItemEdited, which Event_EditDeactivate
 * turns into a single undo step.
 */
#include "items/form/claItemForm.h"

#include "items/form/claMenuDeleteFormElement.h"
#include "items/form/claMenuEditFormElement.h"
#include "items/form/claToolFormElement.h"
#include "items/form/claToolItemFormCheckbox.h"
#include "items/form/claToolItemFormSelect.h"
#include "items/form/claToolItemFormText.h"
#include "items/form/claToolItemFormTextarea.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claContextMenu.h"
#include "pages/claItemContentZoom.h"
#include "pages/claTools.h"
#include "platform/NumberUtils.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPoint>

namespace {

QString DefaultName(int32_t n)
{
    return Multilingual::GetString(QStringLiteral("FormPropertyDefaultName"), QString::number(n));
}

// The content width the rows were drawn in: the canvas width at 100 %.
int32_t LaidOutWidth(const claItemForm& form)
{
    // For example, 300 canvas pixels at a zoom of 1.5 are 200 content pixels.
    return DoubleToInt32(form.DrawContentWidth / claItemContentZoom::ZoomOf(form));
}

}

EditorHost* claItemForm::Editor() const
{
    // Null while the form has no Base; the callers below then skip the editor calls.
    return Base ? Base->Editor : nullptr;
}

void claItemForm::SetCursor(Qt::CursorShape shape) const
{
    if (EditorHost* editor = Editor())
        editor->SetMouseCursor(shape);
}

void claItemForm::Refresh() const
{
    if (EditorHost* editor = Editor())
        editor->Refresh();
}

// Reports a change at once for saving but only flags it for undo, so several edits in one session
// share the step set in Event_EditDeactivate.
void claItemForm::Edited()
{
    if (EditorHost* editor = Editor())
        editor->UpdateSelection();
    ItemEdited = true;
    if (EditorHost* editor = Editor())
        editor->CallSetSaveChanges();
}

bool claItemForm::Event_EditActivate(int32_t x, int32_t y)
{
    if (Edit)
        return false;
    // Set before CheckCursor so that the cursor is chosen with edit mode already on.
    Edit = true;
    CheckCursor(x, y);
    return true;
}

bool claItemForm::Event_EditDeactivate(int32_t, int32_t)
{
    // ItemEdited has to be tested before it is reset below; a session without changes sets no undo
    // step.
    if (ItemEdited)
        if (EditorHost* editor = Editor())
            editor->CallSetUndoStep();
    Edit = false;
    ItemEdited = false;
    SetCursor(Qt::ArrowCursor);
    // Ends a move that was still open; otherwise the row would stay hidden in Event_Update.
    DragDontDraw = 0;
    DragSpace = 0;
    return false;
}

void claItemForm::Event_BuildTools(claTools& palette)
{
    palette.AddTool(claTool::New<claToolItemFormText>());
    palette.AddTool(claTool::New<claToolItemFormTextarea>());
    palette.AddTool(claTool::New<claToolItemFormSelect>());
    palette.AddTool(claTool::New<claToolItemFormCheckbox>());
}

// Matches the place where Event_Update draws the picture. With content at 0, 200 wide, and a
// picture 12 wide, right is 197 and left is 185.
QRect claItemForm::CloseWidgetRect(int32_t rowTop) const
{
    const ResourceFile::Picture close = picCloseWidget();
    const int32_t width = close ? close->width() : 0;
    const int32_t height = close ? close->height() : 0;
    const int32_t right = DrawContentX + LaidOutWidth(*this) - 3;
    // Both ends count as inside.
    return QRect(QPoint(right - width, rowTop + 3), QPoint(right, rowTop + 3 + height));
}

// The rows are measured as drawn: at 100 % from the content origin.
int32_t claItemForm::GetIndexFromMousePosition(int32_t canvasX, int32_t canvasY, bool onCloseWidget) const
{
    // Compared in canvas pixels because DrawContentWidth is a canvas width; the rows below are
    // tested after conversion to content pixels.
    if (canvasX < DrawContentX || canvasX > DrawContentX + DrawContentWidth)
        return 0;
    const QPoint at = claItemContentZoom::ToContent(*this, canvasX, canvasY);
    const int32_t x = at.x();
    const int32_t y = at.y();
    const bool moving = DragDontDraw >= 1 && DragDontDraw <= Element.Count();
    int32_t s = 0;
    for (int32_t i = 1; i <= Element.Count(); ++i) {
        int32_t h = Element(i)->DrawHeight;
        // The gap belongs to the row that follows it.
        if (moving && i == DragSpace && DragSpace != DragDontDraw)
            h += Element(DragDontDraw)->DrawHeight;
        const int32_t top = DrawContentY + s;
        if (top <= y && y < top + h) {
            if (onCloseWidget && !CloseWidgetRect(top).contains(x, y))
                return 0;
            // During a move the result is an insertion place, and a row behind the moved one means
            // the place after it. With rows 20, 30 and 40 high and row 1 just picked up, y = 25
            // lies in row 2 and gives 3, between rows 2 and 3. The last row can thus give Count +
            // 1.
            return DragDontDraw > 0 && i > DragDontDraw ? i + 1 : i;
        }
        s += h;
    }
    return 0;
}

// The open hand marks where a row can be grabbed; the close widget keeps the arrow.
void claItemForm::CheckCursor(int32_t x, int32_t y)
{
    const bool overElement = GetIndexFromMousePosition(x, y, false) > 0;
    const bool overClose = GetIndexFromMousePosition(x, y, true) > 0;
    SetCursor(overElement && !overClose ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void claItemForm::Event_MouseMove(int32_t x, int32_t y)
{
    CheckCursor(x, y);
}

// Returns false after deleting a row through its close widget; any other press changes nothing and
// returns true.
bool claItemForm::Event_MouseDown(int32_t x, int32_t y)
{
    const int32_t i = GetIndexFromMousePosition(x, y, true);
    if (i < 1)
        return true;
    DeleteElement(i);
    return false;
}

bool claItemForm::Event_DoubleClick(int32_t x, int32_t y)
{
    const int32_t i = GetIndexFromMousePosition(x, y, false);
    if (i > 0)
        EditElement(i);
    return false;
}

void claItemForm::Event_ConstructContexualMenu(claContextMenu& menu, int32_t x, int32_t y)
{
    const int32_t i = GetIndexFromMousePosition(x, y, false);
    // Outside edit mode the form adds no entries of its own.
    if (i < 1 || !Edit)
        return;
    menu.Append(new claMenuEditFormElement(this, i));
    menu.Append(new claMenuDeleteFormElement(this, i));
    menu.AppendSeperator();
}

void claItemForm::EditElement(int32_t index)
{
    if (index < 1 || index > Element.Count())
        return;
    // A dialog that was cancelled returns false and leaves the form unmarked.
    if (Element(index)->Edit())
        Edited();
}

void claItemForm::DeleteElement(int32_t index)
{
    if (index < 1 || index > Element.Count())
        return;
    Element.RemoveAt(index);
    // Called after the removal, so the selection is updated for the remaining rows.
    Edited();
}

void claItemForm::Event_MouseDrag(int32_t x, int32_t y)
{
    const int32_t i = GetIndexFromMousePosition(x, y, false);
    // The hit test can return Count + 1 while a move is stored, which is no row to pick up.
    if (i < 1 || i > Element.Count())
        return;
    auto* data = new QMimeData;
    // The number travels as decimal text and MoveIndexOf parses it back.
    data->setData(PrivateDragTypes::FormElementMove, QByteArray::number(i));
    PrivateDragTypes::SetDropSize(*data, QSize(DrawContentWidth, Element(i)->DrawHeight));
    // Started from the application object, so the canvas knows the drag for one of this process.
    auto* drag = new QDrag(QGuiApplication::instance());
    drag->setMimeData(data);
    QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
    // Blocks until the drag is over. The override cursor is a stack in Qt, so the restore after it
    // must match the set before it.
    drag->exec(Qt::MoveAction);
    QGuiApplication::restoreOverrideCursor();
}

// Gives 0 for other drag types, for text that is no number, and for a row beyond the present
// count.
int32_t claItemForm::MoveIndexOf(const QMimeData* drag) const
{
    if (!drag || !drag->hasFormat(PrivateDragTypes::FormElementMove))
        return 0;
    bool ok = false;
    const int32_t index = drag->data(PrivateDragTypes::FormElementMove).toInt(&ok);
    return ok && index >= 1 && index <= Element.Count() ? index : 0;
}

bool claItemForm::Event_DragEnter(const QMimeData* drag, int32_t)
{
    const int32_t index = MoveIndexOf(drag);
    if (index < 1)
        return false;
    DragDontDraw = index;
    // Starts the gap at the row's own place, so the other rows do not jump when the drag begins.
    DragSpace = index;
    Refresh();
    return true;
}

bool claItemForm::Event_DragOver(int32_t x, int32_t y, const QMimeData* drag, int32_t)
{
    if (!drag || !drag->hasFormat(PrivateDragTypes::FormElementMove))
        return false;
    int32_t i = GetIndexFromMousePosition(x, y, false);
    // Off the rows the gap returns to the origin, and a drop there moves nothing.
    if (i < 1)
        i = DragDontDraw;
    // Repaints only when the gap changes place, since this runs for each movement of the drag.
    if (i != DragSpace) {
        DragSpace = i;
        Refresh();
    }
    return true;
}

void claItemForm::Event_DragExit(const QMimeData*, int32_t)
{
    // With no button held, the leave may belong to a drop, and FinishMove still needs both
    // indexes.
    if (QGuiApplication::mouseButtons() == Qt::NoButton || (DragDontDraw == 0 && DragSpace == 0))
        return;
    DragDontDraw = 0;
    DragSpace = 0;
    Refresh();
}

void claItemForm::Event_DropObject(const QMimeData* drag, int32_t)
{
    if (!drag)
        return;
    if (drag->hasFormat(PrivateDragTypes::FormElement))
        DropNewElement();
    else if (drag->hasFormat(PrivateDragTypes::FormElementMove))
        FinishMove();
}

// Finds the smallest number whose default name is free, ignoring case. If the names for 1 and 3
// are taken among three elements, the result is 2; if 1 to 3 are all taken, it is 4.
int32_t claItemForm::FreeDefaultNumber() const
{
    // Count + 1 names cannot all be taken by Count elements.
    for (int32_t n = 1; n <= Element.Count(); ++n) {
        const QString name = DefaultName(n);
        const bool taken = std::any_of(Element.begin(), Element.end(), [&](const FormElementPtr& element) {
            return element->Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            return n;
    }
    return Element.Count() + 1;
}

void claItemForm::DropNewElement()
{
    // Null when DragItem() holds no element; nothing is added then.
    const FormElementPtr element = claToolFormElement::TakeDraggedElement();
    if (!element)
        return;
    const int32_t n = FreeDefaultNumber();
    element->Name = DefaultName(n);
    element->DisplayName = Multilingual::GetString(QStringLiteral("FormPropertyDefaultDisplayName"), QString::number(n));
    AppendElement(element);
    Edited();
}

// Inserts the row at its new place first and then removes the old entry. Moving A in A B C D to
// place 4 gives A B C A D, then B C A D.
void claItemForm::FinishMove()
{
    const bool valid = DragDontDraw >= 1 && DragDontDraw <= Element.Count() && DragSpace >= 1
        && DragSpace <= Element.Count() + 1;
    if (valid && DragSpace != DragDontDraw) {
        int32_t from = DragDontDraw;
        Element.Insert(DragSpace, Element(from));
        // An insertion before the old entry pushes it down by one. Moving D to place 2 gives A D B
        // C D, so entry 5 is removed and A D B C remains.
        if (DragSpace < from)
            ++from;
        Element.RemoveAt(from);
        ItemEdited = true;
        if (EditorHost* editor = Editor())
            editor->CallSetSaveChanges();
    }
    // Reset even when nothing moved, so that the hidden row is drawn again.
    DragDontDraw = 0;
    DragSpace = 0;
    Refresh();
}
