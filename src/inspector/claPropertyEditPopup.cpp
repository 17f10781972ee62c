/*
 * Draws a row whose value is picked from a menu and stores the pick. A click turns Menu into host
 * entries in the same order, and the index that comes back selects the tag handed to Choose. No
 * selection is kept: which choice counts as current is worked out from the stored value each time
 * it is needed.
 */
#include "inspector/claPropertyEditPopup.h"

#include "services/Pictures.h"
#include "inspector/InspectorDrawing.h"
#include "inspector/InspectorHost.h"

#include <QPainter>

namespace {
constexpr int BandHeight = 23;
constexpr int CapWidth = 23;

// Tags and stored values match only with the same type and value.
bool SameTypedValue(const QVariant& a, const QVariant& b)
{
    // QVariant alone compares numbers across types, so an Int32 1 would equal a Double 1.0; the
    // type test keeps them apart.
    return a.metaType() == b.metaType() && a == b;
}
}

claPropertyEditPopup::claPropertyEditPopup(const DynPtr& dyn, const QString& caption, const QString& key,
                                           claProject* project, const QString& checkboxKey)
    : claPropertyEdit(dyn, caption, project, checkboxKey)
    , Value(key)
{
}

void claPropertyEditPopup::AddRow(const QVariant& tag, const QString& text)
{
    Menu.append(Choice{tag, text, false});
}

void claPropertyEditPopup::AddSeperator()
{
    Menu.append(Choice{QVariant(), QStringLiteral("-"), true});
}

bool claPropertyEditPopup::IsCurrent(const Choice& choice) const
{
    return !choice.IsSeperator && SameTypedValue(choice.Tag, Dyn->Value(Value));
}

const claPropertyEditPopup::Choice* claPropertyEditPopup::CurrentChoice() const
{
    for (const Choice& choice : Menu) {
        if (IsCurrent(choice))
            return &choice;
    }
    return nullptr;
}

bool claPropertyEditPopup::Choose(const QVariant& tag)
{
    const QVariant old = Dyn->Value(Value);
    if (SameTypedValue(tag, old))
        return false;
    // Stored before the event is raised, so that a handler reading the key finds the new value; a
    // refusal puts the old one back.
    Dyn->SetValue(Value, tag);
    if (Event_PopupAction(tag)) {
        Dyn->SetValue(Value, old);
        return false;
    }
    return true;
}

void claPropertyEditPopup::Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height)
{
    const bool live = IsLive();
    const QImage& picture = InspectorDrawing::PictureOf(picPropertyPopupmenu());
    // The picture holds two bands of 23 pixels, one above the other; a live row uses the lower
    // one.
    const int band = live ? BandHeight : 0;
    g.drawImage(left, top, picture, 0, band, CapWidth, BandHeight);
    // One column of pixels is stretched between the two end caps: in a row 100 wide it fills 100 -
    // 46 = 54.
    g.drawImage(QRect(left + CapWidth, top, width - 2 * CapWidth, BandHeight), picture,
                 QRect(CapWidth, band, 1, BandHeight));
    g.drawImage(left + width - CapWidth, top, picture, picture.width() - CapWidth, band, CapWidth, BandHeight);
    g.setPen(InspectorDrawing::TextColor(live));
    InspectorDrawing::SetTextSize(g, 10);
    if (const Choice* current = CurrentChoice()) {
        const int32_t baseline = InspectorDrawing::CentredBaseline(g, top, height, 10);
        // The text starts 8 pixels in and stops 24 short of the right edge, clear of the 23-pixel
        // cap.
        InspectorDrawing::DrawFitted(g, current->Text, left + 8, baseline, width - 32);
    }
}

bool claPropertyEditPopup::Event_EditorAction(int32_t left, int32_t top, int32_t, int32_t, int32_t, int32_t)
{
    InspectorHost* host = Host();
    if (!host)
        return false;
    QList<InspectorHost::MenuEntry> entries;
    for (const Choice& choice : Menu)
        entries.append({choice.Text, !choice.IsSeperator && IsCurrent(choice), choice.IsSeperator});
    const int chosen = host->ChooseFromMenu(entries, QPoint(left, top));
    // An index outside Menu, such as -1 for a closed menu, or one on a separator never reaches
    // Choose.
    return chosen >= 0 && chosen < Menu.size() && !Menu.at(chosen).IsSeperator && Choose(Menu.at(chosen).Tag);
}
