/*
 * Carries out the editor's item commands for a page area and switches between two modes. In item
 * edit mode, events go to the single edited item; otherwise the area acts on its own items. Menu
 * commands pass through one gate that applies the same conditions as the menu update, then change
 * the item list, the selection or both. Copy, paste and duplicate work on duplicates whose media
 * is copied along, so the clipboard and the project never share an item. Commands that alter items
 * finish by recording an undo step, while selecting, copying and changing mode record none.
 */
#include "pages/claPageArea.h"

#include "inspector/claMenuEditContentPageItem.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claClipboard.h"
#include "pages/claContextMenu.h"
#include "pages/claPage.h"
#include "pages/claTool.h"
#include "platform/NilObjectException.h"
#include "platform/NumberUtils.h"

#include <QMimeData>
#include <QSize>

#include <algorithm>

namespace {

// The menu bar's Edit and Format items that a page area enables and carries out.
const QString EditSelectAll = QStringLiteral("EditSelectAll");
// These strings are compared in RunCommand and also handed to the editor host and the context
// menu, so a name must stay the same in every place that uses it.
const QString EditPaste = QStringLiteral("EditPaste");
const QString EditCut = QStringLiteral("EditCut");
const QString EditClear = QStringLiteral("EditClear");
const QString EditCopy = QStringLiteral("EditCopy");
const QString EditDuplicate = QStringLiteral("EditDuplicate");
const QString EditDeselectAll = QStringLiteral("EditDeselectAll");
const QString FormatBringForward = QStringLiteral("FormatBringForward");
const QString FormatBringToFront = QStringLiteral("FormatBringToFront");
const QString FormatSendBackward = QStringLiteral("FormatSendBackward");
const QString FormatSendToBack = QStringLiteral("FormatSendToBack");
const QString FormatLock = QStringLiteral("FormatLock");
const QString FormatUnlock = QStringLiteral("FormatUnlock");

bool IsLocked(const claPageItem& item)
{
    return item.Bag().BooleanValue(claPageItem::LockedKey);
}

// Null when there is no project or when no editor shows it. Callers test the result, so a model
// change also works without a canvas, just without redraw or undo step.
EditorHost* EditorOf(const claProject* project)
{
    return project ? project->Editor : nullptr;
}

// A model change: an undo step taken after it, then the document marked changed.
void RecordChange(const claProject* project)
{
    if (EditorHost* editor = EditorOf(project)) {
        editor->CallSetUndoStep();
        editor->CallSetSaveChanges();
    }
}

}

// Item edit mode.

void claPageArea::StartEdit(int32_t x, int32_t y)
{
    // Item edit mode works on one item; an empty or wider selection starts nothing.
    if (Selected.Count() != 1 || !Selected(1)->CallEditActivate(x, y))
        return;
    // The item has already agreed at this point. The flag must be set before SelectionChanged, so
    // that the rebuilt palette and inspector see the new mode, and a press still in progress is
    // dropped so that it cannot go on as a drag of the item.
    EditSelectedItem = true;
    ClearDragVariables();
    SelectionChanged();
}

// A true answer from CallEditDeactivate is a refusal, and the mode then stays on. With an empty
// selection there is no item to ask.
void claPageArea::StopEdit(int32_t x, int32_t y)
{
    if (Selected.IsEmpty() || Selected(1)->CallEditDeactivate(x, y))
        return;
    EditSelectedItem = false;
    SelectionChanged();
}

// Callers test EditSelectedItem first. StartEdit enters the mode with exactly one item selected,
// so the first entry is the edited one.
claPageItem& claPageArea::EditedItem() const
{
    return Checked(Selected(1));
}

