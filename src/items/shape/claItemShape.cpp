/*
 * Keeps a shape's settings in the item's property bag and derives from them the canvas drawing,
 * the smallest size, the inspector rows and the HTML. All four depend on HasShape and then on the
 * form stored under Shape, so a new form has to be considered in each. The PNG export calls back
 * into the drawing, so page and canvas share that code. Rectangles and lines are described a
 * second time as CSS, so a change to how they are drawn has to be carried over by hand.
 */
#include "items/shape/claItemShape.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditColor.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "media/claGraphicsLibrary.h"
#include "model/ColorLibrary.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

QString Declaration(const QString& text)
{
    return text + EndOfLine();
}

// The arc is the diameter of a corner and is halved here into the radii Qt expects: an arc of 10
// gives corners of radius 5.
void FillRoundedRect(QPainter& g, const QRect& rect, double arc, const QColor& colour)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), arc / 2, arc / 2);
    g.fillPath(path, colour);
}

void FillOval(QPainter& g, const QRect& rect, const QColor& colour)
{
    QPainterPath path;
    path.addEllipse(QRectF(rect));
    g.fillPath(path, colour);
}

// The outline of rect, thickness pixels wide, inside rect.
void FillFrame(QPainter& g, const QRect& rect, int32_t thickness, const QColor& colour)
{
    // A negative thickness would put the second rectangle outside the first and paint a ring
    // around the shape.
    if (thickness <= 0)
        return;
    QPainterPath frame;
    frame.addRect(QRectF(rect));
    frame.addRect(QRectF(rect.adjusted(thickness, thickness, -thickness, -thickness)));
    // Under the odd-even rule the area inside both rectangles counts as outside, which leaves the
    // middle open. A 10 by 10 rectangle with thickness 3 keeps a 4 by 4 hole, so the fill painted
    // before stays visible there.
    frame.setFillRule(Qt::OddEvenFill);
    g.fillPath(frame, colour);
}

} // namespace

int32_t claItemShape::Value(const QString& key) const
{
    return Bag().IntegerValue(key);
}

// The bag keeps the stored width while the border is switched off, so geometry has to use this
// value and not BorderWidth itself. With HasBorder off and a stored width of 3 the result is 0,
// and the inner rectangle in Event_Update equals the outer one.
int32_t claItemShape::EffectiveBorderWidth() const
{
    return Bag().BooleanValue(HasBorderKey) ? Value(BorderWidthKey) : 0;
}

void claItemShape::Event_Construct()
{
    Type = QStringLiteral("Shape");
    claDynamicVariables& bag = Bag();
    bag.SetDefault(HasShapeKey, true);
    // The form is stored as a plain integer, the type Value reads back and the inspector's popup
    // rows use. The enum's numbers are therefore part of the stored data and must not be
    // reordered.
    bag.SetDefault(ShapeKey, int32_t(Rectangle));
    bag.SetDefault(RoundEdgesArcKey, int32_t(5));
    bag.SetDefault(HasBorderKey, true);
    bag.SetDefault(BorderWidthKey, int32_t(3));
    bag.SetDefault(BorderColorKey, QColor(0x00, 0x00, 0x00));
    bag.SetDefault(FillColorKey, QColor(0x99, 0x99, 0x99));
    bag.SetDefault(LineSizeKey, int32_t(3));
}

// The new item gets a duplicate of the bag. The two media arguments are ignored because a shape's
// settings are only flags, numbers and colours, with no media to carry over.
PageItemPtr claItemShape::Event_Duplicate(claProject* project, claMedia*, claMedia*)
{
    return New<claItemShape>(project, Bag().Duplicate());
}

