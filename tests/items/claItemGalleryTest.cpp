/*
 * Checks the gallery's layout arithmetic on its own and then the gallery item. Tables of sizes
 * drive the geometry, which is a plain value with fields to set and no project behind it. The item
 * tests build a gallery with a list of picture ids and follow that list through saving, loading,
 * copying, media use, minimum size and drawing. The list lives in SourceId; CallSave writes it to
 * the bag as text and CallLoad reads it back, so a changed text shows up in the list only after
 * CallLoad. The inspector tests load the English texts before they build the rows.
 */
#include "GalleryTestSupport.h"
#include "PictureTestSupport.h"
#include "build/BuildTestSupport.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyEdit.h"
#include "items/gallery/claGalleryGeometry.h"
#include "items/gallery/claToolItemGallery.h"
#include "media/claMedia.h"
#include "platform/BinaryStream.h"
#include "platform/Dictionary.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct FitCase
{
    std::string Name;
    QSize Picture;
    QSize Shown;
};

class GalleryFit : public testing::TestWithParam<FitCase>
{
};

// A default geometry has an icon box of 120 by 120, which the expected sizes rest on.
TEST_P(GalleryFit, APictureIsShrunkIntoTheIconBoxKeepingItsProportion)
{
    EXPECT_EQ(claGalleryGeometry().FitPicture(GetParam().Picture), GetParam().Shown);
}

// The longer side decides the scale: 480 by 360 shrinks by 4 to 120 by 90. Smaller pictures are
// not enlarged. Fractions are cut off, so 119 / 2 = 59.5 gives 59, but a side never drops below
// one pixel: 3 * 120 / 1000 = 0.36 gives 1.
INSTANTIATE_TEST_SUITE_P(Sizes, GalleryFit,
                         testing::Values(FitCase{"Wide", {480, 360}, {120, 90}}, FitCase{"Tall", {240, 480}, {60, 120}},
                                         FitCase{"Small", {100, 50}, {100, 50}}, FitCase{"Thin", {1000, 3}, {120, 1}},
                                         FitCase{"HalfPixel", {240, 119}, {120, 59}},
                                         FitCase{"Exact", {120, 120}, {120, 120}}),
                         [](const testing::TestParamInfo<FitCase>& info) { return info.param.Name; });

struct GridCase
{
    std::string Name;
    int32_t IconWidth;
    // The gap between columns, not between rows: with 0 here, two rows still need 120 + 10 + 120 =
    // 250 in height.
    int32_t MarginVertical;
    int32_t Width;       // the content width
    int32_t Entries;
    int32_t Columns;
    // The width of a single cell, at least 1, and the height of all rows at the given content
    // width.
    QSize Minimum;
};

class GalleryGrid : public testing::TestWithParam<GridCase>
{
protected:
    // Sets only the two fields that vary; the icon height, row gap, borders and paddings keep
    // their defaults.
    claGalleryGeometry Grid() const
    {
        claGalleryGeometry grid;
        grid.IconWidth = GetParam().IconWidth;
        grid.MarginVertical = GetParam().MarginVertical;
        return grid;
    }
};

// The minimum height depends on the current width, since fewer columns mean more rows: seven
// entries take three rows at 380 but four at 379.
TEST_P(GalleryGrid, ColumnsAndMinimumSizeFollowTheWidth)
{
    const claGalleryGeometry grid = Grid();
    EXPECT_EQ(grid.Columns(GetParam().Width), GetParam().Columns);
    EXPECT_EQ(grid.MinimumSize(GetParam().Width, GetParam().Entries), GetParam().Minimum);
}

// Placing cells one after the other breaks rows where Columns says.
TEST_P(GalleryGrid, CellsArePlacedRowByRowInTheColumnsThatFit)
{
    const claGalleryGeometry grid = Grid();
    QPoint cursor(0, 0);
    // Place may move the cursor to a new row, so Advance must start from the cell it returned and
    // not from the old cursor. With three columns, entry 4 belongs in column 1 of row 1, counted
    // from 0. The case without entries skips the loop.
    for (int32_t k = 0; k < GetParam().Entries; ++k) {
        const QPoint cell = grid.Place(cursor, GetParam().Width);
        const int32_t column = k % GetParam().Columns;
        EXPECT_EQ(cell, QPoint(column * grid.ColumnStep(), (k / GetParam().Columns) * grid.RowStep())) << k;
        cursor = grid.Advance(cell);
    }
}

