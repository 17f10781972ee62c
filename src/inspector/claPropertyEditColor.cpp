/*
 * Draws a colour as a swatch and a code box and edits it in two ways. The swatch asks the host for
 * a colour and stores it within the click. The code box only opens an inline field, whose text
 * comes back later through Event_EditorChangeValue. Drawing records where that field belongs, so
 * the row has to be drawn before the field can be shown in its place.
 */
#include "inspector/claPropertyEditColor.h"

#include "inspector/InspectorDrawing.h"
#include "inspector/InspectorHost.h"
#include "model/ColorLibrary.h"

#include <QPainter>

claPropertyEditColor::claPropertyEditColor(const DynPtr& dyn, const QString& caption, const QString& key,
                                           claProject* project, const QString& checkboxKey)
    : claPropertyEdit(dyn, caption, project, checkboxKey)
    , TheColor(key)
{
}

QString claPropertyEditColor::CodeText() const
{
    return QLatin1Char('#') + ColorLibrary::GetCodeOfColor(Dyn->ColorValue(TheColor));
}

claPropertyEditColor::ClickZone claPropertyEditColor::ZoneAt(int32_t left, int32_t x)
{
    // With left at 100, clicks up to 120 hit the swatch, 121 and 122 fall in the gap, and 123
    // onwards is the code box.
    if (x <= left + 20)
        return ClickZone::Swatch;
    if (x >= left + 23)
        return ClickZone::Code;
    return ClickZone::Gap;
}

void claPropertyEditColor::Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height)
{
    // Outlines are drawn one pixel narrower than their size: a 1-pixel pen covers the far edge.
    g.setPen(InspectorDrawing::DarkBevelColor());
    g.drawRect(left + 2, top + 2, 18 - 1, height - 4 - 1);
    g.fillRect(left + 3, top + 3, 16, height - 6, Dyn->ColorValue(TheColor));
    g.drawRect(left + 23, top + 2, width - 25 - 1, height - 4 - 1);
    // Lies just inside the outline drawn above: in a box 100 wide the outline spans 75 pixels and
    // the field 73. ShowField reuses it to put the inline field exactly over the painted box.
    mFieldPlace = QRect(left + 24, top + 3, width - 27, height - 6);
    g.fillRect(mFieldPlace, Qt::white);
    g.setPen(InspectorDrawing::TextColor(IsLive()));
    InspectorDrawing::SetTextSize(g, 10);
    const int32_t baseline = InspectorDrawing::CentredBaseline(g, top, height, 10);
    InspectorDrawing::DrawFitted(g, CodeText(), left + 28, baseline, width - 31);
}

bool claPropertyEditColor::Event_EditorAction(int32_t left, int32_t, int32_t x, int32_t, int32_t, int32_t)
{
    switch (ZoneAt(left, x)) {
    case ClickZone::Swatch:
        return PickColor();
    case ClickZone::Code:
        ShowField();
        // Nothing is stored yet, so no change is reported; that follows when the field hands back
        // its text.
        return false;
    case ClickZone::Gap:
        return false;
    }
    return false;
}

bool claPropertyEditColor::PickColor()
{
    InspectorHost* host = Host();
    // An invalid colour means there is nothing to store, and a missing host yields one as well.
    const QColor chosen = host ? host->ChooseColor(Dyn->ColorValue(TheColor)) : QColor();
    if (!chosen.isValid())
        return false;
    // Rebuilding the colour from its rgb value drops any transparency, so the stored colour is
    // opaque.
    Dyn->SetValue(TheColor, QColor(chosen.rgb()));
    return true;
}

bool claPropertyEditColor::Event_SetFocus()
{
    ShowField();
    return true;
}

void claPropertyEditColor::ShowField()
{
    if (InspectorHost* host = Host())
        host->ShowInlineEdit(shared_from_this(), mFieldPlace, CodeText());
}

void claPropertyEditColor::Event_EditorChangeValue(const QVariant& value)
{
    // The field is closed whether or not its text is accepted, and before the base row rebuilds
    // the selection.
    if (InspectorHost* host = Host())
        host->HideInlineEdit();
    // A code that is no colour keeps the stored one.
    if (const std::optional<QColor> color = ColorLibrary::ColorOfTypedCode(value.toString()))
        Dyn->SetValue(TheColor, *color);
}

bool claPropertyEditColor::AcceptsCode(const QString& typed)
{
    return ColorLibrary::ColorOfTypedCode(typed).has_value();
}