// Lengths of the shape stay canvas pixels at every zoom; only the rectangle handed in is scaled.
void claItemShape::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t w, int32_t h, double)
{
    if (!Bag().BooleanValue(HasShapeKey))
        return;
    const int32_t bw = EffectiveBorderWidth();
    const bool hasBorder = Bag().BooleanValue(HasBorderKey);
    const QColor fill = Bag().ColorValue(FillColorKey);
    const QColor border = Bag().ColorValue(BorderColorKey);
    const QRect outer(x, y, w, h);
    // The border takes its width from both sides: a 200 by 200 box with a border of 3 leaves an
    // inner box of 194 by 194, starting 3 pixels in.
    const QRect inner(x + bw, y + bw, w - 2 * bw, h - 2 * bw);
    // Saving and restoring keeps the antialiasing set for the curved forms from leaking into
    // whatever the caller paints next.
    g.save();
    g.setPen(Qt::NoPen);
    switch (Value(ShapeKey)) {
    case Rectangle:
        g.fillRect(outer, fill);
        if (hasBorder)
            FillFrame(g, outer, bw, border);
        break;
    case RoundedRectangle: {
        // The setting is a corner radius and the helper takes a diameter, hence the doubling. With
        // the defaults, radius 5 and border 3, the outer arc is 10 and the inner one 7, drawn with
        // radii 5 and 3.5. The limit at 0 covers borders wider than the arc.
        const int32_t arc = 2 * Value(RoundEdgesArcKey);
        g.setRenderHint(QPainter::Antialiasing);
        if (hasBorder)
            FillRoundedRect(g, outer, arc, border);
        FillRoundedRect(g, inner, std::max(0, arc - bw), fill);
        break;
    }
    case Oval:
        g.setRenderHint(QPainter::Antialiasing);
        // The whole outer oval is painted in the border colour and the fill then covers its
        // middle, so the border is what remains visible. Swapping the two calls would hide the
        // fill.
        if (hasBorder)
            FillOval(g, outer, border);
        FillOval(g, inner, fill);
        break;
    case Line:
        // A line lies along the top edge of the box, takes its thickness from LineSize whatever
        // the box height, and uses the fill colour. The border settings do not apply to it.
        g.fillRect(QRect(x, y, w, Value(LineSizeKey)), fill);
        break;
    default:
        break;
    }
    g.restore();
}

// The minimum leaves at least one pixel of fill between the borders. With the default border of 3
// a rectangle or oval needs 7 pixels each way, and a rounded rectangle with radius 5 needs 10 + 1
// + 6 = 17, so that opposite corners do not meet. An unknown form leaves the earlier minimum in
// place.
void claItemShape::Event_CalculateMinMax()
{
    if (!Bag().BooleanValue(HasShapeKey)) {
        MinWidth = MinHeight = 1;
        return;
    }
    const int32_t bw = EffectiveBorderWidth();
    switch (Value(ShapeKey)) {
    case Rectangle:
    case Oval:
        MinWidth = MinHeight = 1 + 2 * bw;
        break;
    case RoundedRectangle:
        MinWidth = MinHeight = 2 * Value(RoundEdgesArcKey) + 1 + 2 * bw;
        break;
    case Line:
        MinWidth = 1;
        MinHeight = Value(LineSizeKey);
        break;
    default:
        break;
    }
}

// The popup row carries the HasShape checkbox and is added even when the shape is off, so that it
// can be switched on again. The remaining rows depend on the stored form, so they match it only as
// of the moment the inspector is built.
void claItemShape::Event_BuildPropertiesSelected(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Text("ShapePropertyShape"));
    auto kind = std::make_shared<claPropertyEditPopup>(Dyn, Text("ShapePropertyHasShape"), ShapeKey, Base, HasShapeKey);
    kind->AddRow(int32_t(Rectangle), Text("ShapePropertyHasShapeRectangle"));
    kind->AddRow(int32_t(RoundedRectangle), Text("ShapePropertyHasShapeRoundedRectangle"));
    kind->AddRow(int32_t(Oval), Text("ShapePropertyHasShapeOval"));
    kind->AddRow(int32_t(Line), Text("ShapePropertyHasShapeLine"));
    section->Properties.Append(kind);
    if (Bag().BooleanValue(HasShapeKey)) {
        const int32_t form = Value(ShapeKey);
        const auto number = [this](const char* caption, const QString& key, const QString& checkbox = QString()) {
            return std::make_shared<claPropertyEditText>(Dyn, Text(caption), key, claPropertyEditText::TypeInteger,
                                                         nullptr, checkbox);
        };
        if (form == RoundedRectangle)
            section->Properties.Append(number("ShapePropertyArc", RoundEdgesArcKey));
        section->Properties.Append(
            std::make_shared<claPropertyEditColor>(Dyn, Text("ShapePropertyFillColor"), FillColorKey, nullptr, QString()));
        if (form == Line) {
            section->Properties.Append(number("ShapePropertySize", LineSizeKey));
        } else {
            auto width = number("ShapePropertyBorderWidth", BorderWidthKey, HasBorderKey);
            auto colour = std::make_shared<claPropertyEditColor>(Dyn, Text("ShapePropertyBorderColor"), BorderColorKey,
                                                                 nullptr, QString());
            // The colour row has no checkbox key of its own; it is attached to the width row,
            // which carries HasBorder.
            width->CallAddEnableItem(colour);
            section->Properties.Append(width);
            section->Properties.Append(colour);
        }
    }
    inspector.Section.Append(section);
}

