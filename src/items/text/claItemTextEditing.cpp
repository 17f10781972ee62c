/*
 * Lets the user edit a styled text in place on the canvas, by keyboard, mouse and Edit menu. Each
 * handler changes the selection or characters of the text behind TheText(), then tells the editor
 * what to redraw and, for edits, what to record for undo. Keys redraw only the rows they changed
 * where the last layout still holds, while mouse and menu actions refresh everything through
 * UpdateSelection. Carets are character positions in which SelFrom is the fixed end and SelTo the
 * moving one, so SelTo may be the smaller. The selection before an edit has to be taken before the
 * text changes, because undo records it.
 */
#include "items/text/claItemText.h"

#include "items/text/TextEditingHost.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/UndoRuns.h"
#include "pages/claItemContentZoom.h"
#include "platform/ClipboardFormats.h"
#include "platform/Dictionary.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/MessageDialog.h"
#include "services/claPreferences.h"
#include "text/TextBoundaries.h"
#include "text/claCursorBlinkTimer.h"
#include "text/claStyledText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QtMath>
#include <algorithm>
#include <limits>

namespace {

// Keys held with these type nothing.
constexpr Qt::KeyboardModifiers NoTyping = Qt::ControlModifier | Qt::MetaModifier;

// Text lines end in CR here, so LF does not count. Neither do tabs or hyphens: a double click on
// "well-known" selects all of it.
bool IsSeparator(QChar c)
{
    return c == u' ' || c == u'\r';
}

// The character under a canvas point: the text is laid out as at 100 % from the content
// corner, the canvas scales it.
int32_t CharAt(const claItemText& item, int32_t x, int32_t y)
{
    // ToContent takes the zoom out first, and only then is the content corner subtracted, which
    // leaves coordinates relative to the layout's own origin.
    const QPoint at = claItemContentZoom::ToContent(item, x, y) - QPoint(item.DrawContentX, item.DrawContentY);
    return item.TheText().GetCharAtPos(at.x(), at.y());
}

// The rows of the last drawing that a caret move from the selection before changed: the lines
// of the old and the new caret and selection, and all between.
std::optional<claStyledText::ChangedRows> RowsOfMove(const claStyledText& text, const std::pair<int32_t, int32_t>& before)
{
    // Takes all four ends because either selection may run backwards. From 8..5 to 8..4 the rows
    // of positions 4 to 8 are redrawn.
    const auto [first, last] = std::minmax({before.first, before.second, text.SelFrom, text.SelTo});
    return text.RowsOfLines(first, last);
}

} // namespace

// Null without a project, without an editor, or when the editor is not a TextEditingHost, so
// callers test the result before use.
TextEditingHost* claItemText::EditingHost() const
{
    return Base ? dynamic_cast<TextEditingHost*>(Base->Editor) : nullptr;
}

void claItemText::UpdateSelection() const
{
    if (Base && Base->Editor)
        Base->Editor->UpdateSelection();
}

void claItemText::SetSaveChanges() const
{
    if (Base && Base->Editor)
        Base->Editor->CallSetSaveChanges();
}

// Records an undo step only if the text has flagged an edit, and clears the flag so that the same
// edit is not recorded twice. A run of 0 makes a step of its own; any other number is passed on
// with this item, so that keys of one run can be told to belong together.
void claItemText::RecordEdit(quint64 run, const Selection& before)
{
    claStyledText& text = TheText();
    if (!text.ActionItemEdited)
        return;
    text.ActionItemEdited = false;
    if (!Base || !Base->Editor)
        return;
    // mStepStart holds the selection from before the edit only while the editor takes the step,
    // and gets its old value back on leaving.
    const QScopedValueRollback asking(mStepStart, std::optional(before));
    if (run == 0)
        Base->Editor->CallSetUndoStep();
    else
        Base->Editor->CallSetUndoStepOfRun(run, this);
}

// Keeps one run number for successive keys of the same kind. Typing "ab" and then pressing
// Backspace uses two runs: a and b share the first, and the Backspace opens the second. mRunStart
// keeps the selection from before the first key of the run, so later keys pass that one on and not
// their own.
void claItemText::RecordTyping(bool deleting, const Selection& before)
{
    if (mTypingRun == 0 || mTypingDeletes != deleting) {
        mTypingRun = UndoRuns::New();
        mRunStart = before;
    }
    mTypingDeletes = deleting;
    RecordEdit(mTypingRun, mRunStart);
}

