/*
 * Paints the push button that other rows build on, fitting one picture to the width of the editor
 * box. Clicks are left to the derived kinds, since the base row's editor event changes nothing.
 */
#include "inspector/claPropertyEditButton.h"

#include "services/Pictures.h"
#include "inspector/InspectorDrawing.h"
#include "services/Multilingual.h"

#include <QPainter>

namespace {
constexpr int BandHeight = 23;
constexpr int CapWidth = 12;
}

claPropertyEditButton::claPropertyEditButton(const DynPtr& dyn, const QString& caption, const QString& buttonCaption,
                                             claProject* project, const QString& checkboxKey)
    : claPropertyEdit(dyn, caption, project, checkboxKey)
    , ButtonCaption(buttonCaption.isEmpty() ? Multilingual::GetString(QStringLiteral("ButtonChoose...")) : buttonCaption)
{
}

void claPropertyEditButton::Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t)
{
    const bool live = IsLive();
    const QImage& picture = InspectorDrawing::PictureOf(picPropertyButton());
    // The picture holds two bands of equal height, the dimmed one on top and the live one 23
    // pixels below it.
    const int band = live ? BandHeight : 0;
    const int32_t y = top - 1;
    g.drawImage(left, y, picture, 0, band, CapWidth, BandHeight);
    // A single pixel column next to the left cap is stretched over the middle, so the caps keep
    // their shape. In a box 100 wide it covers 76 pixels.
    g.drawImage(QRect(left + CapWidth, y, width - 2 * CapWidth, BandHeight), picture, QRect(CapWidth, band, 1, BandHeight));
    g.drawImage(left + width - CapWidth, y, picture, picture.width() - CapWidth, band, CapWidth, BandHeight);
    g.setPen(InspectorDrawing::TextColor(live));
    InspectorDrawing::SetTextSize(g, 10);
    // Centred on the caption's full width, so a caption too long starts left of the cap.
    const int textWidth = g.fontMetrics().horizontalAdvance(ButtonCaption);
    const auto x = static_cast<int32_t>(left + (width - textWidth) / 2.0);
    InspectorDrawing::DrawFitted(g, ButtonCaption, x, top + 15, width - 32);
}