void claItemShape::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t,
                                int32_t)
{
    if (!Bag().BooleanValue(HasShapeKey))
        return;
    switch (Value(ShapeKey)) {
    case Rectangle:
        ExportRectangle(file, width, height);
        break;
    case Line:
        ExportLine(file, width);
        break;
    // Rounded rectangles and ovals come here, as does any unknown form, for which Event_Update
    // paints nothing.
    default:
        ExportPicture(file, website, width, height);
        break;
    }
}

void claItemShape::ExportRectangle(claHtmlFile& file, int32_t width, int32_t height)
{
    QString css = Declaration(QStringLiteral("width:%1px;").arg(width)) + Declaration(QStringLiteral("height:%1px;").arg(height))
        + Declaration(QStringLiteral("background-color:#") + ColorLibrary::GetCodeOfColor(Bag().ColorValue(FillColorKey)) + ';');
    if (Bag().BooleanValue(HasBorderKey))
        css += Declaration(QStringLiteral("border-width:%1px;").arg(Value(BorderWidthKey))) + Declaration(QStringLiteral("border-style:solid;"))
            + Declaration(QStringLiteral("border-color:#") + ColorLibrary::GetCodeOfColor(Bag().ColorValue(BorderColorKey)) + ';');
    // The name passed in is only a proposal; the div has to use the class name that AddStyle
    // returns.
    const QString name = Checked(file.Style).AddStyle(QStringLiteral("rectangle"), css);
    file.WriteLine(QStringLiteral("<div class=\"") + name + QStringLiteral("\">"));
    file.WriteLine(QStringLiteral("</div>"));
}

// The thickness is written as a top border in the fill colour, so a LineSize of 3 gives
// border-top-width:3px. The item's height is not needed.
void claItemShape::ExportLine(claHtmlFile& file, int32_t width)
{
    const QString css = Declaration(QStringLiteral("width:%1px;").arg(width)) + Declaration(QStringLiteral("height:1px;"))
        + Declaration(QStringLiteral("border-top-width:%1px;").arg(Value(LineSizeKey))) + Declaration(QStringLiteral("border-top-style:solid;"))
        + Declaration(QStringLiteral("border-top-color:#") + ColorLibrary::GetCodeOfColor(Bag().ColorValue(FillColorKey)) + ';');
    const QString name = Checked(file.Style).AddStyle(QStringLiteral("line"), css);
    file.WriteLine(QStringLiteral("<div class=\"") + name + QStringLiteral("\"></div>"));
}

// Drawn on a transparent picture, the pixels outside the shape stay transparent in the PNG.
// A box below one pixel still gets a one-pixel picture, so the page keeps its img element; a
// picture that cannot be made leaves the frame empty.
void claItemShape::ExportPicture(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height)
{
    QImage picture = claGraphicsLibrary::NewPicture(std::max(width, 1), std::max(height, 1));
    if (picture.isNull()) {
        claSitePages::Of(website).AddPictureNotMade(file, *this, QSize(width, height));
        return;
    }
    {
        // The inner block ends the painter before the picture is encoded below; a QImage should
        // not be read while a painter is still active on it.
        QPainter g(&picture);
        CallUpdate(g, 0, 0, picture.width(), picture.height(), 1.0);
    }
    const QString folder = website.GetMediaFolder();
    // The website's counter goes into the file name to tell the pictures of different shapes
    // apart.
    QString name = QStringLiteral("item_shape_%1.png").arg(website.ObjectCounterIncrese());
    try {
        // Write returns the name to use from here on, so the address must be built after this
        // call. If writing fails, the error is added to the website's errors, the proposed name
        // stays and the img element is still written.
        name = website.GeneratedFiles.Write(folder, name, App::GraphicsLibrary().PictureToBin(picture, QStringLiteral("png")));
    } catch (const BuildWriteError& error) {
        website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorFileWrite"), error.File, error.Reason));
    }
    const QString address = website.GetAddressToFile(Checked(file.File).OutputFile, QDir(folder).filePath(name));
    // The style keeps the requested size even where the picture itself was raised to one pixel.
    const QString css = Declaration(QStringLiteral("width: %1px;").arg(width)) + QStringLiteral("height: %1px;").arg(height);
    const QString style = Checked(file.Style).AddStyle(QStringLiteral("rectangle"), css);
    file.Write(QStringLiteral("<img src=\"") + address
               + QStringLiteral("\" alt=\"\" class=\"") + style + QStringLiteral("\" />"));
}