// Answers true to keep the area active and false to let it go. Both the area's own reasons and a
// refusal by the edited item keep it, and in those cases the selection is left untouched.
bool claPageArea::Event_EditDeactivate(int32_t x, int32_t y)
{
    // A click on a ruler or while a guide is dragged keeps the area; positions below 1 are
    // requests without a click.
    const bool click = x >= 1 && y >= 1;
    if (click && (GetPageItemOfPosition(x, y) || x < claPage::RulerWidth || y < claPage::RulerWidth ||
                  DragAlignmentGuide))
        return true;
    if (EditSelectedItem && EditedItem().CallEditDeactivate(x, y))
        return true;
    // Also leaves item edit mode, so the area is not left pointing at an edited item once it is
    // inactive.
    DeselectAll();
    return false;
}

// Outside item edit mode the answer is false even when the double click has just started that
// mode; only an edited item can answer true. A locked item does not enter the mode this way.
bool claPageArea::Event_DoubleClick(int32_t x, int32_t y)
{
    if (EditSelectedItem)
        return EditedItem().CallDoubleClick(x, y);
    if (Selected.Count() == 1 && !IsLocked(*Selected(1)))
        StartEdit(x, y);
    return false;
}

void claPageArea::Event_ConstructContexualMenu(claContextMenu& base, int32_t x, int32_t y)
{
    // The item's own entries come first, and only for a single selection. The entry for editing
    // content is left out while the item is being edited or is locked. The Format entries follow
    // for every selection, even an empty one.
    if (Selected.Count() == 1) {
        claPageItem& item = *Selected(1);
        item.CallConstructContexualMenu(base, x, y);
        if (item.CallIsEditable() && !EditSelectedItem && !IsLocked(item)) {
            base.Append(new claMenuEditContentPageItem(this));
            base.AppendSeperator();
        }
    }
    base.AppendMenuBarItems({FormatBringForward, FormatBringToFront, FormatSendBackward, FormatSendToBack});
    base.AppendSeperator();
    base.AppendMenuBarItems({FormatLock, FormatUnlock});
    base.AppendSeperator();
}

// The Edit and Format commands.

QStringList claPageArea::EnabledCommands() const
{
    // With three items, two selected and one of those locked, the counts are selected 2 and locked
    // 1. Select All, Copy, Duplicate, Deselect All, Lock and Unlock are then enabled, but Cut,
    // Clear and the stacking commands are not, because one locked item blocks them for the whole
    // selection. Paste depends on the clipboard alone.
    const int32_t selected = Selected.Count();
    const auto locked = static_cast<int32_t>(std::count_if(Selected.begin(), Selected.end(),
                                                           [](const PageItemPtr& item) { return IsLocked(*item); }));
    QStringList enabled;
    if (Item.Count() > 0 && selected < Item.Count())
        enabled << EditSelectAll;
    if (!claClipboard::Instance().PageItem.IsEmpty())
        enabled << EditPaste;
    if (selected > 0 && locked == 0)
        enabled << EditCut << EditClear << FormatBringForward << FormatBringToFront << FormatSendBackward
                << FormatSendToBack;
    if (selected > 0)
        enabled << EditCopy << EditDuplicate << EditDeselectAll;
    // Also false for an empty selection, where both counts are 0. A partly locked selection gets
    // both Lock and Unlock.
    if (locked < selected)
        enabled << FormatLock;
    if (locked > 0)
        enabled << FormatUnlock;
    return enabled;
}

void claPageArea::Event_EnableMenuItems()
{
    // The edited item alone decides here; adding the area's commands would enable entries that
    // RunCommand passes to the item instead.
    if (EditSelectedItem) {
        EditedItem().CallEnableMenuItems();
        return;
    }
    if (EditorHost* editor = EditorOf(Base))
        for (const QString& name : EnabledCommands())
            editor->EnableMenuItem(name);
}

