/*
 * Exercises the padding, border, background and code parts, which keep their values in a shared
 * bag under keys made of a prefix and a name. A part's constructor fills in the defaults that are
 * absent from the bag; the tests then change the bag directly and the part picks the new values up
 * on its next call. Results are checked as CSS text, as drawn pixels and tile rectangles, as
 * inspector rows, and as files written into a temporary site folder. The export tests also need a
 * project with media, a website build and an HTML file set up before the background can be
 * exported.
 */
#include "services/App.h"
#include "services/ImageTypes.h"
#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheetStore.h"
#include "build/claTextFile.h"
#include "inspector/claPropertyEditCode.h"
#include "inspector/claPropertyEditColor.h"
#include "inspector/claPropertyEditFile.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditTextHeightReduce.h"
#include "inspector/claPropertyEditTextWidthReduce.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claCode.h"
#include "model/claPadding.h"
#include "model/claProject.h"
#include "platform/BinaryStream.h"
#include "support/Languages.h"

#include "services/Multilingual.h"

#include "support/MediaEntries.h"

#include "support/CaseNames.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The bag is handed over as a shared pointer, so a test and the parts built on it see the same
// values, and the values outlive a part that is thrown away.
DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

}

TEST(ItemPartTest, KeysArePrefixFollowedByName)
{
    // Two code parts share one bag without clashing because their prefixes differ. The first value
    // is stored as htmlCodeCode but found by the part with prefix HtmlCode, so upper and lower
    // case make no difference in keys. An empty prefix leaves the bare name, as in PaddingLeft.
    auto bag = NewBag();
    claPadding bare(bag, QString(), nullptr, false);
    claCode html(bag, QStringLiteral("HtmlCode"), nullptr, QStringLiteral("caption"));
    claCode css(bag, QStringLiteral("HtmlCss"), nullptr, QStringLiteral("caption"));
    bag->SetValue(QStringLiteral("htmlCodeCode"), QStringLiteral("<b>x</b>"));
    bag->SetValue(QStringLiteral("HtmlCssCode"), QStringLiteral("color:red;"));
    EXPECT_TRUE(bag->HasKey(QStringLiteral("PaddingLeft")));
    EXPECT_EQ(html.Export(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(css.Export(), QStringLiteral("color:red;"));
    EXPECT_EQ(claCode(NewBag(), QString(), nullptr, QString()).Export(), QString());
}

TEST(ItemPartTest, SetBaseWithoutHandlerStillUpdatesBase)
{
    claProject project;
    claPadding padding(NewBag(), QString(), nullptr, true);
    // The part starts without a project; the call has to store the new one in Base even though
    // this part is given nothing else to update.
    padding.CallSetBase(&project);
    EXPECT_EQ(padding.Base, &project);
}

TEST(PaddingTest, DefaultsKeepPresentValues)
{
    auto bag = NewBag();
    // The value is stored before the part exists. The constructor must leave that 7 alone and add
    // just the three missing sides, which gives four keys in total.
    bag->SetValue(QStringLiteral("IconPaddingTop"), 7);
    claPadding padding(bag, QStringLiteral("Icon"), nullptr, false);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("IconPaddingTop")), 7);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("IconPaddingLeft")), 0);
    EXPECT_EQ(bag->Count(), 4);
}

TEST(PaddingTest, ExportsFourValuesTopRightBottomLeft)
{
    auto bag = NewBag();
    claPadding padding(bag, QString(), nullptr, false);
    // Lines end in a carriage return alone, and a zero still carries its px unit.
    EXPECT_EQ(padding.Export(), QStringLiteral("padding:0px 0px 0px 0px;\r"));
    bag->SetValue(QStringLiteral("PaddingTop"), 1);
    bag->SetValue(QStringLiteral("PaddingRight"), 2);
    bag->SetValue(QStringLiteral("PaddingBottom"), 3);
    // Four different numbers reveal a swapped side, since the output follows the CSS order top,
    // right, bottom, left. A negative padding is written unchanged, without being raised to 0.
    bag->SetValue(QStringLiteral("PaddingLeft"), -5);
    EXPECT_EQ(padding.Export(), QStringLiteral("padding:1px 2px 3px -5px;\r"));
}