// Starts with the caret at the very beginning and no edit pending, so that changes made before
// editing are not counted as typing. The undo lock set here is released in Event_EditDeactivate.
bool claItemText::Event_EditActivate(int32_t, int32_t)
{
    if (TextEditingHost* host = EditingHost()) {
        host->SetTextCursor(true);
        host->SetLockUndo(true);
    }
    claStyledText& text = TheText();
    text.SetSelection(0, 0);
    Checked(text.BlinkTimer).Activate();
    text.ActionItemEdited = false;
    mEditing = true;
    EndTypingRun();
    return true;
}

bool claItemText::Event_EditDeactivate(int32_t, int32_t)
{
    claStyledText& text = TheText();
    Checked(text.BlinkTimer).Deactivate();
    text.SelFrom = 0;
    text.SelTo = 0;
    // The lock goes before the remaining edits are recorded below.
    if (TextEditingHost* host = EditingHost())
        host->SetLockUndo(false);
    mEditing = false;
    EndTypingRun();
    // What the edits did not record yet becomes a step of its own.
    if (text.ActionItemEdited && Base && Base->Editor)
        Base->Editor->CallSetUndoStep();
    return false;
}

bool claItemText::Event_KeyDown(const QString& key)
{
    // The modifiers as of this key: those held now may differ when keys come in fast.
    return PressKey(key, QGuiApplication::keyboardModifiers());
}

// Handles one key and returns false for those left to the caller: an empty key and Escape. The
// state before the edit is read first, then the key deletes, moves or types, and finally the
// changed rows are worked out. If they can't be, because there is no host, the old layout did not
// match or the text gave no rows, the whole selection display is updated instead.
bool claItemText::PressKey(const QString& key, Qt::KeyboardModifiers modifiers)
{
    if (key.isEmpty())
        return false;
    const int code = key.at(0).unicode();
    if (code == CodeEscape)
        return false;
    claStyledText& text = TheText();
    const bool moves = (code >= CodeLeft && code <= CodeDown) || code == CodeHome || code == CodeEnd
        || code == CodePageUp || code == CodePageDown;
    // What the inspector shows: an edit that leaves it as it was needs no new rows.
    const Dictionary shown = *text.SelectionDyn;
    // All read before the edit.
    const int32_t editStart = EditStart(code);
    const bool shownAsDrawn = DrawnAsShown();
    const Selection before = CurrentSelection();
    if (code == CodeBackspace || code == CodeForwardDelete) {
        text.DeleteSelection(code == CodeForwardDelete);
        SetSaveChanges();
        RecordTyping(true, before);
    } else if (moves) {
        // Without Shift both ends land on the new caret. With Shift only SelTo moves: 3..5 and
        // Shift+Right give 3..6. Either way the typing run ends, so text typed at the new place
        // becomes a separate run.
        const int32_t caret = MovedCaret(code, modifiers);
        text.SetSelection(modifiers & Qt::ShiftModifier ? text.SelFrom : caret, caret);
        EndTypingRun();
    } else {
        TypeCharacter(key, code, modifiers, before);
    }
    TextEditingHost* host = EditingHost();
    std::optional<claStyledText::ChangedRows> changed;
    if (host && shownAsDrawn)
        changed = moves ? RowsOfMove(text, before) : text.RelayOutAfterEdit(editStart, text.SelTo);
    // A word wider than the box widens it: every line wraps anew.
    if (!changed || text.MaxWordWidth > claItemContentZoom::ContentWidth(*this)) {
        UpdateSelection();
        return true;
    }
    // The box takes the text's new height before the canvas lays the page out around it.
    MinHeight = text.LaidOutHeight();
    // Canvas rows: the text is drawn at the canvas's zoom, a pixel more for the rounding.
    const double zoom = claItemContentZoom::ZoomOf(*this);
    // With DrawContentY 100, a zoom of 1.5 and a Top of 10, the redraw starts at 100 + 15 - 1 =
    // 114. A missing Bottom means that everything below has changed too.
    const int32_t above = DrawContentY + qFloor(changed->Top * zoom) - 1;
    const int32_t below =
        changed->Bottom ? DrawContentY + qCeil(*changed->Bottom * zoom) + 1 : std::numeric_limits<int32_t>::max();
    if (shown.SameEntries(*text.SelectionDyn))
        host->RefreshBetween(above, below);
    else
        host->UpdateSelectionBetween(above, below);
    return true;
}