// In item edit mode the item's command runs without the area's enabled check, and its answer is
// returned. Otherwise the answer is false whether or not the action ran, so it does not tell a
// caller that the area did something.
bool claPageArea::RunCommand(bool (claEditorPart::*itemCommand)(), const QString& menuItem,
                             const std::function<void()>& action)
{
    if (EditSelectedItem)
        return (EditedItem().*itemCommand)();
    // Every road to a command (menu, shortcut, context menu) gets the update pass's answer.
    if (EnabledCommands().contains(menuItem))
        action();
    return false;
}

bool claPageArea::Event_MenuEditClear()
{
    return RunCommand(&claEditorPart::CallMenuEditClear, EditClear, [this] { DeleteSelection(); });
}

bool claPageArea::Event_MenuEditCopy()
{
    return RunCommand(&claEditorPart::CallMenuEditCopy, EditCopy, [this] { CopyToClipboard(); });
}

bool claPageArea::Event_MenuEditCut()
{
    return RunCommand(&claEditorPart::CallMenuEditCut, EditCut, [this] {
        // The copy has to come first, because DeleteSelection empties the selection that the copy
        // reads.
        CopyToClipboard();
        DeleteSelection();
    });
}

bool claPageArea::Event_MenuEditPaste()
{
    return RunCommand(&claEditorPart::CallMenuEditPaste, EditPaste, [this] { PasteFromClipBoard(); });
}

bool claPageArea::Event_MenuEditDuplicate()
{
    return RunCommand(&claEditorPart::CallMenuEditDuplicate, EditDuplicate, [this] { DuplicateSelection(); });
}

bool claPageArea::Event_MenuEditSelectAll()
{
    return RunCommand(&claEditorPart::CallMenuEditSelectAll, EditSelectAll, [this] { SelectAllItems(); });
}

bool claPageArea::Event_MenuEditDeselectAll()
{
    return RunCommand(&claEditorPart::CallMenuEditDeselectAll, EditDeselectAll, [this] {
        DeselectAll();
        SelectionChanged();
    });
}

bool claPageArea::Event_MenuFormatBringToFront()
{
    return RunCommand(&claEditorPart::CallMenuFormatBringToFront, FormatBringToFront, [this] { Restack(Stacking::ToFront); });
}

bool claPageArea::Event_MenuFormatSendToBack()
{
    return RunCommand(&claEditorPart::CallMenuFormatSendToBack, FormatSendToBack, [this] { Restack(Stacking::ToBack); });
}

bool claPageArea::Event_MenuFormatBringForward()
{
    return RunCommand(&claEditorPart::CallMenuFormatBringForward, FormatBringForward, [this] { Restack(Stacking::Forward); });
}

bool claPageArea::Event_MenuFormatSendBackward()
{
    return RunCommand(&claEditorPart::CallMenuFormatSendBackward, FormatSendBackward,
                      [this] { Restack(Stacking::Backward); });
}

bool claPageArea::Event_MenuFormatLock()
{
    return RunCommand(&claEditorPart::CallMenuFormatLock, FormatLock, [this] { SetLocked(true); });
}

bool claPageArea::Event_MenuFormatUnlock()
{
    return RunCommand(&claEditorPart::CallMenuFormatUnlock, FormatUnlock, [this] { SetLocked(false); });
}

void claPageArea::DeleteSelection()
{
    // Walks from the last position down, so that a removal shifts only places already visited. The
    // selection must stay intact until the loop ends, since IsSelected reads it.
    for (int32_t n = Item.Count(); n >= 1; --n)
        if (IsSelected(Item(n).get()))
            Item.RemoveAt(n);
    DeselectAll();
    SelectionChanged();
    RecordChange(Base);
}

void claPageArea::CopyToClipboard()
{
    claClipboard& clipboard = claClipboard::Instance();
    clipboard.Clear();
    for (const PageItemPtr& item : Selected) {
        // The copy is made for no project, and its media goes from the project's store into the
        // clipboard's. Copies are held in the order of selection, not of stacking, and a later
        // paste keeps that order.
        PageItemPtr copy = item->CallDuplicate(nullptr, Checked(Base).Media.get(), clipboard.Media.get());
        copy->Bag().SetValue(claPageItem::LockedKey, false);
        clipboard.PageItem.Append(copy);
    }
}