// The last column needs no gap after it: 3 * 120 + 2 * 10 = 380 holds three, and one pixel less
// holds two. At least one column is always counted. The step is held at one pixel or more, which
// keeps zero and negative sizes from dividing by zero or standing still; with cells of width 0 and
// step 1, a width of 3 has room at 0, 1, 2 and 3, hence four columns. No entries still take the
// height of one row.
INSTANTIATE_TEST_SUITE_P(
    Widths, GalleryGrid,
    testing::Values(GridCase{"ThreeColumns", 120, 10, 380, 7, 3, {120, 380}},
                    GridCase{"OneLessIsTwoColumns", 120, 10, 379, 7, 2, {120, 510}},
                    GridCase{"Empty", 120, 10, 380, 0, 3, {120, 120}},
                    GridCase{"ExactlyOneCell", 120, 10, 120, 2, 1, {120, 250}},
                    GridCase{"NarrowerThanACellHoldsOne", 120, 10, 50, 2, 1, {120, 250}},
                    GridCase{"ZeroWidth", 120, 10, 0, 3, 1, {120, 380}},
                    GridCase{"ZeroIconWidth", 0, 10, 35, 4, 4, {1, 120}},
                    GridCase{"ZeroIconAndMarginStepsOnePixel", 0, 0, 3, 5, 4, {1, 250}},
                    GridCase{"NegativeMarginKeepsAStep", 0, -5, 3, 2, 4, {1, 120}}),
    [](const testing::TestParamInfo<GridCase>& info) { return info.param.Name; });

// Offsets count from the cell's corner: left is 2 + 3 + (120 - 60) / 2 = 35, top is 4 + (120 - 90)
// / 2 = 19. An odd remainder keeps its half pixel, as 4 + 61 / 2 = 34.5 shows.
TEST(claGalleryGeometry, APictureIsCentredInTheIconBoxInsideBorderAndPadding)
{
    claGalleryGeometry grid;
    grid.BorderLeft = 2;
    grid.PaddingLeft = 3;
    grid.PaddingTop = 4;
    EXPECT_DOUBLE_EQ(grid.PictureLeft(60), 35.0);
    EXPECT_DOUBLE_EQ(grid.PictureTop(90), 19.0);
    EXPECT_DOUBLE_EQ(grid.PictureTop(59), 34.5);
    EXPECT_EQ(grid.CellWidth(), 125);
}

TEST(claItemGallery, ANewGalleryHasTheDefaultsAndAnEmptyList)
{
    LoadEnglish();
    claProject project;
    auto gallery = NewGallery(&project);
    const claDynamicVariables& bag = gallery->Bag();
    EXPECT_EQ(gallery->Type, QStringLiteral("Gallery"));
    EXPECT_EQ(bag.StringValue(QStringLiteral("GalleryTitle")), QStringLiteral("Gallery"));
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("IconWidth")), 120);
    EXPECT_EQ(bag.ColorValue(QStringLiteral("ShowColor")), QColor(0xff, 0xff, 0xff));
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("ShowAlignment")), 1);
    EXPECT_EQ(bag.ColorValue(QStringLiteral("ShowBackgroundColor")), QColor(0, 0, 0));
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("IconBorderLeftWidth")), 0);
    EXPECT_TRUE(gallery->SourceId.IsEmpty());
}

// CallSave has to come before the bag is written, and CallLoad after it is read, because the bag
// carries only the text form. Zero, negative and repeated ids must all come back in their old
// places; SourceId counts from 1.
TEST(claItemGallery, ThePictureListSurvivesSavingAndLoadingTheBag)
{
    claProject project;
    auto gallery = NewGallery(&project, {12, 7, 0, -3, 7});
    gallery->CallSave();
    EXPECT_EQ(gallery->Bag().StringValue(claItemGallery::SourceMediaKey), QStringLiteral("12 7 0 -3 7"));
    QByteArray record;
    BinaryStream writer(&record);
    gallery->Bag().Save(writer);

    auto loaded = claPageItem::New<claItemGallery>(&project, std::make_shared<claDynamicVariables>());
    BinaryStream reader(&record);
    loaded->Bag().Load(reader);
    loaded->CallLoad();
    ASSERT_EQ(loaded->SourceId.Count(), 5);
    EXPECT_EQ(loaded->SourceId(1), 12);
    EXPECT_EQ(loaded->SourceId(4), -3);
    EXPECT_EQ(loaded->SourceId(5), 7);
}