// The first position the key can alter, from which the text is laid out again. A selection is
// replaced from its start and a forward delete leaves what precedes the caret alone. Backspace
// reaches back one character, which PreviousCharacter measures, and typing begins at the caret. It
// must be asked before the edit, while the old selection still stands.
int32_t claItemText::EditStart(int code) const
{
    const claStyledText& text = TheText();
    if (text.SelLength() > 0 || code == CodeForwardDelete)
        return text.SelStart();
    return code == CodeBackspace ? text.PreviousCharacter(text.SelTo) : text.SelTo;
}

// Tells whether the line tables of the last drawing can be used for the current box. The width
// must be the one drawn with, since another width wraps differently, and there must be one more
// line start than line tops: 3 tops go with 4 starts.
bool claItemText::DrawnAsShown() const
{
    const claStyledText& text = TheText();
    return text.DrawnWidth == claItemContentZoom::ContentWidth(*this) && text.DrawLineTop.size() + 1 == text.DrawLineStart.size();
}

// Works from SelTo, the moving end. With 2..5 selected, a plain Left or Right only drops the
// selection and leaves the caret at 5, while Shift+Left moves it to 4. Control turns Left and
// Right into word moves, and the other keys except the page keys into jumps to the start or end of
// the text.
int32_t claItemText::MovedCaret(int code, Qt::KeyboardModifiers modifiers) const
{
    const claStyledText& text = TheText();
    const int32_t caret = text.SelTo;
    const bool control = modifiers & Qt::ControlModifier;
    const bool moves = text.SelFrom == caret || (modifiers & Qt::ShiftModifier);
    switch (code) {
    case CodeLeft:
        if (control)
            return GetLastWord(caret);
        return moves ? text.PreviousCharacter(caret) : caret;
    case CodeRight:
        if (control)
            return GetNextWord(caret);
        return moves ? text.NextCharacter(caret) : caret;
    case CodeHome:
        return control ? 0 : GetLineStart(caret);
    case CodeEnd:
        return control ? text.GetCharCount() : GetLineEnd(caret);
    case CodeUp:
        return control ? 0 : GetLastLine(caret);
    case CodePageUp:
        return CaretAPageAway(caret, -1);
    case CodePageDown:
        return CaretAPageAway(caret, 1);
    default:
        return control ? text.GetCharCount() : GetNextLine(caret);
    }
}

// Looks up the character one view height above or below the caret at the same horizontal place.
// The view is measured on the canvas and the text at 100 %, hence the division: a view of 600 at
// zoom 2 is 300 in the text. Without a caret box or host the caret stays put.
int32_t claItemText::CaretAPageAway(int32_t caret, int32_t direction) const
{
    claStyledText& text = TheText();
    const std::optional<QRect> box = text.CaretBox(caret);
    const TextEditingHost* host = EditingHost();
    if (!box || !host)
        return caret;
    const double page = host->ViewHeight() / claItemContentZoom::ZoomOf(*this);
    return text.GetCharAtPos(box->left(), box->top() + qRound(direction * page));
}

// Gives a box only while editing and while the layout matches the box on the canvas; the position
// comes from the line tables, which would otherwise be out of date.
std::optional<QRect> claItemText::Event_GetCaretBox() const
{
    if (!mEditing || !DrawnAsShown())
        return std::nullopt;
    const std::optional<QRect> box = TheText().CaretBox(TheText().SelTo);
    return box ? std::optional(OnCanvas(*box)) : std::nullopt;
}