struct BorderCase
{
    // The order here is left, right, top, bottom, matching the constructor of the border and not
    // the order of the CSS text.
    int left, right, top, bottom;
    QRgb leftColor, rightColor, topColor, bottomColor;
    const char* css;
};

class BorderExportTest : public testing::TestWithParam<BorderCase> {};

TEST_P(BorderExportTest, WritesShortestForms)
{
    const BorderCase& c = GetParam();
    auto bag = NewBag();
    // The constructor stores the four widths, as the bag is still empty; the colours it sets are
    // then replaced one by one.
    claBorder border(bag, QStringLiteral("Main"), nullptr, c.left, c.right, c.top, c.bottom, false);
    bag->SetValue(QStringLiteral("MainBorderLeftColor"), QColor(c.leftColor));
    bag->SetValue(QStringLiteral("MainBorderRightColor"), QColor(c.rightColor));
    bag->SetValue(QStringLiteral("MainBorderTopColor"), QColor(c.topColor));
    bag->SetValue(QStringLiteral("MainBorderBottomColor"), QColor(c.bottomColor));
    EXPECT_EQ(border.Export(), QString::fromLatin1(c.css));
}

// Widths and colours are shortened independently. Four equal values give one, equal opposite sides
// give two, and anything else gives all four. With left and right 2, top 1 and bottom 3 the result
// is 1px 2px 3px 2px: the three-value form of CSS is not used.
INSTANTIATE_TEST_SUITE_P(Cases, BorderExportTest, testing::Values(
    BorderCase{0, 0, 0, 0, 0, 0, 0, 0, "border-width:0px;\rborder-style:solid;\rborder-color:#000000;\r"},
    BorderCase{2, 2, 1, 1, 0xff0000, 0xff0000, 0, 0, "border-width:1px 2px;\rborder-style:solid;\rborder-color:#000000 #ff0000;\r"},
    BorderCase{2, 2, 1, 3, 0, 0, 0, 0, "border-width:1px 2px 3px 2px;\rborder-style:solid;\rborder-color:#000000;\r"},
    BorderCase{-1, 4, 4, 4, 0x010203, 0x0a0b0c, 0xffffff, 0x00ff00,
               "border-width:4px 4px 4px -1px;\rborder-style:solid;\rborder-color:#ffffff #0a0b0c #00ff00 #010203;\r"}),
                         CaseNames<BorderCase>([](const BorderCase& c) {
                             // Test names within a suite must be unique, so a new row needs a
                             // combination of widths that no other row has.
                             return QStringLiteral("%1 %2 %3 %4").arg(c.left).arg(c.right).arg(c.top).arg(c.bottom);
                         }));

TEST(BorderTest, DefaultsAreGivenWidthsAndBlack)
{
    auto bag = NewBag();
    // The top width is present beforehand, so the 3 passed for it is ignored and 9 stays. The
    // count of 8 is one width and one colour for each of the four sides.
    bag->SetValue(QStringLiteral("BorderTopWidth"), 9);
    claBorder border(bag, QString(), nullptr, 1, 2, 3, 4, true);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("BorderLeftWidth")), 1);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("BorderTopWidth")), 9);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("BorderBottomWidth")), 4);
    EXPECT_EQ(bag->ColorValue(QStringLiteral("BorderRightColor")), QColor(0, 0, 0));
    EXPECT_EQ(bag->Count(), 8);
}

namespace {

QImage DrawBorder(const DynPtr& bag, int width, int height, double zoom)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The zero widths are defaults, so they take effect just for keys the bag lacks; sides set up
    // earlier by the caller are drawn as stored. The rectangle is given in image pixels and is not
    // multiplied by the zoom, unlike the line widths.
    claBorder(bag, QString(), nullptr, 0, 0, 0, 0, false).Update(painter, 0, 0, width, height, zoom);
    return image;
}

}