// An unreadable field keeps its place as 0 instead of being dropped, so later pictures do not move
// up; 5.7 is cut to 5.
TEST(claItemGallery, AFieldWithoutANumberLoadsAsIdZero)
{
    claProject project;
    auto gallery = NewGallery(&project);
    gallery->Bag().SetValue(claItemGallery::SourceMediaKey, QStringLiteral("4 x 5.7"));
    gallery->CallLoad();
    ASSERT_EQ(gallery->SourceId.Count(), 3);
    EXPECT_EQ(gallery->SourceId(2), 0);
    EXPECT_EQ(gallery->SourceId(3), 5);
}

// Pictures are carried into the other project's media, where the id may differ, so the copy is
// checked by name. Id 9 has no picture in the source and becomes 0, which keeps the list at two
// entries.
TEST(claItemGallery, ACopyKeepsSwitchedOffFontFlagsAndItsPictures)
{
    claProject project;
    AddPicture(*project.Media, 3, QStringLiteral("a.png"), Encoded(PatternPicture(10, 10)));
    auto gallery = NewGallery(&project, {3, 9});
    gallery->Bag().SetValue(claItemGallery::ShowColorEnabledKey, false);
    gallery->Bag().SetValue(claItemGallery::ShowAlignmentEnabledKey, false);
    claProject other;
    auto copy = std::dynamic_pointer_cast<claItemGallery>(gallery->CallDuplicate(&other, project.Media.get(), other.Media.get()));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->Bag().BooleanValue(claItemGallery::ShowColorEnabledKey));
    EXPECT_FALSE(copy->Bag().BooleanValue(claItemGallery::ShowAlignmentEnabledKey));
    ASSERT_EQ(copy->SourceId.Count(), 2);
    EXPECT_EQ(other.Media->GetName(copy->SourceId(1)), QStringLiteral("a.png"));
    EXPECT_EQ(copy->SourceId(2), 0);
}

TEST(claItemGallery, EveryPictureOfTheListIsReportedAsUsed)
{
    claProject project;
    auto gallery = NewGallery(&project, {4, 8, 4});
    Dictionary used;
    gallery->CallUseMedia(used);
    EXPECT_TRUE(used.HasKey(4));
    EXPECT_TRUE(used.HasKey(8));
}

// Seven pictures at width 380 make three columns and three rows, 3 * 120 + 2 * 10 = 380 high, so
// the stored height of 250 is raised. The ids count even though the project holds no such
// pictures.
TEST(claItemGallery, TheMinimumSizeGrowsWithTheRowsOfPictures)
{
    claProject project;
    auto gallery = NewGallery(&project, {1, 2, 3, 4, 5, 6, 7});
    gallery->Bag().SetValue(QStringLiteral("Width"), 380);
    gallery->Bag().SetValue(QStringLiteral("Height"), 250);
    gallery->CallCalculateMinMax();
    EXPECT_EQ(gallery->MinWidth, 120);
    EXPECT_EQ(gallery->MinHeight, 380);
    EXPECT_EQ(gallery->Bag().IntegerValue(QStringLiteral("Height")), 380);
}

TEST(claItemGallery, TheToolDragsANewGalleryOfItsSize)
{
    LoadEnglish();
    auto tool = claTool::New<claToolItemGallery>();
    EXPECT_EQ(tool->Width(), 380);
    EXPECT_EQ(tool->Height(), 250);
    EXPECT_EQ(tool->HelpTag, Multilingual::GetString(QStringLiteral("GalleryToolGallery")));
    EXPECT_FALSE(tool->Icon.isNull());
    // The drag data carries just the type name; the item itself is fetched through DragItem, so
    // MakeDragData has to run first.
    const auto data = tool->MakeDragData();
    EXPECT_EQ(data->data(PrivateDragTypes::PageItem), QByteArray("Gallery"));
    auto item = std::any_cast<PageItemPtr>(claTool::DragItem());
    EXPECT_TRUE(std::dynamic_pointer_cast<claItemGallery>(item));
    EXPECT_EQ(item->Base, nullptr);
}