// Rounds outwards so that the scaled box covers all the pixels touched. At zoom 1.5, left 3 and
// width 1 run from 4.5 to 6, which becomes 4 to 6, a width of 2.
QRect claItemText::OnCanvas(const QRect& box) const
{
    const double zoom = claItemContentZoom::ZoomOf(*this);
    const auto scaled = [zoom](int32_t from, int32_t length, int32_t origin) {
        return std::pair(origin + qFloor(from * zoom), origin + qCeil((from + length) * zoom));
    };
    const auto [left, right] = scaled(box.left(), box.width(), DrawContentX);
    const auto [top, bottom] = scaled(box.top(), box.height(), DrawContentY);
    return QRect(left, top, right - left, bottom - top);
}

// Return is the one code below 32 that is inserted. Other control codes, and keys held with a
// modifier from NoTyping, beep and leave text and undo untouched.
void claItemText::TypeCharacter(const QString& key, int code, Qt::KeyboardModifiers modifiers, const Selection& before)
{
    const bool control = code < 32 && code != CodeReturn;
    if (control || (modifiers & NoTyping)) {
        if (TextEditingHost* host = EditingHost())
            host->Beep();
    } else {
        TheText().InsertText(key);
        SetSaveChanges();
        RecordTyping(false, before);
    }
    if (App::Preferences().DebugMode) {
        MessageDialog message;
        message.Message = u'"' + key + QStringLiteral("\" ") + QString::number(code);
        message.ShowModal();
    }
}

int32_t claItemText::GetNextLineStart(int32_t position) const
{
    const claStyledText& text = TheText();
    for (int32_t start : text.DrawLineStart)
        if (start > position)
            return start;
    return text.GetCharCount();
}

// Looks from one position earlier, so a caret standing at a line start yields the line before it.
// GetLastLine and GetNextLine rely on this.
int32_t claItemText::GetLastLineStart(int32_t position) const
{
    return GetLineStart(position - 1);
}

int32_t claItemText::GetLineStart(int32_t position) const
{
    int32_t last = 0;
    for (int32_t start : TheText().DrawLineStart)
        if (start <= position)
            last = start;
    return last;
}

// Stops before the space or CR that ends the line, since the position after it already belongs to
// the next line. With lines starting at 0 and 4 and a space at 3, End goes to 3; if a word is
// broken there, it goes to 4.
int32_t claItemText::GetLineEnd(int32_t position) const
{
    const claStyledText& text = TheText();
    for (int32_t start : text.DrawLineStart)
        if (start > position)
            return IsSeparator(text.CharAt(start - 1)) ? start - 1 : start;
    return text.GetCharCount();
}

// Keeps the distance from the line start. With lines at 0, 10 and 20, position 25 gives 10 + 5 =
// 15. Position 20 counts as 10 characters into the line at 10, so it gives 0 + 10 = 10, again a
// line start.
int32_t claItemText::GetLastLine(int32_t position) const
{
    const int32_t start = GetLastLineStart(position);
    return start == 0 ? 0 : GetLastLineStart(start) + (position - start);
}

// With the same counting as GetLastLine, lines at 0, 10 and 20 take position 3 to 10 + 3 = 13, and
// position 10 to 10 + 10 = 20.
int32_t claItemText::GetNextLine(int32_t position) const
{
    const int32_t start = GetLastLineStart(position);
    return GetNextLineStart(start) + (position - start);
}

int32_t claItemText::GetLastWord(int32_t position) const
{
    return TheText().PreviousWord(position);
}

int32_t claItemText::GetNextWord(int32_t position) const
{
    return TheText().NextWord(position);
}

bool claItemText::Event_MouseDown(int32_t x, int32_t y)
{
    claStyledText& text = TheText();
    const int32_t position = CharAt(*this, x, y);
    text.SetSelection(position, position);
    EndTypingRun();
    UpdateSelection();
    return true;
}

// SelFrom stays where the button went down, so dragging back past it makes a selection that runs
// backwards.
void claItemText::Event_MouseDrag(int32_t x, int32_t y)
{
    claStyledText& text = TheText();
    text.SetSelection(text.SelFrom, CharAt(*this, x, y));
    UpdateSelection();
}

