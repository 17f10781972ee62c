/*
 * Checks how a shape item behaves from its stored values alone: default values, smallest size,
 * pixels drawn, inspector rows and exported markup. NewShape makes an item of 200 by 200, and a
 * BagChange, often built by Form, then alters its bag before the item is measured, drawn,
 * inspected or exported. The drawing tests paint on a white picture with a margin and probe single
 * pixels on both sides of an edge. The export tests run through ShapeExport::Export, which returns
 * the markup inside the item's frame and keeps the style rule that was added, while form-dependent
 * results are listed in parameter tables.
 */
#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "ItemInspection.h"
#include "PictureTestSupport.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEdit.h"
#include "inspector/claPropertyEditSection.h"
#include "items/shape/claItemShape.h"
#include "model/claProject.h"
#include "pages/ExportRecorders.h"
#include "support/CaseNames.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using BagChange = std::function<void(claDynamicVariables&)>;

// The setup runs last, after the item is made and its size is set, so whatever it writes replaces
// both the item's defaults and the 200 by 200 given here. An empty setup is skipped, since calling
// an empty std::function throws.
std::shared_ptr<Inspected<claItemShape>> NewShape(claProject* project, const BagChange& setup = {})
{
    auto shape = claPageItem::New<Inspected<claItemShape>>(project, std::make_shared<claDynamicVariables>());
    shape->Bag().SetValue(QStringLiteral("Width"), 200);
    shape->Bag().SetValue(QStringLiteral("Height"), 200);
    if (setup)
        setup(shape->Bag());
    return shape;
}

// Both arguments are captured by value because the returned function outlives this call: the
// parameter tables keep it until their test runs. The form is written first, so that more can add
// to it or overrule it.
BagChange Form(int32_t form, const BagChange& more = {})
{
    return [form, more](claDynamicVariables& bag) {
        bag.SetValue(claItemShape::ShapeKey, form);
        if (more)
            more(bag);
    };
}

// The item is painted 10 pixels in from the left and top, with 10 pixels left over at the right
// and bottom, so its own pixel (0, 0) is picture pixel (10, 10). The size is that on the canvas,
// already zoomed: an item of 200 at zoom 2 is passed as 400. White stands for untouched in the
// tests.
QImage Draw(claItemShape& shape, int width, int height, double zoom = 1.0)
{
    QImage picture(width + 20, height + 20, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter g(&picture);
    shape.CallUpdate(g, 10, 10, width, height, zoom);
    return picture;
}

// The mask drops the alpha byte, so the expected values are plain RGB: opaque black is 0xff000000
// and compares as 0x000000.
QRgb Pixel(const QImage& picture, int x, int y)
{
    return picture.pixel(x, y) & 0xffffff;
}

} // namespace

TEST(claItemShape, ADraggedShapeIsAGreyRectangleInABlackThreePixelBorder)
{
    claProject project;
    auto shape = NewShape(&project);
    EXPECT_EQ(shape->Type, QStringLiteral("Shape"));
    EXPECT_TRUE(shape->Bag().BooleanValue(claItemShape::HasShapeKey));
    EXPECT_EQ(shape->Bag().IntegerValue(claItemShape::ShapeKey), claItemShape::Rectangle);
    EXPECT_EQ(shape->Bag().IntegerValue(claItemShape::RoundEdgesArcKey), 5);
    EXPECT_EQ(shape->Bag().ColorValue(claItemShape::FillColorKey), QColor(0x99, 0x99, 0x99));
    EXPECT_EQ(shape->Bag().ColorValue(claItemShape::BorderColorKey), QColor(0, 0, 0));
    EXPECT_FALSE(shape->CallIsEditable());

    const QImage picture = Draw(*shape, 200, 200);
    KeepForLooking(picture, QStringLiteral("shape_rectangle.png"));
    // The box covers pixels 10 to 209 in both directions. A border of three pixels takes 10, 11
    // and 12, so the fill begins at 13, while 9 and 210 lie just outside and stay white.
    EXPECT_EQ(Pixel(picture, 9, 9), 0xffffffu);
    EXPECT_EQ(Pixel(picture, 10, 10), 0x000000u);
    EXPECT_EQ(Pixel(picture, 12, 100), 0x000000u);
    EXPECT_EQ(Pixel(picture, 13, 100), 0x999999u);
    EXPECT_EQ(Pixel(picture, 209, 209), 0x000000u);
    EXPECT_EQ(Pixel(picture, 210, 210), 0xffffffu);
}