TEST(BorderTest, DrawsSidesScaledByZoom)
{
    auto bag = NewBag();
    // This temporary part exists to fill the bag with a left width of 3 and zeros elsewhere. Its
    // values remain in the bag for the part that DrawBorder creates.
    claBorder(bag, QString(), nullptr, 3, 0, 0, 0, false);
    bag->SetValue(QStringLiteral("BorderLeftColor"), QColor(255, 0, 0));
    const QImage image = DrawBorder(bag, 40, 20, 2.0);
    // A width of 3 at zoom 2.0 covers 6 pixels, columns 0 to 5. Column 5 is therefore the last red
    // one and column 6 is white again; the opposite edge has width 0 and stays untouched.
    EXPECT_EQ(image.pixel(5, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(6, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(39, 10), qRgb(255, 255, 255));
}

TEST(BorderTest, NewBorderDrawsNothing)
{
    // With an empty bag DrawBorder stores zero widths itself, and a side of width 0 must not leave
    // even a one-pixel line along the top row.
    const QImage image = DrawBorder(NewBag(), 10, 10, 1.0);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(image.pixel(x, 0), qRgb(255, 255, 255));
}

TEST(BorderTest, TopSideIsMitred)
{
    auto bag = NewBag();
    // All sides are 5 wide, so the top left corner is a 5 x 5 square split along its diagonal. The
    // right and bottom sides keep their default colour, which the checked pixels do not touch.
    claBorder(bag, QString(), nullptr, 5, 5, 5, 5, false);
    bag->SetValue(QStringLiteral("BorderTopColor"), QColor(0, 0, 255));
    bag->SetValue(QStringLiteral("BorderLeftColor"), QColor(255, 0, 0));
    const QImage image = DrawBorder(bag, 100, 50, 1.0);
    EXPECT_EQ(image.pixel(50, 2), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 3), qRgb(255, 0, 0));  // below the diagonal: left side
    EXPECT_EQ(image.pixel(3, 1), qRgb(0, 0, 255));  // above it: top side, drawn later
    EXPECT_EQ(image.pixel(50, 25), qRgb(255, 255, 255));
}

TEST(BackgroundTest, DefaultsAndCss)
{
    auto bag = NewBag();
    claBackground background(bag, QString(), nullptr, true, QColor(255, 255, 255), true);
    // The five values are a switch and a value for the colour, a switch and an id for the picture,
    // and the repeat mode.
    EXPECT_EQ(bag->Count(), 5);
    EXPECT_EQ(background.ExportCss(QString()), QStringLiteral("background-color:#ffffff;\rbackground-image:none;\r"));
    // Switching the colour off does not drop the line: it becomes transparent. The picture line
    // likewise stays, as none, and the repeat line is left out while no picture is used.
    bag->SetValue(QStringLiteral("HasBackgroundColor"), false);
    EXPECT_EQ(background.ExportCss(QString()), QStringLiteral("background-color:transparent;\rbackground-image:none;\r"));
}

TEST(BackgroundTest, CssWithPictureAndRepeatWords)
{
    auto bag = NewBag();
    claBackground background(bag, QStringLiteral("Show"), nullptr, true, QColor(0xe2, 0xe2, 0xe2), false);
    bag->SetValue(QStringLiteral("ShowHasBackgroundImage"), true);
    const char* words[] = {"no-repeat", "repeat", "repeat-x", "repeat-y", ""};
    // Modes 0 to 3 are the known ones. The unknown mode 7 gives an empty word, but the
    // background-repeat line is still written.
    const int modes[] = {0, 1, 2, 3, 7};
    for (int i = 0; i < 5; ++i) {
        bag->SetValue(QStringLiteral("ShowBackgroundImageRepeat"), modes[i]);
        // The blank in the file name comes out as it went in, because ExportCss does not encode
        // the address it is given. Export has to pass one that is already encoded.
        EXPECT_EQ(background.ExportCss(QStringLiteral("media/a b.png")),
                  QStringLiteral("background-color:#e2e2e2;\rbackground-image:url(media/a b.png);\rbackground-repeat:%1;\r")
                      .arg(QLatin1String(words[i])));
    }
}

TEST(BackgroundTest, SwitchedOffPictureStillCountsAsUsed)
{
    auto bag = NewBag();
    claBackground background(bag, QString(), nullptr, false, QColor(255, 255, 255), true);
    Dictionary used;
    // Neither switch nor id has been set, yet id 0 is recorded: the picture switch is not
    // consulted. This matters when a project is saved, since entries not marked as used are
    // dropped, and a picture that is switched off for a while has to survive.
    background.CallUseMedia(used);
    EXPECT_TRUE(used.HasKey(0));
    bag->SetValue(QStringLiteral("BackgroundImage"), 12);
    // Marking adds to the dictionary and clears nothing, so 0 and 12 are both there afterwards.
    background.CallUseMedia(used);
    EXPECT_TRUE(used.HasKey(12));
    EXPECT_EQ(used.Count(), 2);
}

TEST(BackgroundTest, BufferSizes)
{
    // In a repeated direction the buffer holds as many whole pictures as fit into 200 pixels: six
    // of width 30 make 180, ten of height 20 make 200. In the other direction it keeps the
    // picture's own size.
    EXPECT_EQ(claBackground::BufferSize({30, 20}, 1), QSize(180, 200));
    EXPECT_EQ(claBackground::BufferSize({30, 20}, 2), QSize(180, 20));
    EXPECT_EQ(claBackground::BufferSize({30, 20}, 3), QSize(30, 200));
    EXPECT_EQ(claBackground::BufferSize({30, 20}, 0), QSize(30, 20));
    // A picture wider than 200 still gets one full copy, so the width is 250 and not 0.
    EXPECT_EQ(claBackground::BufferSize({250, 20}, 1).width(), 250);
    // An unknown mode falls back to 200 x 200, whatever the picture measures.
    EXPECT_EQ(claBackground::BufferSize({30, 20}, 9), QSize(200, 200));
}

// The first two tiles of a 10 x 10 buffer over the rectangle (100, 200, 35, 25).
struct TileCase
{
    const char* Name;
    int32_t Mode;
    int32_t OffsetX;
    int32_t OffsetY;
    double Zoom;
    QRect First;
    // Left empty where just one tile is expected.
    QRect Second;
};

class BackgroundTiles : public testing::TestWithParam<TileCase>
{
};

TEST_P(BackgroundTiles, StartWhereModeOffsetAndZoomPutThem)
{
    const TileCase& c = GetParam();
    const QList<claBackground::Tile> tiles = claBackground::Tiles({10, 10}, c.Mode, 100, 200, 35, 25, c.Zoom, c.OffsetX, c.OffsetY);
    // first() may not be called on an empty list, so the test has to stop here in that case.
    // value(1) needs no such check, as it returns a default tile when there is no second one.
    ASSERT_FALSE(tiles.isEmpty());
    EXPECT_EQ(tiles.first().Target, c.First);
    EXPECT_EQ(tiles.value(1).Target, c.Second);
}

// The rectangle ends at x 135 and y 225. Offsets move the start left and up and are not zoomed:
// 100 - 3 = 97 and 200 - 4 = 196, also at zoom 2.0. A tile crossing the right or bottom edge is
// cut, so one starting at 216 is 9 high and one starting at 117 is 18 wide. Mode 1 goes down a
// column before moving right. In mode 2 the horizontal offset wraps at the tile width, 13 acting
// as 3, but the vertical 24 is used whole, giving 176.
INSTANTIATE_TEST_SUITE_P(
    ModesOffsetsZooms, BackgroundTiles,
    testing::Values(TileCase{"OnceIgnoresOffsets", 0, 3, 4, 1.0, {100, 200, 10, 10}, {}},
                    TileCase{"OnceZoomed", 0, 3, 4, 2.0, {100, 200, 20, 20}, {}},
                    TileCase{"BothWays", 1, 0, 0, 1.0, {100, 200, 10, 10}, {100, 210, 10, 10}},
                    TileCase{"BothWaysShifted", 1, 3, 4, 1.0, {97, 196, 10, 10}, {97, 206, 10, 10}},
                    TileCase{"BothWaysShiftedZoomed", 1, 3, 4, 2.0, {97, 196, 20, 20}, {97, 216, 20, 9}},
                    TileCase{"AcrossKeepsTheVerticalOffset", 2, 3, 4, 1.0, {97, 196, 10, 10}, {107, 196, 10, 10}},
                    TileCase{"AcrossZoomed", 2, 3, 4, 2.0, {97, 196, 20, 20}, {117, 196, 18, 20}},
                    TileCase{"AcrossOffsetBeyondATile", 2, 13, 24, 1.0, {97, 176, 10, 10}, {107, 176, 10, 10}},
                    TileCase{"DownKeepsTheHorizontalOffset", 3, 3, 4, 1.0, {97, 196, 10, 10}, {97, 206, 10, 10}},
                    TileCase{"DownZoomed", 3, 3, 4, 2.0, {97, 196, 20, 20}, {97, 216, 20, 9}}),
    [](const testing::TestParamInfo<TileCase>& info) { return std::string(info.param.Name); });

// A border of four colours drawn into a 40 x 30 picture: which side owns each pixel.
struct BorderPixelCase
{
    const char* Name;
    QPoint Pixel;
    // Compared with the full pixel value, alpha included.
    QRgb Side;
};

// The leading ff is the alpha byte. The picture has an alpha channel, so an opaque side reads back
// with it, while an untouched pixel reads as Inside, which is zero throughout.
constexpr QRgb Top = 0xffff0000;
constexpr QRgb Right = 0xff00ff00;
constexpr QRgb Bottom = 0xff0000ff;
constexpr QRgb Left = 0xffffff00;
constexpr QRgb Inside = 0x00000000;

class BorderPixels : public testing::TestWithParam<BorderPixelCase>
{
};

TEST_P(BorderPixels, SidesMeetInMitredCorners)
{
    auto bag = std::make_shared<claDynamicVariables>();
    claBorder border(bag, QString(), nullptr, 4, 4, 4, 4, false);
    bag->SetValue(QStringLiteral("BorderTopColor"), QColor::fromRgb(Top));
    bag->SetValue(QStringLiteral("BorderRightColor"), QColor::fromRgb(Right));
    bag->SetValue(QStringLiteral("BorderBottomColor"), QColor::fromRgb(Bottom));
    bag->SetValue(QStringLiteral("BorderLeftColor"), QColor::fromRgb(Left));
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it is finished with the picture before the
        // pixel is read.
        QPainter g(&picture);
        border.Update(g, 0, 0, 40, 30, 1.0);
    }
    EXPECT_EQ(picture.pixel(GetParam().Pixel), GetParam().Side);
}

