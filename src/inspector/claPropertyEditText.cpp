/*
 * Shows a value in a white box and has it edited in the host's inline field. A click or an offered
 * focus opens the field and then raises Event_TextAction; a committed value is stored first and
 * then announced by Event_TextChangeValue.
 */
#include "inspector/claPropertyEditText.h"

#include "inspector/InspectorDrawing.h"
#include "inspector/InspectorHost.h"
#include "platform/TextToInt32.h"

#include <QPainter>

claPropertyEditText::claPropertyEditText(const DynPtr& dyn, const QString& caption, const QString& key, int32_t type,
                                         claProject* project, const QString& checkboxKey)
    : claPropertyEdit(dyn, caption, project, checkboxKey)
    , Text(key)
    , Type(type)
{
}

QString claPropertyEditText::ValueText() const
{
    return Dyn->StringValue(Text);
}

void claPropertyEditText::Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height)
{
    g.fillRect(left + 3, top + 3, width - 6, height - 6, Qt::white);
    g.setPen(InspectorDrawing::DarkBevelColor());
    g.drawRect(left + 2, top + 2, width - 5, height - 5);
    // Kept for ShowField, which puts the inline field over the white box just drawn; until the
    // first drawing the place is empty.
    mFieldPlace = QRect(left + 3, top + 3, width - 6, height - 6);
    g.setPen(InspectorDrawing::TextColor(IsLive()));
    InspectorDrawing::SetTextSize(g, 10);
    const int32_t baseline = InspectorDrawing::CentredBaseline(g, top, height, 10);
    InspectorDrawing::DrawFitted(g, ValueText(), left + 4, baseline, width - 8);
}

bool claPropertyEditText::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    ShowField();
    Event_TextAction();
    // Opening the field changes no value yet, so the click reports no change.
    return false;
}

bool claPropertyEditText::Event_SetFocus()
{
    ShowField();
    Event_TextAction();
    return true;
}

void claPropertyEditText::ShowField()
{
    if (InspectorHost* host = Host())
        host->ShowInlineEdit(shared_from_this(), mFieldPlace, ValueText());
}

void claPropertyEditText::Event_EditorChangeValue(const QVariant& value)
{
    if (InspectorHost* host = Host())
        host->HideInlineEdit();
    // An integer row converts the typed text, so that the key goes on holding an Int32 and not a
    // string.
    if (Type == TypeInteger)
        Dyn->SetValue(Text, TextToInt32(value.toString()));
    else
        Dyn->SetValue(Text, value.toString());
    // Comes after the store because handlers such as claPropertyEditTextSizeReduce read the new
    // value from the key.
    Event_TextChangeValue();
}