TEST(claItemShape, ACopyKeepsItsValuesAndLoadedValuesWinOverDefaults)
{
    claProject project;
    auto shape = NewShape(&project, Form(claItemShape::Oval));
    auto copy = shape->CallDuplicate(&project, project.Media.get(), project.Media.get());
    EXPECT_EQ(copy->Type, QStringLiteral("Shape"));
    EXPECT_EQ(copy->Bag().IntegerValue(claItemShape::ShapeKey), claItemShape::Oval);
    // Changing the copy must leave the original an oval, which holds only if the two items have
    // separate bags.
    copy->Bag().SetValue(claItemShape::ShapeKey, claItemShape::Line);
    EXPECT_EQ(shape->Bag().IntegerValue(claItemShape::ShapeKey), claItemShape::Oval);
}

struct MinimumCase
{
    QString Name;
    // Applied by NewShape on top of the defaults; an empty function stands for the shape as
    // created.
    BagChange Change;
    int32_t MinWidth;
    int32_t MinHeight;
};

class ShapeMinimum : public testing::TestWithParam<MinimumCase>
{
};

TEST_P(ShapeMinimum, TheMinimumContentSizeFollowsTheFormAndTheBorder)
{
    claProject project;
    auto shape = NewShape(&project, GetParam().Change);
    // 42 is a marker that no other case expects, so it shows whether the calculation set the
    // minimum or left it alone, as it does for the unknown form.
    shape->MinWidth = shape->MinHeight = 42;
    // A size of zero lies below every minimum in the table, so the calculation has to raise the
    // stored width as well, which the last check reads back from the bag.
    shape->Bag().SetValue(QStringLiteral("Width"), 0);
    shape->Bag().SetValue(QStringLiteral("Height"), 0);
    shape->CallCalculateMinMax();
    EXPECT_EQ(shape->MinWidth, GetParam().MinWidth);
    EXPECT_EQ(shape->MinHeight, GetParam().MinHeight);
    EXPECT_EQ(shape->Bag().IntegerValue(QStringLiteral("Width")), GetParam().MinWidth);
}

const BagChange NoBorder = [](claDynamicVariables& bag) { bag.SetValue(claItemShape::HasBorderKey, false); };

// The sums follow from the default border of 3 and arc of 5. A rectangle needs 3 + 1 + 3 = 7, a
// border on both sides of one pixel of content; the rounded one adds an arc at both ends, 7 + 5 +
// 5 = 17, or 1 + 5 + 5 = 11 without the border. A line needs one pixel of length and its own
// thickness as height, here 9.
INSTANTIATE_TEST_SUITE_P(
    Forms, ShapeMinimum,
    testing::Values(MinimumCase{QStringLiteral("rectangle"), {}, 7, 7},
                    MinimumCase{QStringLiteral("rounded rectangle"), Form(claItemShape::RoundedRectangle), 17, 17},
                    MinimumCase{QStringLiteral("oval"), Form(claItemShape::Oval), 7, 7},
                    MinimumCase{QStringLiteral("rectangle without border"), NoBorder, 1, 1},
                    MinimumCase{QStringLiteral("rounded rectangle without border"),
                                Form(claItemShape::RoundedRectangle, NoBorder), 11, 11},
                    MinimumCase{QStringLiteral("line ignores the border"),
                                Form(claItemShape::Line, [](claDynamicVariables& bag) { bag.SetValue(claItemShape::LineSizeKey, 9); }),
                                1, 9},
                    MinimumCase{QStringLiteral("no shape"),
                                [](claDynamicVariables& bag) { bag.SetValue(claItemShape::HasShapeKey, false); }, 1, 1},
                    MinimumCase{QStringLiteral("unknown form keeps the minimum"), Form(7), 42, 42}),
    CaseNames<MinimumCase>([](const MinimumCase& c) { return c.Name; }));