// Cells at page size from the content origin; the id 0 cell is covered by the next picture.
TEST(claItemGallery, TheCanvasShowsFramedCellsWithCentredPictures)
{
    claProject project;
    QImage red(240, 120, QImage::Format_ARGB32);
    red.fill(Qt::red);
    AddPicture(*project.Media, 2, QStringLiteral("red.png"), Encoded(red));
    // A content width of 260 gives two columns. The id 0 entry does not move the cursor on, so the
    // three pictures land at (10,20), (140,20) and (10,150). Each shrinks from 240 by 120 to 120
    // by 60 and sits 30 pixels down in its cell.
    auto gallery = NewGallery(&project, {2, 0, 2, 2});
    gallery->Bag().SetValue(QStringLiteral("IconBackgroundColor"), QColor(0, 0, 255));
    QImage canvas(300, 300, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    gallery->CallUpdate(g, 10, 20, 260, 300, 1.0);
    // Finish painting before the canvas is handed on and its pixels are read.
    g.end();
    KeepForLooking(canvas, QStringLiteral("gallery_canvas.png"));
    EXPECT_EQ(canvas.pixel(15, 25), qRgb(0, 0, 255));          // above the picture in cell 1
    EXPECT_EQ(canvas.pixel(15, 70), qRgb(255, 0, 0));          // the picture, 30 px down
    EXPECT_EQ(canvas.pixel(145, 70), qRgb(255, 0, 0));         // the second picture in column 2
    EXPECT_EQ(canvas.pixel(15, 200), qRgb(255, 0, 0));         // the third wraps to row 2
    EXPECT_EQ(canvas.pixel(135, 70), qRgb(255, 255, 255));     // the gap
    EXPECT_EQ(canvas.pixel(145, 200), qRgb(255, 255, 255));    // nothing after the last
}

TEST(claItemGallery, TheInspectorShowsTheGallerySectionsAfterTheItemSection)
{
    LoadEnglish();
    claProject project;
    auto gallery = NewGallery(&project);
    claProperties inspector;
    gallery->CallBuildPropertiesSelected(inspector);
    ASSERT_EQ(inspector.Section.Count(), 4);
    EXPECT_EQ(inspector.Section(2)->Title, QStringLiteral("Gallery"));
    EXPECT_EQ(inspector.Section(3)->Title, QStringLiteral("Preview pictures"));
    EXPECT_EQ(inspector.Section(4)->Title, QStringLiteral("Picture pages"));
    QStringList captions;
    // Collects the captions in row order, so the comparison below also fails when rows are swapped
    // or added.
    for (const auto& row : inspector.Section(2)->Properties)
        captions << std::dynamic_pointer_cast<claPropertyEdit>(row)->Caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Pictures from folder"), QStringLiteral("Title")}));
    EXPECT_EQ(std::dynamic_pointer_cast<claPropertyEdit>(inspector.Section(4)->Properties(1))->Caption,
              QStringLiteral("Slide show (seconds)"));
}

// Whatever is typed below 1 is stored as 1. The row's Text names the bag key it writes, so the
// same check serves both rows.
TEST(claItemGallery, TheIconSizeRowsStoreOnePixelAndUp)
{
    LoadEnglish();
    claProject project;
    auto gallery = NewGallery(&project);
    claProperties inspector;
    gallery->CallBuildPropertiesSelected(inspector);
    for (const int row : {1, 2}) {
        auto size = std::dynamic_pointer_cast<claPropertyEditText>(inspector.Section(3)->Properties(row));
        ASSERT_TRUE(size) << row;
        for (const auto& [typed, stored] : {std::pair("0", 1), std::pair("-4", 1), std::pair("1", 1), std::pair("75", 75)}) {
            size->CallChangeValue(QString::fromLatin1(typed));
            EXPECT_EQ(gallery->Bag().IntegerValue(size->Text), stored) << row << " " << typed;
        }
    }
}

// The count of one stands against the four sections of an unlocked gallery.
TEST(claItemGallery, ALockedGalleryShowsOnlyTheLockedMessage)
{
    LoadEnglish();
    claProject project;
    auto gallery = NewGallery(&project);
    gallery->Bag().SetValue(QStringLiteral("Locked"), true);
    claProperties inspector;
    gallery->CallBuildPropertiesSelected(inspector);
    EXPECT_EQ(inspector.Section.Count(), 1);
}

TEST(claItemGallery, AnEmptyGalleryShowsTheTranslucentCell)
{
    claProject project;
    auto gallery = NewGallery(&project);
    QImage canvas(200, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    gallery->CallUpdate(g, 0, 0, 200, 200, 1.0);
    g.end();
    // With no pictures a single cell is still drawn, from x 0 to 119; the second pixel lies right
    // of it and stays white.
    EXPECT_NE(canvas.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(125, 2), qRgb(255, 255, 255));
}

} // namespace