// Serves both paste, where source is the clipboard's media, and duplicate, where source is the
// project's own. Clearing the lock lets the new copy be moved, cut or restacked at once even if
// the original was locked.
PageItemPtr claPageArea::CopyIntoProject(claPageItem& item, claMedia& source)
{
    claProject& project = Checked(Base);
    PageItemPtr copy = item.CallDuplicate(&project, &source, project.Media.get());
    copy->CallSetBase(&project);
    copy->Bag().SetValue(claPageItem::LockedKey, false);
    return copy;
}

void claPageArea::PlaceCopies(const QList<PageItemPtr>& copies)
{
    // Empties Selected, so callers must have finished reading it and pass the copies in a separate
    // list.
    DeselectAll();
    for (const PageItemPtr& copy : copies) {
        Item.Append(copy);
        Selected.Append(copy);
    }
    SelectionChanged();
    RecordChange(Base);
}

void claPageArea::PasteFromClipBoard()
{
    claClipboard& clipboard = claClipboard::Instance();
    QList<PageItemPtr> copies;
    for (const PageItemPtr& held : clipboard.PageItem)
        copies << CopyIntoProject(*held, Checked(clipboard.Media));
    PlaceCopies(copies);
}

void claPageArea::DuplicateSelection()
{
    // Collected first and placed afterwards, because PlaceCopies clears and refills the selection
    // this loop walks.
    QList<PageItemPtr> copies;
    for (const PageItemPtr& item : Selected)
        copies << CopyIntoProject(*item, Checked(Checked(Base).Media));
    PlaceCopies(copies);
}

void claPageArea::SelectAllItems()
{
    DeselectAll();
    for (const PageItemPtr& item : Item)
        Selected.Append(item);
    SelectionChanged();
}

// Stacking and locking.

void claPageArea::Restack(Stacking where)
{
    // The selected items leave the list back to front, keeping their order among themselves.
    QList<PageItemPtr> run;
    // Places are counted from 1, so 0 means that no selected item has been met yet. Going
    // backwards, the first hit is the frontmost place and the last hit the backmost, both as they
    // were before any removal.
    int32_t frontPlace = 0;
    int32_t backPlace = 0;
    for (int32_t n = Item.Count(); n >= 1; --n) {
        if (!IsSelected(Item(n).get()))
            continue;
        run.prepend(Item(n));
        Item.RemoveAt(n);
        frontPlace = frontPlace == 0 ? n : frontPlace;
        backPlace = n;
    }
    const auto selected = static_cast<int32_t>(run.size());
    const int32_t unselected = Item.Count();
    int32_t start = 1;
    switch (where) {
    case Stacking::ToFront:
        start = unselected + 1;
        break;
    case Stacking::ToBack:
        start = 1;
        break;
    // For items A B C D E with B and D selected, the run is B D, frontPlace is 4 and A C E remain.
    // Two unselected items lay behind D, so start is 4 and the result is A C E B D. With nothing
    // unselected in front, the run goes to the end of the list.
    case Stacking::Forward: {
        // In front of the first unselected item that lay in front of the frontmost selected one.
        const int32_t behind = frontPlace - selected;
        start = behind < unselected ? behind + 2 : behind + 1;
        break;
    }
    // In the same example backPlace is 2, so one unselected item lay behind B. Start is 1 and the
    // result is B D A C E. A run already at the back gives 0 and is held at place 1.
    case Stacking::Backward: {
        // Behind the last unselected item that lay behind the backmost selected one.
        const int32_t behind = backPlace - 1;
        start = behind >= 1 ? behind : 1;
        break;
    }
    }
    // Each insertion moves one place further, which keeps the run together and in its old order.
    for (int32_t i = 0; i < selected; ++i)
        Item.Insert(start + i, run[i]);
    if (EditorHost* editor = EditorOf(Base))
        editor->Refresh();
    RecordChange(Base);
}