TEST(claItemShape, TheRoundedRectangleHasTransparentCornersAndAnInsetFill)
{
    claProject project;
    auto shape = NewShape(&project, Form(claItemShape::RoundedRectangle));
    // The box spans x 10 to 109 and y 10 to 69. Its corner pixel stays white because the arc cuts
    // it off, while halfway along the top, at x 60, row 11 is border and row 13 is already fill.
    const QImage picture = Draw(*shape, 100, 60);
    KeepForLooking(picture, QStringLiteral("shape_rounded.png"));
    EXPECT_EQ(Pixel(picture, 10, 10), 0xffffffu);
    EXPECT_EQ(Pixel(picture, 60, 11), 0x000000u);
    EXPECT_EQ(Pixel(picture, 60, 13), 0x999999u);
    EXPECT_EQ(Pixel(picture, 60, 40), 0x999999u);
}

TEST(claItemShape, TheOvalLeavesTheCornersOfItsBoxUntouched)
{
    claProject project;
    auto shape = NewShape(&project, Form(claItemShape::Oval));
    const QImage picture = Draw(*shape, 100, 60);
    KeepForLooking(picture, QStringLiteral("shape_oval.png"));
    // The ellipse has its centre near (60, 40) and half axes of 50 and 30. For (12, 12) that gives
    // (48/50)² + (28/30)², about 1.79, which is more than 1 and so outside the oval, though well
    // inside its box.
    EXPECT_EQ(Pixel(picture, 12, 12), 0xffffffu);
    EXPECT_EQ(Pixel(picture, 60, 11), 0x000000u);
    EXPECT_EQ(Pixel(picture, 60, 40), 0x999999u);
}

TEST(claItemShape, TheLineIsABarAlongTheTopWhateverTheHeight)
{
    claProject project;
    auto shape = NewShape(&project, Form(claItemShape::Line));
    const QImage picture = Draw(*shape, 100, 60);
    // The bar has the default thickness of 3 and takes the fill colour, not the border colour:
    // rows 10 to 12 are grey across the full width up to x 109, and row 13 is white although the
    // box is 60 high.
    EXPECT_EQ(Pixel(picture, 10, 10), 0x999999u);
    EXPECT_EQ(Pixel(picture, 109, 12), 0x999999u);
    EXPECT_EQ(Pixel(picture, 50, 13), 0xffffffu);
}

TEST(claItemShape, TheBorderKeepsItsPixelWidthAtEveryZoom)
{
    claProject project;
    auto shape = NewShape(&project);
    // 400 is the item's 200 at zoom 2. The border still covers only 10 to 12; had it been scaled
    // along it would be six pixels wide and pixel 13 would be black.
    const QImage picture = Draw(*shape, 400, 400, 2.0);
    EXPECT_EQ(Pixel(picture, 12, 100), 0x000000u);
    EXPECT_EQ(Pixel(picture, 13, 100), 0x999999u);
}

TEST(claItemShape, NoShapeAndUnknownFormsDrawNothing)
{
    claProject project;
    // The lambda is wrapped in BagChange by hand because the elements of a braced list in a
    // range-for must share one type, and Form already returns a BagChange.
    for (const BagChange& setup : {Form(9), BagChange([](claDynamicVariables& bag) { bag.SetValue(claItemShape::HasShapeKey, false); })}) {
        auto shape = NewShape(&project, setup);
        const QImage picture = Draw(*shape, 50, 50);
        EXPECT_EQ(Pixel(picture, 10, 10), 0xffffffu);
        // (35, 35) is the middle of the box from 10 to 59, so a missing fill is checked as well as
        // a missing border.
        EXPECT_EQ(Pixel(picture, 35, 35), 0xffffffu);
    }
}

// Inspector rows ---------------------------------------------------------------------------------

struct RowsCase
{
    QString Name;
    BagChange Change;
    // Text keys, not the texts themselves; the test looks them up before it compares them with the
    // captions of the rows.
    QStringList Captions;
};

class ShapeRows : public testing::TestWithParam<RowsCase>
{
protected:
    // The texts are loaded before any row is built, because the expected captions are looked up
    // through Multilingual too.
    void SetUp() override { LoadEnglish(); }
};