// With sides 4 wide each corner is a 4 x 4 square, and a pixel belongs to the side whose outer
// edge is nearer. In the top right corner, (36, 0) is 0 away from the top and 3 from the right, so
// it is Top; (39, 3) is the reverse, so it is Right. Pixels lying exactly on a diagonal are left
// out of the list.
INSTANTIATE_TEST_SUITE_P(
    SidesAndCorners, BorderPixels,
    testing::Values(BorderPixelCase{"TopMiddle", {20, 1}, Top}, BorderPixelCase{"RightMiddle", {38, 15}, Right},
                    BorderPixelCase{"BottomMiddle", {20, 28}, Bottom}, BorderPixelCase{"LeftMiddle", {1, 15}, Left},
                    BorderPixelCase{"Inside", {20, 15}, Inside},
                    BorderPixelCase{"TopRightTopPart", {36, 0}, Top}, BorderPixelCase{"TopRightRightPart", {39, 3}, Right},
                    BorderPixelCase{"BottomRightRightPart", {39, 26}, Right},
                    BorderPixelCase{"BottomRightBottomPart", {36, 29}, Bottom},
                    BorderPixelCase{"BottomLeftBottomPart", {3, 29}, Bottom},
                    BorderPixelCase{"BottomLeftLeftPart", {0, 26}, Left}, BorderPixelCase{"TopLeftLeftPart", {0, 3}, Left},
                    BorderPixelCase{"TopLeftTopPart", {3, 0}, Top}),
    [](const testing::TestParamInfo<BorderPixelCase>& info) { return std::string(info.param.Name); });