void claPageArea::SetLocked(bool locked)
{
    for (const PageItemPtr& item : Selected)
        item->Bag().SetValue(claPageItem::LockedKey, locked);
    SelectionChanged();
    RecordChange(Base);
}

// Drops from the tool palette.

bool claPageArea::Event_DragEnter(const QMimeData* obj, int32_t action)
{
    return EditSelectedItem && EditedItem().CallDragEnter(obj, action);
}

bool claPageArea::Event_DragOver(int32_t x, int32_t y, const QMimeData* obj, int32_t action)
{
    if (EditSelectedItem)
        return EditedItem().CallDragOver(x, y, obj, action);
    // Kept because the drop event brings no position of its own; InsertDroppedItem reads the last
    // point stored here.
    DragOverX = x;
    DragOverY = y;
    return false;
}

void claPageArea::Event_DragExit(const QMimeData* obj, int32_t action)
{
    if (EditSelectedItem)
        EditedItem().CallDragExit(obj, action);
}

PageItemPtr claPageArea::DroppedItem(const QMimeData* obj) const
{
    if (!obj || !obj->hasFormat(PrivateDragTypes::PageItem))
        return nullptr;
    // The pointer form of any_cast yields null when the holder is empty or has another type,
    // instead of throwing.
    const auto* dragged = std::any_cast<PageItemPtr>(&claTool::DragItem());
    // An item that already belongs to a project is placed somewhere; dropping it would share it.
    if (!dragged || !*dragged || (*dragged)->Base)
        return nullptr;
    return *dragged;
}

void claPageArea::Event_DropObject(const QMimeData* obj, int32_t action)
{
    if (EditSelectedItem) {
        EditedItem().CallDropObject(obj, action);
        return;
    }
    const PageItemPtr item = DroppedItem(obj);
    const QSize size = PrivateDragTypes::GetDropSize(obj);
    if (!item || !size.isValid())
        return;
    // The item is this area's now; the next drag brings a new one.
    claTool::DragItem().reset();
    InsertDroppedItem(item, size);
}

void claPageArea::InsertDroppedItem(const PageItemPtr& item, const QSize& size)
{
    item->CallSetBase(Base);
    // The dragged rectangle is drawn unzoomed and centred on the pointer; its corner becomes
    // the item's corner in page pixels, its size the item's size. A corner left of or above
    // the content is moved onto its edge, so the new item never starts outside the area.
    const EditorHost* editor = EditorOf(Base);
    // Falls back to 1 without an editor or with a zoom that is not positive, which also keeps the
    // divisions below from dividing by zero.
    const double zoom = editor && editor->Zoom() > 0 ? editor->Zoom() : 1.0;
    const int32_t left = DragOverX - size.width() / 2;
    const int32_t top = DragOverY - size.height() / 2;
    claDynamicVariables& bag = item->Bag();
    // With the pointer at 300, a width of 100, the content corner at 50 and zoom 2, left is 250
    // and the stored value is 100. With the pointer at 60, left is 10, the quotient is -20 and 0
    // is stored. Only the left and top edges are limited.
    bag.SetValue(LeftKey, std::max(DoubleToInt32((double(left) - DrawContentX) / zoom), 0));
    bag.SetValue(TopKey, std::max(DoubleToInt32((double(top) - DrawContentY) / zoom), 0));
    // The size is stored without dividing by the zoom, unlike the corner.
    bag.SetValue(WidthKey, int32_t(size.width()));
    bag.SetValue(HeightKey, int32_t(size.height()));
    DeselectAll();
    // The item must be in both lists before SelectionChanged, so that the rebuilt inspector and
    // the redraw include it.
    Selected.Append(item);
    Item.Append(item);
    SelectionChanged();
    RecordChange(Base);
}