TEST_P(ShapeRows, TheSectionHoldsTheRowsOfTheFormAsBuilt)
{
    claProject project;
    auto shape = NewShape(&project, GetParam().Change);
    claProperties inspector;
    shape->BuildSelected(inspector);
    // Asserted rather than expected, since the next line dereferences the first section. These
    // collections count from 1.
    ASSERT_EQ(inspector.Section.Count(), 1);
    const auto& section = *inspector.Section(1);
    EXPECT_EQ(section.Title, Multilingual::GetString(QStringLiteral("ShapePropertyShape")));
    QStringList captions;
    for (int32_t i = 1; i <= section.Properties.Count(); ++i)
        captions << std::dynamic_pointer_cast<claPropertyEdit>(section.Properties(i))->Caption;
    QStringList expected;
    for (const QString& key : GetParam().Captions)
        expected << Multilingual::GetString(key);
    EXPECT_EQ(captions, expected);
}

// The order of the captions matters, as the lists are compared whole. The arc row comes in second
// place for the rounded form alone, a line has a size row in place of the two border rows, an
// unknown form gets the rows of a rectangle, and without a shape only the row that turns it on
// remains.
INSTANTIATE_TEST_SUITE_P(
    Forms, ShapeRows,
    testing::Values(
        RowsCase{QStringLiteral("rectangle"), {},
                 {QStringLiteral("ShapePropertyHasShape"), QStringLiteral("ShapePropertyFillColor"),
                  QStringLiteral("ShapePropertyBorderWidth"), QStringLiteral("ShapePropertyBorderColor")}},
        RowsCase{QStringLiteral("rounded rectangle"), Form(claItemShape::RoundedRectangle),
                 {QStringLiteral("ShapePropertyHasShape"), QStringLiteral("ShapePropertyArc"), QStringLiteral("ShapePropertyFillColor"),
                  QStringLiteral("ShapePropertyBorderWidth"), QStringLiteral("ShapePropertyBorderColor")}},
        RowsCase{QStringLiteral("line"), Form(claItemShape::Line),
                 {QStringLiteral("ShapePropertyHasShape"), QStringLiteral("ShapePropertyFillColor"), QStringLiteral("ShapePropertySize")}},
        RowsCase{QStringLiteral("unknown form"), Form(5),
                 {QStringLiteral("ShapePropertyHasShape"), QStringLiteral("ShapePropertyFillColor"),
                  QStringLiteral("ShapePropertyBorderWidth"), QStringLiteral("ShapePropertyBorderColor")}},
        RowsCase{QStringLiteral("no shape"), [](claDynamicVariables& bag) { bag.SetValue(claItemShape::HasShapeKey, false); },
                 {QStringLiteral("ShapePropertyHasShape")}}),
    CaseNames<RowsCase>([](const RowsCase& c) { return c.Name; }));

TEST(claItemShape, TheBorderColourRowIsEnabledOnlyWithTheBorder)
{
    LoadEnglish();
    claProject project;
    auto shape = NewShape(&project, NoBorder);
    claProperties inspector;
    shape->BuildSelected(inspector);
    const auto& rows = inspector.Section(1)->Properties;
    // Rows 3 and 4 are border width and border colour in the order of the rectangle's rows listed
    // above; another form would put different rows at these places.
    auto width = std::dynamic_pointer_cast<claPropertyEdit>(rows(3));
    auto colour = std::dynamic_pointer_cast<claPropertyEdit>(rows(4));
    // The width row carries the bag key of its check box, and its EnableItems must hold the very
    // same colour row as the section, as the two shared pointers are compared by address.
    EXPECT_EQ(width->Checked, claItemShape::HasBorderKey);
    ASSERT_EQ(width->EnableItems.Count(), 1);
    EXPECT_EQ(width->EnableItems(1), colour);
    EXPECT_FALSE(colour->Enabled);
}

// Export -----------------------------------------------------------------------------------------

