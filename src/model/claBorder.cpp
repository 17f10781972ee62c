/*
 * Keeps the width and colour of four border sides in the owner's bag, draws them as four polygons
 * and writes them as CSS. Keys are handled in the order left, right, top, bottom, while CSS wants
 * top, right, bottom, left; Export makes that change when it calls ShortestForm. Drawing scales
 * each width by the zoom through ScaledWidth, whereas Export writes the stored widths unscaled.
 */
#include "model/claBorder.h"

#include "model/ColorLibrary.h"
#include "model/EndOfLine.h"
#include "inspector/claPropertyEditColor.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditTextHeightReduce.h"
#include "inspector/claPropertyEditTextWidthReduce.h"
#include "services/Multilingual.h"
#include "platform/Digits.h"
#include "platform/NumberUtils.h"

#include <QPainter>
#include <QPolygon>
#include <QStringBuilder>

namespace {

const QString Sides[] = {claBorder::LeftSide, claBorder::RightSide, claBorder::TopSide, claBorder::BottomSide};

// One, two (top/bottom then left/right) or four values in CSS order top, right, bottom, left.
QString ShortestForm(const QString& top, const QString& right, const QString& bottom, const QString& left,
                     QLatin1String separator)
{
    // Together these comparisons mean that all four are equal: four widths of 5px become just 5px.
    if (left == right && top == bottom && left == top)
        return top;
    if (left == right && top == bottom)
        return top % separator % left;
    // The three-value form of CSS is not used: 1px, 2px, 3px, 2px is written in full although left
    // equals right.
    return top % separator % right % separator % bottom % separator % left;
}

// Each side's width key name, then its colour's.
const QList<QString>& PartNames()
{
    // For side i the width name is at 2 * i and the colour name at 2 * i + 1; the constructor and
    // Export index by this rule.
    static const QList<QString> names{claBorder::WidthNames[0], claBorder::ColorNames[0], claBorder::WidthNames[1],
                                      claBorder::ColorNames[1], claBorder::WidthNames[2], claBorder::ColorNames[2],
                                      claBorder::WidthNames[3], claBorder::ColorNames[3]};
    return names;
}

}

claBorder::claBorder(DynPtr dyn, const QString& prefix, claProject* project, int32_t leftWidth, int32_t rightWidth,
                     int32_t topWidth, int32_t bottomWidth, bool changeSize)
    : claItemPart(std::move(dyn), prefix, project), ChangeSize(changeSize)
{
    const QList<QString> keys = Keys(PartNames());
    // Must follow the side order of WidthNames, or a default lands on another side.
    const int32_t widths[] = {leftWidth, rightWidth, topWidth, bottomWidth};
    claDynamicVariables& bag = Bag();
    for (int i = 0; i < 4; ++i) {
        // A width or colour already in the bag is kept; these fill only absent keys, with black as
        // the colour.
        bag.SetDefault(keys[2 * i], widths[i]);
        bag.SetDefault(keys[2 * i + 1], QColor(0, 0, 0));
    }
}

// The side is put into the key name unchecked, so it must be one of the four side names. A width
// of 4 at zoom 1.5 gives 6.
int32_t claBorder::ScaledWidth(const QString& side, double zoom) const
{
    return DoubleToInt32(Bag().IntegerValue(Key(QStringLiteral("Border%1Width").arg(side))) * zoom);
}

void claBorder::Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) const
{
    const int32_t l = ScaledWidth(LeftSide, zoom);
    const int32_t r = ScaledWidth(RightSide, zoom);
    const int32_t t = ScaledWidth(TopSide, zoom);
    const int32_t b = ScaledWidth(BottomSide, zoom);
    // The rectangle is taken as already in screen pixels; only the side widths are multiplied by
    // the zoom.
    const int32_t xr = x + width;
    const int32_t yb = y + height;
    const auto side = [&](const QString& name, int32_t scaled, const QPolygon& shape) {
        // A side without width is skipped, and its neighbours then end square at that corner,
        // since the inset there is 0.
        if (scaled <= 0)
            return;
        g.save();
        // An outline would add its own stroke around the shape and make the side thicker than its
        // width.
        g.setPen(Qt::NoPen);
        g.setBrush(Bag().ColorValue(Key(QStringLiteral("Border%1Color").arg(name))));
        g.drawPolygon(shape);
        g.restore();
    };
    // Neighbouring sides share the slanted edge from outer to inner corner. For a rectangle of 100
    // x 50 at 0, 0 with left and right 10 and top 5, the top runs from 0,0 and 100,0 down to 90,5
    // and 10,5, and the left side starts along the same line from 0,0 to 10,5.
    side(RightSide, r, QPolygon({{xr - r, y + t}, {xr, y}, {xr, yb}, {xr - r, yb - b}}));
    side(LeftSide, l, QPolygon({{x, y}, {x + l, y + t}, {x + l, yb - b}, {x, yb}}));
    side(TopSide, t, QPolygon({{x, y}, {xr, y}, {xr - r, y + t}, {x + l, y + t}}));
    side(BottomSide, b, QPolygon({{x + l, yb - b}, {xr - r, yb - b}, {xr, yb}, {x, yb}}));
}

QString claBorder::Export() const
{
    // Made in one string, from keys made once: every item and menu entry of a build writes its border.
    const QList<QString> keys = Keys(PartNames());
    const claDynamicVariables& bag = Bag();
    QString widths[4];
    QString colors[4];
    for (int i = 0; i < 4; ++i) {
        widths[i] = Digits(bag.IntegerValue(keys[2 * i])).Text() % QLatin1String("px");
        colors[i] = ColorLibrary::GetCodeOfColor(bag.ColorValue(keys[2 * i + 1]));
    }
    const QString eol = EndOfLine();
    // Indexes 2, 1, 3, 0 turn the key order into the CSS order. The first colour's # stands in the
    // text before it; the separator brings one for each further colour.
    return QLatin1String("border-width:") % ShortestForm(widths[2], widths[1], widths[3], widths[0], QLatin1String(" "))
        % QLatin1Char(';') % eol % QLatin1String("border-style:solid;") % eol % QLatin1String("border-color:#")
        % ShortestForm(colors[2], colors[1], colors[3], colors[0], QLatin1String(" #")) % QLatin1Char(';') % eol;
}

void claBorder::Event_BuildProperties(claPropertyEditSection& section)
{
    for (const QString& side : Sides) {
        const QString width = QStringLiteral("Border%1Width").arg(side);
        const QString color = QStringLiteral("Border%1Color").arg(side);
        const QString widthCaption = Multilingual::GetString(QStringLiteral("Border") + width);
        // Left and right borders take room from the width, top and bottom ones from the height, so
        // each pair has its own kind of row; ChangeSize is passed on to both.
        if (side == LeftSide || side == RightSide)
            section.Properties.Append(std::make_shared<claPropertyEditTextWidthReduce>(Dyn, widthCaption, Key(width), ChangeSize));
        else
            section.Properties.Append(std::make_shared<claPropertyEditTextHeightReduce>(Dyn, widthCaption, Key(width), ChangeSize));
        section.Properties.Append(std::make_shared<claPropertyEditColor>(
            Dyn, Multilingual::GetString(QStringLiteral("Border") + color), Key(color), nullptr, QString()));
    }
}