TEST(BackgroundTest, TilesAcrossARectangle)
{
    using Tile = claBackground::Tile;
    // Three columns are needed for a width of 450: two full ones and a rest of 50. At zoom 1.0 the
    // source is cut to the same size as the target, so the picture is not squeezed into the narrow
    // last tile.
    const QList<Tile> tiles = claBackground::Tiles({200, 200}, 1, 0, 0, 450, 100, 1.0, 0, 0);
    const QList<Tile> expected = {
        {QRect(0, 0, 200, 100), QRect(0, 0, 200, 100)},
        {QRect(200, 0, 200, 100), QRect(0, 0, 200, 100)},
        {QRect(400, 0, 50, 100), QRect(0, 0, 50, 100)},
    };
    EXPECT_EQ(tiles, expected);
}

TEST(BackgroundTest, OffsetStartsPatternLeftOfRectangle)
{
    const auto tiles = claBackground::Tiles({200, 200}, 2, 10, 10, 300, 100, 1.0, 250, 0);
    ASSERT_FALSE(tiles.isEmpty());
    // An offset of 250 wraps at the tile width of 200 and leaves 50, so the pattern begins 50
    // pixels before the rectangle and covers its left edge.
    EXPECT_EQ(tiles.first().Target.left(), 10 - 50);
}