class ShapeExport : public testing::Test, protected RecordingExportContext
{
protected:
    void SetUp() override { LoadEnglish(); }
    // Returns the markup between the first closing angle bracket and the last closing div tag,
    // which strips the item's outer frame. The body is emptied first so that an earlier export in
    // the same test does not show up. Rules are looked at from the count before the export on, and
    // the last new one that is not the frame's page_item lands in mRule; when the export adds
    // none, mRule keeps its former value.
    QString Export(claItemShape& shape, int width = 200, int height = 200)
    {
        shape.Bag().SetValue(QStringLiteral("Width"), width);
        shape.Bag().SetValue(QStringLiteral("Height"), height);
        mFile.Body.clear();
        const int before = mStore->Rules.size();
        shape.CallExport(mFile, mBuild, 0, 0);
        for (int i = before; i < mStore->Rules.size(); ++i)
            if (mStore->Rules[i].first != QLatin1String("page_item"))
                mRule = mStore->Rules[i];
        const int start = mFile.Body.indexOf(QLatin1Char('>')) + 1;
        return mFile.Body.mid(start, mFile.Body.lastIndexOf(QStringLiteral("</div>")) - start);
    }
    QString Media(const QString& name) const { return mFolder.filePath(QStringLiteral("site/media/") + name); }

    // First the class name without its number, then the declarations: the markup says rectangle_2
    // where this holds rectangle.
    QPair<QString, QString> mRule;
};

TEST_F(ShapeExport, ADefaultRectangleIsAnEmptyDivStyledBySixDeclarations)
{
    auto shape = NewShape(&mProject);
    EXPECT_EQ(Export(*shape), QStringLiteral("<div class=\"rectangle_2\">\r</div>\r"));
    EXPECT_EQ(mRule.first, QStringLiteral("rectangle"));
    EXPECT_EQ(mRule.second, QStringLiteral("width:200px;\rheight:200px;\rbackground-color:#999999;\rborder-width:3px;\r"
                                           "border-style:solid;\rborder-color:#000000;\r"));
    // A plain rectangle is described by its style alone, so no picture may be left in the media
    // folder.
    EXPECT_FALSE(QDir(mBuild.GetMediaFolder()).exists(QStringLiteral("item_shape_1.png")));
}

TEST_F(ShapeExport, ARectangleWithoutBorderDeclaresOnlyItsSizeAndFill)
{
    auto shape = NewShape(&mProject, NoBorder);
    Export(*shape, 80, 40);
    EXPECT_EQ(mRule.second, QStringLiteral("width:80px;\rheight:40px;\rbackground-color:#999999;\r"));
}

TEST_F(ShapeExport, TwoEqualRectanglesShareOneClass)
{
    auto first = NewShape(&mProject);
    auto second = NewShape(&mProject);
    // The class name is part of the compared markup, so a second rule with another number would
    // make the two strings differ.
    EXPECT_EQ(Export(*first), Export(*second));
}

TEST_F(ShapeExport, ALineIsADivWithATopBorderInTheFillColour)
{
    auto shape = NewShape(&mProject, Form(claItemShape::Line));
    EXPECT_EQ(Export(*shape), QStringLiteral("<div class=\"line_2\"></div>\r"));
    EXPECT_EQ(mRule.first, QStringLiteral("line"));
    // The bar is made of the top border: its width of 3px is the line's thickness and its colour
    // is the fill colour. The item's height of 200 appears nowhere, only its width does.
    EXPECT_EQ(mRule.second, QStringLiteral("width:200px;\rheight:1px;\rborder-top-width:3px;\rborder-top-style:solid;\r"
                                           "border-top-color:#999999;\r"));
}

TEST_F(ShapeExport, NoShapeWritesNothingInsideTheFrame)
{
    auto shape = NewShape(&mProject, [](claDynamicVariables& bag) { bag.SetValue(claItemShape::HasShapeKey, false); });
    EXPECT_EQ(Export(*shape), QString());
}

TEST_F(ShapeExport, ARoundedRectangleIsAPngWithTransparentCorners)
{
    auto shape = NewShape(&mProject, Form(claItemShape::RoundedRectangle));
    EXPECT_EQ(Export(*shape, 100, 50),
              QStringLiteral("<img src=\"media/item_shape_1.png\" alt=\"\" class=\"rectangle_2\" />"));
    // The declarations of a picture have a blank after the colon and no final line end, unlike
    // those of a plain rectangle, and the comparison is exact.
    EXPECT_EQ(mRule.second, QStringLiteral("width: 100px;\rheight: 50px;"));
    const QImage picture(Media(QStringLiteral("item_shape_1.png")));
    ASSERT_EQ(picture.size(), QSize(100, 50));
    // The exported picture has no margin, so (0, 0) and (99, 49) are the item's own corners. Whole
    // pixels with their alpha are compared here, as Pixel would hide the transparency.
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(99, 49)), 0);
    EXPECT_EQ(picture.pixel(50, 1), qRgba(0, 0, 0, 255));
    EXPECT_EQ(picture.pixel(50, 25), qRgba(0x99, 0x99, 0x99, 255));
}

