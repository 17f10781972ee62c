/*
 * Draws and drives one two-column row: caption and optional checkbox on the left half, the kind's
 * editor box on the right. A click is sent by its x to the checkbox or to the editor event, and a
 * change that stands ends in the project's UpdateSelection. The checkbox state is read from the
 * bag each time, while Enabled is a flag on the row itself, set by the row that controls it.
 */
#include "inspector/claPropertyEdit.h"

#include "services/Pictures.h"
#include "inspector/InspectorDrawing.h"
#include "model/claProject.h"
#include "platform/NilObjectException.h"

#include <QPainter>

claPropertyEdit::claPropertyEdit(const DynPtr& dyn, const QString& caption, claProject* project, const QString& checked)
    : Dyn(dyn)
    , HasCheckbox(!checked.isEmpty())
    , Caption(caption)
    , Checked(checked)
    , Base(project)
{
}

bool claPropertyEdit::IsChecked() const
{
    return ::Checked(Dyn).BooleanValue(Checked);
}

bool claPropertyEdit::IsLive() const
{
    return Enabled && (!HasCheckbox || IsChecked());
}

int32_t claPropertyEdit::CaptionWidthLimit(int32_t width) const
{
    if (IsCheckboxOnly())
        return width - 18;
    // The checkbox takes 16 pixels off the caption: in a row 200 wide the limit is 78 with a
    // checkbox and 94 without.
    if (HasCheckbox)
        return static_cast<int32_t>(width / 2.0 - 16 - 6);
    return static_cast<int32_t>(width / 2.0 - 6);
}

int32_t claPropertyEdit::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width)
{
    g.setPen(InspectorDrawing::TextColor(Enabled));
    InspectorDrawing::SetTextSize(g, CaptionTextSize);
    const int32_t baseline = InspectorDrawing::CentredBaseline(g, y, RowHeight, CaptionTextSize);
    InspectorDrawing::DrawFitted(g, Caption, HasCheckbox ? x + 16 : x, baseline, CaptionWidthLimit(width));
    if (HasCheckbox) {
        const QImage& sprite = InspectorDrawing::PictureOf(picPropertyCheckbox());
        // The sprite holds four 16-pixel frames: the right column is checked, the lower row
        // enabled.
        g.drawImage(x - 2, y + 3, sprite, IsChecked() ? 16 : 0, Enabled ? 16 : 0, 16, 16);
    }
    Event_EditorUpdate(g, width / 2, y, width / 2, RowHeight);
    return RowHeight;
}

int32_t claPropertyEdit::Event_GetHeight()
{
    return RowHeight;
}

void claPropertyEdit::Event_AddEnableItem(const std::shared_ptr<claPropertyEdit>& row)
{
    EnableItems.Append(row);
    ::Checked(row).Enabled = IsChecked();
}

bool claPropertyEdit::Event_Action(int32_t x, int32_t y, int32_t width, int32_t top)
{
    if (!Enabled)
        return false;
    // x counts from the row's left edge. At width 201 a click at 100 still belongs to the caption
    // half, as 100 is below 100.5.
    if (x < width / 2.0)
        return HasCheckbox && ToggleCheckbox();
    if (HasCheckbox && !IsChecked())
        return false;
    const bool changed = Event_EditorAction(width / 2, top, x, y, width / 2, RowHeight);
    if (changed)
        RebuildSelection();
    return changed;
}

bool claPropertyEdit::ToggleCheckbox()
{
    const bool old = IsChecked();
    // The new value is stored before the event, so a handler that reads the bag already sees it.
    // On a refusal the old value goes back and the controlled rows keep their state.
    Dyn->SetValue(Checked, !old);
    if (Event_CheckboxAction(!old)) {
        Dyn->SetValue(Checked, old);
        return false;
    }
    for (const auto& row : EnableItems)
        row->Enabled = !old;
    RebuildSelection();
    return true;
}

void claPropertyEdit::Event_ChangeValue(const QVariant& value)
{
    // The kind gives no result here, so the rebuild follows even when it stored nothing.
    Event_EditorChangeValue(value);
    RebuildSelection();
}

void claPropertyEdit::RebuildSelection()
{
    if (Base)
        Base->UpdateSelection();
}

bool claPropertyEdit::EditText(const InspectorDialogs::TextEditor& editor, const QString& key)
{
    if (!editor)
        return false;
    // The dialog works on a local copy, so a cancelled edit leaves the bag untouched.
    QString text = Dyn->StringValue(key);
    if (!editor(text))
        return false;
    Dyn->SetValue(key, text);
    return true;
}