TEST(BackgroundTest, NoRepeatAtHalfZoomTakesTopLeftOfPicture)
{
    const auto tiles = claBackground::Tiles({400, 400}, 0, 5, 5, 100, 100, 0.5, 0, 0);
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles.first().Target, QRect(5, 5, 100, 100));
    // At half zoom 100 target pixels show 200 picture pixels. The picture is cut to its top left
    // part and not shrunk as a whole to fit the rectangle.
    EXPECT_EQ(tiles.first().Source, QRect(0, 0, 200, 200));
}

TEST(BackgroundTest, DrawsColourAndTiledPicture)
{
    auto bag = NewBag();
    claBackground background(bag, QString(), nullptr, true, QColor(0, 0, 255), true);
    // The colour was switched on by the constructor, but the picture needs its switch. The repeat
    // mode is left at its default, which tiles both ways.
    bag->SetValue(QStringLiteral("HasBackgroundImage"), true);
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // One red pixel in a transparent 2 x 2 picture puts red on even coordinates. That makes (6, 8)
    // red in a later tile, while at (1, 1) the blue fill shows through.
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    background.Draw(painter, picture, 0, 0, 20, 20, 1.0, 0, 0);
    painter.end();
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(6, 8), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(0, 0, 255));
}

namespace {

// Kind, caption and key of every row of a section, one line each.
QStringList Rows(const claPropertyEditSection& section)
{
    QStringList rows;
    // Text rows are tried first, as the width and height rows are narrower kinds of them; the
    // inner casts then tell the three apart.
    for (const auto& element : section.Properties) {
        if (auto text = std::dynamic_pointer_cast<claPropertyEditText>(element)) {
            const char* kind = std::dynamic_pointer_cast<claPropertyEditTextWidthReduce>(element) ? "width"
                : std::dynamic_pointer_cast<claPropertyEditTextHeightReduce>(element)            ? "height"
                                                                                                 : "text";
            rows << QStringLiteral("%1 %2 %3").arg(QLatin1String(kind), text->Caption, text->Text);
        } else if (auto color = std::dynamic_pointer_cast<claPropertyEditColor>(element)) {
            // The last field is the key of the row's switch. A colour row without a switch has an
            // empty one and so ends in a blank, which the expected border rows include.
            rows << QStringLiteral("color %1 %2 %3").arg(color->Caption, color->TheColor, color->Checked);
        } else {
            // Unknown rows still produce a line, so an extra row makes the comparison fail instead
            // of going unnoticed.
            rows << QStringLiteral("other");
        }
    }
    return rows;
}

class PartRowsTest : public testing::Test
{
protected:
    // Captions are looked up in the loaded language, so it must be there before a part builds its
    // rows.
    void SetUp() override { LoadLanguage(); }
};

}

TEST_F(PartRowsTest, PaddingRows)
{
    claPadding padding(NewBag(), QStringLiteral("Icon"), nullptr, true);
    claPropertyEditSection section(QStringLiteral("s"));
    // Rows come in the order left, right, top, bottom, unlike the exported CSS. The horizontal
    // sides use the width kind of row and the vertical ones the height kind.
    padding.CallBuildProperties(section);
    EXPECT_EQ(Rows(section), (QStringList{
        QStringLiteral("width Padding left IconPaddingLeft"), QStringLiteral("width Padding right IconPaddingRight"),
        QStringLiteral("height Padding top IconPaddingTop"), QStringLiteral("height Padding bottom IconPaddingBottom")}));
}

TEST_F(PartRowsTest, BorderRows)
{
    claBorder border(NewBag(), QString(), nullptr, 0, 0, 0, 0, true);
    claPropertyEditSection section(QStringLiteral("s"));
    // Each width is followed directly by the colour of the same side, and the border colours have
    // no switch.
    border.CallBuildProperties(section);
    EXPECT_EQ(Rows(section), (QStringList{
        QStringLiteral("width Border left BorderLeftWidth"), QStringLiteral("color Border colour left BorderLeftColor "),
        QStringLiteral("width Border right BorderRightWidth"), QStringLiteral("color Border colour right BorderRightColor "),
        QStringLiteral("height Border top BorderTopWidth"), QStringLiteral("color Border colour top BorderTopColor "),
        QStringLiteral("height Border bottom BorderBottomWidth"), QStringLiteral("color Border colour bottom BorderBottomColor ")}));
}