TEST_F(ShapeExport, AnOvalAndARoundedRectangleOfOneSizeShareTheirClassButNotTheirFile)
{
    auto rounded = NewShape(&mProject, Form(claItemShape::RoundedRectangle));
    auto oval = NewShape(&mProject, Form(claItemShape::Oval));
    Export(*rounded, 60, 60);
    // The class is shared because both pictures declare the same 60 by 60, while the file number
    // goes up with each picture. In the oval (4, 4) lies about 37 pixels from the centre, beyond
    // its radius of 30, and so stays transparent.
    EXPECT_EQ(Export(*oval, 60, 60), QStringLiteral("<img src=\"media/item_shape_2.png\" alt=\"\" class=\"rectangle_2\" />"));
    const QImage picture(Media(QStringLiteral("item_shape_2.png")));
    EXPECT_EQ(qAlpha(picture.pixel(4, 4)), 0);
    EXPECT_EQ(picture.pixel(30, 30), qRgba(0x99, 0x99, 0x99, 255));
}

TEST_F(ShapeExport, AnUnknownFormIsATransparentPicture)
{
    auto shape = NewShape(&mProject, Form(8));
    // An unknown form still gets its file, class and tag; the picture just has nothing drawn in
    // it, in line with the empty canvas for such forms.
    EXPECT_EQ(Export(*shape, 10, 10), QStringLiteral("<img src=\"media/item_shape_1.png\" alt=\"\" class=\"rectangle_2\" />"));
    const QImage picture(Media(QStringLiteral("item_shape_1.png")));
    EXPECT_EQ(qAlpha(picture.pixel(5, 5)), 0);
}

TEST_F(ShapeExport, APictureOfNoWidthOrHeightIsStillAValidPicture)
{
    int number = 0;
    for (const QSize size : {QSize(0, 30), QSize(30, 0), QSize(0, 0)}) {
        auto shape = NewShape(&mProject, Form(claItemShape::Oval, NoBorder));
        const QString file = QStringLiteral("item_shape_%1.png").arg(++number);
        EXPECT_TRUE(Export(*shape, size.width(), size.height()).startsWith(QStringLiteral("<img src=\"media/") + file + u'"'));
        const QImage picture(Media(file));
        EXPECT_FALSE(picture.isNull()) << size.width() << "x" << size.height();
        // A side of zero is widened to one pixel and the other side is kept: 0 by 30 becomes 1 by
        // 30, and 0 by 0 becomes 1 by 1. The tag is still written for all three sizes and no build
        // error is counted.
        EXPECT_EQ(picture.size(), size.expandedTo(QSize(1, 1)));
    }
    EXPECT_EQ(mBuild.Error.Count(), 0);
}

TEST_F(ShapeExport, APictureThatCannotBeWrittenIsABuildErrorAndTheMarkupStays)
{
    auto shape = NewShape(&mProject, Form(claItemShape::Oval));
    // Generated files are never written through a link.
    QDir().mkpath(mBuild.GetMediaFolder());
    // The link stands at the very path of the first picture and points to a file that does not
    // exist. The folder has to be there first, or the link could not be made and the test would
    // prove nothing, hence the assertion.
    ASSERT_TRUE(QFile::link(mFolder.filePath(QStringLiteral("elsewhere.png")), Media(QStringLiteral("item_shape_1.png"))));
    EXPECT_EQ(Export(*shape, 10, 10), QStringLiteral("<img src=\"media/item_shape_1.png\" alt=\"\" class=\"rectangle_2\" />"));
    ASSERT_EQ(mBuild.Error.Count(), 1);
    EXPECT_TRUE(mBuild.Error(1).contains(QStringLiteral("item_shape_1.png"))) << mBuild.Error(1).toStdString();
}