// With DrawContentX 10 and DrawContentWidth 100, an x from 11 to 110 is inside.
void claItemText::Event_MouseMove(int32_t x, int32_t y)
{
    // The left and top edges lie outside the content box, the right and bottom ones inside.
    const bool inside = DrawContentX < x && x <= DrawContentX + DrawContentWidth && DrawContentY < y
        && y <= DrawContentY + DrawContentHeight;
    if (TextEditingHost* host = EditingHost())
        host->SetTextCursor(inside);
}

void claItemText::Event_MouseExit()
{
    if (TextEditingHost* host = EditingHost())
        host->SetTextCursor(false);
}

// Widens from the clicked position to the nearest separators on both sides. In "one two" a click
// at 5 selects 4..7; one at 3, just before the space, selects 0..3.
bool claItemText::Event_DoubleClick(int32_t x, int32_t y)
{
    claStyledText& text = TheText();
    const int32_t position = CharAt(*this, x, y);
    const QString plain = text.GetText(0, 0);
    int32_t start = position;
    while (start > 0 && !IsSeparator(plain.at(start - 1)))
        --start;
    int32_t end = position;
    while (end < plain.size() && !IsSeparator(plain.at(end)))
        ++end;
    text.SetSelection(start, end);
    EndTypingRun();
    UpdateSelection();
    return false;
}

// Only enables items that would have an effect: an empty text offers no Select All, since 0 is not
// less than 0.
void claItemText::Event_EnableMenuItems()
{
    TextEditingHost* host = EditingHost();
    if (!host)
        return;
    const claStyledText& text = TheText();
    if (ClipboardFormats::HasTextOr(StyledTextMimeType))
        host->EnableMenuItem(QStringLiteral("EditPaste"));
    if (text.SelLength() < text.GetCharCount())
        host->EnableMenuItem(QStringLiteral("EditSelectAll"));
    if (text.SelLength() > 0) {
        for (const char* item : {"EditDeselectAll", "EditClear", "EditCopy", "EditCut"})
            host->EnableMenuItem(QLatin1String(item));
    }
}

bool claItemText::Event_MenuEditSelectAll()
{
    claStyledText& text = TheText();
    text.SetSelection(0, text.GetCharCount());
    EndTypingRun();
    UpdateSelection();
    return false;
}

// Collapses to the start of the selection, whichever way it was dragged.
bool claItemText::Event_MenuEditDeselectAll()
{
    claStyledText& text = TheText();
    text.SetSelection(text.SelStart(), text.SelStart());
    EndTypingRun();
    UpdateSelection();
    return false;
}

bool claItemText::Event_MenuEditClear()
{
    const Selection before = CurrentSelection();
    TheText().DeleteSelection(false);
    UpdateSelection();
    SetSaveChanges();
    RecordStep(before);
    return false;
}

bool claItemText::Event_MenuEditCopy()
{
    claStyledText& text = TheText();
    // The clipboard takes ownership of this object. It carries both forms, so that a paste here
    // keeps the styles and other programs get plain text.
    auto* data = new QMimeData;
    data->setData(StyledTextMimeType, text.GetStyledText(text.SelStart(), text.SelLength()).toUtf8());
    // Other programs end lines with LF.
    data->setText(text.GetText(text.SelStart(), text.SelLength()).replace(u'\r', u'\n'));
    QGuiApplication::clipboard()->setMimeData(data);
    return false;
}

bool claItemText::Event_MenuEditCut()
{
    // The copy comes first, as the deletion leaves nothing selected to copy.
    CallMenuEditCopy();
    const Selection before = CurrentSelection();
    TheText().DeleteSelection(false);
    UpdateSelection();
    SetSaveChanges();
    RecordStep(before);
    return false;
}

bool claItemText::Event_MenuEditPaste()
{
    claStyledText& text = TheText();
    const Selection before = CurrentSelection();
    // The clipboard may give no data at all. The styled form is preferred, since the plain one
    // beside it has lost the styles.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasFormat(StyledTextMimeType))
        text.SetStyledTextInSelection(QString::fromUtf8(data->data(StyledTextMimeType)));
    else if (data && data->hasText())
        text.InsertText(data->text());
    UpdateSelection();
    SetSaveChanges();
    RecordStep(before);
    return false;
}