TEST_F(PartRowsTest, CodeRowEditsPrefixedKeyWithCaption)
{
    claProject project;
    // The last argument is the name of a language text and not the caption itself; the row shows
    // the text found for it.
    claCode code(project.Dyn, QStringLiteral("HtmlCss"), &project, QStringLiteral("PagePropertyAddStylesheets"));
    claPropertyEditSection section(QStringLiteral("s"));
    code.CallBuildProperties(section);
    // Lists of this kind count from 1, so the count is checked before element 1 is taken.
    ASSERT_EQ(section.Properties.Count(), 1);
    auto row = std::dynamic_pointer_cast<claPropertyEditCode>(section.Properties(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Caption, QStringLiteral("Style sheet code"));
    EXPECT_EQ(row->Code, QStringLiteral("HtmlCssCode"));
    EXPECT_EQ(row->Base, &project);
}

TEST_F(PartRowsTest, BackgroundRows)
{
    claProject project;
    auto bag = NewBag();
    claBackground switchable(bag, QStringLiteral("Show"), &project, false, QColor(255, 255, 255), true);
    claPropertyEditSection section(QStringLiteral("s"));
    switchable.CallBuildProperties(section);
    ASSERT_EQ(section.Properties.Count(), 3);
    auto color = std::dynamic_pointer_cast<claPropertyEditColor>(section.Properties(1));
    auto file = std::dynamic_pointer_cast<claPropertyEditFile>(section.Properties(2));
    auto repeat = std::dynamic_pointer_cast<claPropertyEditPopup>(section.Properties(3));
    // The casts give null for a row of another kind, so the test stops here before the pointers
    // are used.
    ASSERT_TRUE(color && file && repeat);
    EXPECT_EQ(color->Caption, QStringLiteral("Fill colour"));
    EXPECT_EQ(color->TheColor, QStringLiteral("ShowBackgroundColor"));
    EXPECT_EQ(color->Checked, QStringLiteral("ShowHasBackgroundColor"));
    EXPECT_EQ(file->FileId, QStringLiteral("ShowBackgroundImage"));
    EXPECT_EQ(file->Checked, QStringLiteral("ShowHasBackgroundImage"));
    EXPECT_EQ(file->Media, project.Media.get());
    EXPECT_EQ(file->FileTypes, ImageTypes::Image() + ImageTypes::Jpg() + ImageTypes::Png() + ImageTypes::Gif());
    QStringList choices;
    // The tags are the repeat modes stored in the bag, the same 0 to 3 that ExportCss turns into
    // words and Tiles uses for placement. Changing a tag would alter the meaning of stored
    // backgrounds.
    for (const auto& choice : repeat->Choices())
        choices << QStringLiteral("%1=%2").arg(choice.Tag.toInt()).arg(choice.Text);
    EXPECT_EQ(choices.join(QStringLiteral(", ")), QStringLiteral("0=Don't repeat, 1=Repeat, 2=Horizontally, 3=Vertically"));
    // The picture is switched off, so its repeat choice starts disabled. The file row holds that
    // same popup in its list of items to enable, which ties the two together.
    EXPECT_FALSE(repeat->Enabled);
    ASSERT_EQ(file->EnableItems.Count(), 1);
    EXPECT_EQ(file->EnableItems(1), repeat);

    claBackground fixed(NewBag(), QString(), &project, true, QColor(0xe2, 0xe2, 0xe2), false);
    claPropertyEditSection pageSection(QStringLiteral("p"));
    fixed.CallBuildProperties(pageSection);
    // With false as the last constructor argument the colour cannot be switched off, so its row
    // names no switch key.
    EXPECT_EQ(std::dynamic_pointer_cast<claPropertyEditColor>(pageSection.Properties(1))->Checked, QString());
}

TEST(BackgroundExportTest, APictureNameWithBlanksAndBracketsStaysOneUrl)
{
    QTemporaryDir site;
    claProject project;
    QByteArray block;
    BinaryStream writer(&block);
    // The block is written by hand to control the file name: one entry with id 4, its name, an
    // empty text, a time, and a length of 5 followed by that many bytes.
    writer.WriteInt32(1);
    writer.WriteInt32(4);
    writer.WritePString(QStringLiteral("my pic (1).png"));
    writer.WritePString(QString());
    writer.WritePString(QStringLiteral("2020-01-02 03:04:05"));
    writer.WriteInt32(5);
    writer.WriteBytes("bytes");
    // A second stream reads the block from its start, as the writer stands at the end.
    BinaryStream reader(&block);
    project.Media->Load(reader);
    claCreateWebsite build(&project, site.path(), false);
    auto store = std::make_shared<claStylesheetStore>(std::make_shared<claTextFile>(site.filePath(QStringLiteral("g.css"))));
    claHtmlFile html(store, std::make_shared<claTextFile>(site.filePath(QStringLiteral("page.htm"))), nullptr, &project);

    auto bag = NewBag();
    claBackground background(bag, QString(), &project, false, QColor(255, 255, 255), true);
    bag->SetValue(QStringLiteral("HasBackgroundImage"), true);
    bag->SetValue(QStringLiteral("BackgroundImage"), 4);
    const QString media = App::Preferences().MediaFolderName;
    // Blanks and round brackets are percent-encoded, since an unescaped closing bracket would end
    // url( early. The page lies in the site's top folder, so the path has no leading dots.
    EXPECT_EQ(background.Export(html, build).toStdString(),
              QStringLiteral("background-color:transparent;\rbackground-image:url(%1/my%20pic%20%281%29.png);\r"
                             "background-repeat:repeat;\r").arg(media).toStdString());
    // The file on disk keeps its real name; just the address in the CSS is encoded.
    EXPECT_TRUE(QFileInfo::exists(site.filePath(media + QStringLiteral("/my pic (1).png"))));
}

TEST(BackgroundExportTest, WritesThePictureAndItsRelativePath)
{
    QTemporaryDir site;
    ASSERT_TRUE(QDir(site.path()).mkpath(QStringLiteral("folder")));
    claProject project;
    AddMediaEntries(*project.Media, {{3, "picture bytes"}});
    claCreateWebsite build(&project, site.path(), false);
    auto pageFile = std::make_shared<claTextFile>(site.filePath(QStringLiteral("folder/page.htm")));
    auto store = std::make_shared<claStylesheetStore>(std::make_shared<claTextFile>(site.filePath(QStringLiteral("styles.css"))));
    // The page keeps its own style rules, so the path starts from the page's folder.
    const bool internal = App::Preferences().CodeFileStylesheetsInternal;
    // The preference is shared with other tests, so it is restored right away. The HTML file must
    // be created between the two assignments to be set up with internal styles.
    App::Preferences().CodeFileStylesheetsInternal = true;
    claHtmlFile html(store, pageFile, nullptr, &project);
    App::Preferences().CodeFileStylesheetsInternal = internal;

    auto bag = NewBag();
    claBackground background(bag, QString(), &project, true, QColor(255, 255, 255), true);
    // Until the picture is switched on, export gives none, even though the project has media.
    EXPECT_EQ(background.Export(html, build), QStringLiteral("background-color:#ffffff;\rbackground-image:none;\r"));
    bag->SetValue(QStringLiteral("HasBackgroundImage"), true);
    bag->SetValue(QStringLiteral("BackgroundImage"), 3);
    const QString media = App::Preferences().MediaFolderName;
    // The page is one folder down, hence the ../ before the media folder.
    EXPECT_EQ(background.Export(html, build).toStdString(),
              QStringLiteral("background-color:#ffffff;\rbackground-image:url(../%1/file3.bin);\rbackground-repeat:repeat;\r").arg(media).toStdString());
    QFile written(site.filePath(media + QStringLiteral("/file3.bin")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("picture bytes"));
    // No entry has id 9. The address becomes empty, but the picture and repeat lines are still
    // written and the export does not fail.
    bag->SetValue(QStringLiteral("BackgroundImage"), 9);
    EXPECT_EQ(background.Export(html, build),
              QStringLiteral("background-color:#ffffff;\rbackground-image:url();\rbackground-repeat:repeat;\r"));
}
