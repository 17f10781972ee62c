/*
 * Exercises the picture item: its defaults, the media ids it reports and copies, its drawing, crop
 * mode under the mouse, its inspector rows and the command that restores the original size.
 * Settings live in a bag of named values, while BufferPicture keeps the last rendering and has to
 * become null when a crop drag, an inspector row or the size command changes the picture. Crop
 * tests follow an order: place the boxes, enter crop mode, paint once where the slider matters,
 * then send mouse events. A counting editor behind the project records refreshes, undo steps,
 * saves and selection updates.
 */
#include "ItemInspection.h"
#include "PictureTestSupport.h"
#include "build/BuildTestSupport.h"
#include "inspector/claPropertyEdit.h"
#include "inspector/claPropertyEditSection.h"
#include "items/picture/claItemPicture.h"
#include "items/picture/claMenuPictureSetToOrginalSize.h"
#include "items/picture/claPropertyEditCheckboxPicture.h"
#include "items/picture/claPropertyEditFilePicture.h"
#include "model/claProject.h"
#include "platform/Dictionary.h"
#include "support/CaseNames.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using PictureItem = Inspected<claItemPicture>;

// Gives the tests a project whose library holds one 400 x 300 picture under id 3. The numbers in
// the drawing and crop tests rest on these dimensions.
class PictureFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        AddPicture(*mProject.Media, 3, QStringLiteral("photo.png"), Encoded(PatternPicture(400, 300)));
    }
    // The file id is written after construction, when the defaults are already in the bag. Id 0
    // stands for no picture; an id missing from the library is accepted too, which the crop mode
    // test uses with 99.
    std::shared_ptr<PictureItem> NewPicture(int32_t fileId = 3)
    {
        auto item = claPageItem::New<PictureItem>(&mProject, std::make_shared<claDynamicVariables>());
        item->Bag().SetValue(claItemPicture::FileIdKey, fileId);
        return item;
    }
    // Places the item's boxes as the page area does before it passes events on.
    static void Place(claItemPicture& item, int x, int y, int width, int height, int border = 0)
    {
        // The outer box grows by the border on both sides. With x 100, width 400 and border 10,
        // DrawX is 90 and DrawWidth 420, while the content box keeps 100 and 400.
        item.DrawX = x - border;
        item.DrawY = y - border;
        item.DrawContentX = x;
        item.DrawContentY = y;
        item.DrawContentWidth = width;
        item.DrawContentHeight = height;
        item.DrawWidth = width + 2 * border;
        item.DrawHeight = height + 2 * border;
    }
    // The item drawn into box on a white canvas of the given size, as the page area draws it.
    static QImage DrawOnWhite(claItemPicture& item, const QSize& canvasSize, const QRect& box)
    {
        QImage canvas(canvasSize, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, and translucent drawing blends with what lies
        // beneath, so the canvas needs a known colour first.
        canvas.fill(Qt::white);
        QPainter g(&canvas);
        item.CallUpdate(g, box.x(), box.y(), box.width(), box.height(), 1.0);
        return canvas;
    }
    // The item and its slider as the canvas paints them.
    static QImage DrawOverlay(claItemPicture& item)
    {
        // The extra 100 pixels to the right and 40 below leave room for the slider, which lies
        // under the box and can be wider than it. A box 60 wide at x 100 has its slider from 80 to
        // 180.
        QImage canvas(item.DrawContentX + item.DrawContentWidth + 100, item.DrawContentY + item.DrawContentHeight + 40,
                      QImage::Format_ARGB32);
        canvas.fill(QColor(0xdd, 0xdd, 0xdd));
        QPainter g(&canvas);
        item.CallUpdate(g, item.DrawContentX, item.DrawContentY, item.DrawContentWidth, item.DrawContentHeight, 1.0);
        item.CallUpdateTop(g, item.DrawContentX, item.DrawContentY, item.DrawContentWidth, item.DrawContentHeight, 1.0);
        return canvas;
    }

    // Declared before mProject, which is given its address: the editor is then built first and
    // destroyed last.
    CountingEditor mEditor;
    claProject mProject{&mEditor};
};

} // namespace

TEST_F(PictureFixture, ANewItemHoldsEveryKeyWithItsDefault)
{
    auto item = claPageItem::New<PictureItem>(nullptr, std::make_shared<claDynamicVariables>());
    const claDynamicVariables& bag = item->Bag();
    EXPECT_EQ(item->Type, QStringLiteral("Picture"));
    EXPECT_EQ(bag.IntegerValue(claItemPicture::FileIdKey), 0);
    EXPECT_TRUE(bag.BooleanValue(claItemPicture::CalculatePictureKey));
    EXPECT_EQ(bag.Value(claItemPicture::SourceScalKey), QVariant(1.0));
    EXPECT_EQ(bag.IntegerValue(claItemPicture::ReflectionSizeKey), 80);
    EXPECT_EQ(bag.IntegerValue(claItemPicture::ShadowOpacityKey), 75);
    for (const QString& key : {claItemPicture::HasPictureKey, claItemPicture::UsePictureAsLinkKey,
                               claItemPicture::HoverChangePictureKey, claItemPicture::ActiveChangePictureKey})
        EXPECT_FALSE(bag.BooleanValue(key)) << key.toStdString();
    // Whether the item can be edited follows the file id: HasPicture stays at its default false in
    // NewPicture, yet id 3 makes the item editable.
    EXPECT_FALSE(item->CallIsEditable());
    EXPECT_TRUE(NewPicture()->CallIsEditable());
}

TEST_F(PictureFixture, ALoadedBagKeepsItsValuesAndGainsOnlyTheMissingKeys)
{
    auto bag = std::make_shared<claDynamicVariables>();
    // The bag is filled before the item exists, as after loading. The constructor must keep 12.0
    // and 3 and add keys that are absent, such as the active picture.
    bag->SetValue(claItemPicture::SourceLeftKey, 12.0);
    bag->SetValue(claItemPicture::FileIdKey, 3);
    auto item = claPageItem::New<PictureItem>(&mProject, bag);
    EXPECT_EQ(item->Bag().Value(claItemPicture::SourceLeftKey), QVariant(12.0));
    EXPECT_EQ(item->Bag().IntegerValue(claItemPicture::FileIdKey), 3);
    EXPECT_TRUE(item->Bag().HasKey(claItemPicture::ActivePictureKey));
}

TEST_F(PictureFixture, TheMediaReportKeepsRollOverPicturesWhileTheirSwapIsOff)
{
    auto item = NewPicture();
    item->Bag().SetValue(claItemPicture::HoverPictureKey, 5);
    item->Bag().SetValue(claItemPicture::ActivePictureKey, 6);
    // The link is tab-separated text. Its last field, 8, is expected in the report beside the
    // picture ids 3, 5 and 6.
    item->Bag().SetValue(claItemPicture::LinkKey, QStringLiteral("2\t0\t8"));
    Dictionary used;
    item->CallUseMedia(used);
    for (int id : {3, 5, 6, 8})
        EXPECT_TRUE(used.HasKey(id)) << id;
}

TEST_F(PictureFixture, ACopyIntoAnotherLibraryCarriesItsPicture)
{
    auto item = NewPicture();
    claMedia other;
    // The target library already holds a different picture as id 3. A copy that kept the id would
    // show that picture, so a new id and equal bytes are both required.
    AddPicture(other, 3, QStringLiteral("other.png"), Encoded(PatternPicture(2, 2)));
    auto copy = item->CallDuplicate(&mProject, mProject.Media.get(), &other);
    const int32_t id = copy->Bag().IntegerValue(claItemPicture::FileIdKey);
    EXPECT_NE(id, 3);
    EXPECT_EQ(other.GetMedia(id), mProject.Media->GetMedia(3));
    auto same = item->CallDuplicate(&mProject, mProject.Media.get(), mProject.Media.get());
    EXPECT_EQ(same->Bag().IntegerValue(claItemPicture::FileIdKey), 3);
}

// Drawing --------------------------------------------------------------------------------------

TEST_F(PictureFixture, TheBoxShowsTheCropRectangleStretchedOverIt)
{
    auto item = NewPicture();
    item->Bag().SetValue(claItemPicture::SourceScalKey, 2.0);
    item->Bag().SetValue(claItemPicture::SourceLeftKey, 100);
    item->Bag().SetValue(claItemPicture::SourceTopKey, 50);
    const QImage canvas = DrawOnWhite(*item, QSize(420, 320), QRect(10, 10, 400, 300));
    KeepForLooking(canvas, QStringLiteral("picture_cropped.png"));
    const QImage source = PatternPicture(400, 300);
    // At zoom 2 the crop is 200 x 150 source pixels from (100, 50), stretched to 400 x 300. Canvas
    // pixel 13 is 3 pixels into the box, and 3 / 2 rounds down to 1, giving source 101. Pixel 409
    // is 399 in, giving 100 + 199 = 299.
    EXPECT_EQ(canvas.pixel(10, 10), source.pixel(100, 50));
    EXPECT_EQ(canvas.pixel(13, 13), source.pixel(101, 51));
    EXPECT_EQ(canvas.pixel(409, 309), source.pixel(299, 199));
    EXPECT_EQ(item->BufferPicture.size(), QSize(400, 300));
}

TEST_F(PictureFixture, AShadowLiesBelowThePictureInTheShadowsColourBlurredToItsEdges)
{
    auto item = NewPicture();
    item->Bag().SetValue(claItemPicture::HasShadowKey, true);
    item->Bag().SetValue(claItemPicture::ShadowColorKey, QColor(0, 0, 200));
    item->Bag().SetValue(claItemPicture::ShadowBlurKey, 12);
    item->Bag().SetValue(claItemPicture::ShadowOpacityKey, 100);
    const QImage canvas = DrawOnWhite(*item, QSize(440, 680), QRect(10, 10, 400, 300));
    KeepForLooking(canvas, QStringLiteral("picture_shadow.png"));
    // The shadow starts two pixels below the picture, with the blur's margin around the silhouette.
    const int shadowTop = 10 + 300 + 2;
    // Adds the 12 pixel blur margin and half the picture's size to the shadow's corner, which
    // gives (222, 474). That is far enough from the edges for the blur to leave the pure shadow
    // colour at opacity 100.
    const QColor middle = canvas.pixelColor(10 + 12 + 200, shadowTop + 12 + 150);
    EXPECT_EQ(middle, QColor(0, 0, 200));
    // The silhouette begins at x 22, where the blur mixes blue with the white canvas, so red lies
    // strictly between 0 and 255.
    const QColor edge = canvas.pixelColor(10 + 12, shadowTop + 12 + 150);
    EXPECT_GT(edge.red(), 0);
    EXPECT_LT(edge.red(), 255);
    EXPECT_EQ(canvas.pixel(10, 10), PatternPicture(400, 300).pixel(0, 0));
}

TEST_F(PictureFixture, AnItemWithoutPictureIsATranslucentBlueBoxWithTheIconInItsMiddle)
{
    auto item = NewPicture(0);
    const QImage canvas = DrawOnWhite(*item, QSize(200, 200), QRect(0, 0, 200, 200));
    KeepForLooking(canvas, QStringLiteral("picture_empty.png"));
    const QColor corner = canvas.pixelColor(1, 1);
    EXPECT_GT(corner.blue(), 0xf0);
    EXPECT_LT(corner.red(), 0xc0);
    EXPECT_GT(corner.red(), 0x80);
    EXPECT_TRUE(item->BufferPicture.isNull());
    ASSERT_FALSE(item->Icon.isNull());
    EXPECT_NE(canvas.pixel(100, 100), canvas.pixel(1, 1));
}

// Crop mode ------------------------------------------------------------------------------------

struct CropCase
{
    QString Name;
    QSize Box;
    int Border;
    double Zoom;
    // Start, Left and Top are corners of the crop in source picture pixels; Press and Drag are
    // pointer positions in canvas pixels.
    QPoint Start;
    QPoint Press;
    QPoint Drag;
    int Left;
    int Top;
    double ExpectedZoom;
};

class CropGeometry : public PictureFixture, public testing::WithParamInterface<CropCase>
{
};

// The content box stands at (100, 50); the picture is 400 x 300.
TEST_P(CropGeometry, ADragPansOrZoomsAndTheCropStaysInsideThePicture)
{
    const CropCase& c = GetParam();
    auto item = NewPicture();
    item->Bag().SetValue(claItemPicture::SourceScalKey, c.Zoom);
    item->Bag().SetValue(claItemPicture::SourceLeftKey, c.Start.x());
    item->Bag().SetValue(claItemPicture::SourceTopKey, c.Start.y());
    Place(*item, 100, 50, c.Box.width(), c.Box.height(), c.Border);
    ASSERT_TRUE(item->CallEditActivate(0, 0));
    DrawOverlay(*item);
    EXPECT_TRUE(item->CallMouseDown(c.Press.x(), c.Press.y()));
    item->CallMouseDrag(c.Drag.x(), c.Drag.y());
    // Panning divides the pointer's way by the zoom: 10 pixels left at zoom 2 move the crop 5
    // right. With a border of 10 the drawn box is 420 wide for 400 of content, so 42 pixels count
    // as 40 and the crop moves 20.
    EXPECT_EQ(item->Bag().IntegerValue(claItemPicture::SourceLeftKey), c.Left);
    // The crop cannot leave the picture: at zoom 2 it is 200 x 150, so its corner stops at 400 -
    // 200 = 200 and 300 - 150 = 150. At zoom 1 the crop fills the picture, which leaves 0 as the
    // one possible corner.
    EXPECT_EQ(item->Bag().IntegerValue(claItemPicture::SourceTopKey), c.Top);
    // The zoom runs from 1 at the slider's left end to 4 at its right end. For the 60 wide box the
    // slider spans 80 to 180, so pointer x 130 gives 1 + 3 * 50 / 100 = 2.5 and x 81 gives 1.03.
    // Positions beyond the ends are held at 1 and 4.
    EXPECT_DOUBLE_EQ(item->Bag().DoubleValue(claItemPicture::SourceScalKey), c.ExpectedZoom);
    EXPECT_EQ(mEditor.Refreshes, 1);
}

// The slider cases press 15 pixels below the box: a 45 high box ends at y 95 and is pressed at
// 110, a 300 high one ends at 350 and is pressed at 365. The last case presses outside both box
// and slider, yet its starting corner (30, 30) is still pulled back to 0.
INSTANTIATE_TEST_SUITE_P(
    Drags, CropGeometry,
    testing::Values(
        CropCase{QStringLiteral("hand 10 left at zoom 2 moves the crop 5"), {400, 300}, 0, 2.0, {0, 0}, {300, 200}, {290, 200}, 5, 0, 2.0},
        CropCase{QStringLiteral("a border widens the drawn box"), {400, 300}, 10, 2.0, {0, 0}, {300, 200}, {258, 200}, 20, 0, 2.0},
        CropCase{QStringLiteral("hand up left stops at the far edges"), {400, 300}, 0, 2.0, {0, 0}, {300, 200}, {-2000, -2000}, 200, 150, 2.0},
        CropCase{QStringLiteral("hand down right stops at zero"), {400, 300}, 0, 2.0, {50, 50}, {300, 200}, {900, 900}, 0, 0, 2.0},
        CropCase{QStringLiteral("slider middle"), {60, 45}, 0, 1.0, {0, 0}, {130, 110}, {130, 110}, 0, 0, 2.5},
        CropCase{QStringLiteral("slider one pixel in"), {60, 45}, 0, 1.0, {0, 0}, {81, 110}, {81, 110}, 0, 0, 1.03},
        CropCase{QStringLiteral("right of the slider"), {60, 45}, 0, 1.0, {0, 0}, {130, 110}, {400, 110}, 0, 0, 4.0},
        CropCase{QStringLiteral("left of the slider"), {60, 45}, 0, 3.0, {0, 0}, {130, 110}, {0, 110}, 0, 0, 1.0},
        CropCase{QStringLiteral("zoom back to 1 puts the crop at zero"), {400, 300}, 0, 2.0, {100, 80}, {100, 365}, {50, 365}, 0, 0, 1.0},
        CropCase{QStringLiteral("a press elsewhere only clamps"), {400, 300}, 0, 1.0, {30, 30}, {10, 10}, {500, 500}, 0, 0, 1.0}),
    CaseNames<CropCase>([](const CropCase& c) { return c.Name; }));

struct SliderCase
{
    int BoxWidth;
    int Left;
    int Width;
};

class SliderPlace : public PictureFixture, public testing::WithParamInterface<SliderCase>
{
};

TEST_P(SliderPlace, TheSliderIsCentredUnderTheBoxAndAtLeast100Wide)
{
    auto item = NewPicture();
    Place(*item, 100, 50, GetParam().BoxWidth, 40);
    ASSERT_TRUE(item->CallEditActivate(0, 0));
    DrawOverlay(*item);
    EXPECT_EQ(item->ScalerLeft, GetParam().Left);
    EXPECT_EQ(item->ScalerWidth, GetParam().Width);
}

// The box starts at 100. Width 60 has its centre at 130, so a slider of 100 starts at 80; width
// 300 gives a slider as wide as the box. Width 99 would start at 99.5, and the half pixel is
// dropped.
INSTANTIATE_TEST_SUITE_P(Boxes, SliderPlace,
                         testing::Values(SliderCase{60, 80, 100}, SliderCase{300, 100, 300}, SliderCase{99, 99, 100}),
                         CaseNames<SliderCase>([](const SliderCase& c) { return QString::number(c.BoxWidth); }));

TEST_F(PictureFixture, CropModeIsRefusedWithoutPictureOrProcessedExport)
{
    EXPECT_FALSE(NewPicture(0)->CallEditActivate(0, 0));
    auto item = NewPicture();
    item->Bag().SetValue(claItemPicture::CalculatePictureKey, false);
    EXPECT_FALSE(item->CallEditActivate(0, 0));
    // Id 99 is not in the library, yet crop mode starts: the check looks at the id being set, not
    // at the picture behind it.
    EXPECT_TRUE(NewPicture(99)->CallEditActivate(0, 0));
}

TEST_F(PictureFixture, TheHandCursorShowsOverThePanArea)
{
    auto item = NewPicture();
    Place(*item, 100, 50, 400, 300);
    item->CallEditActivate(0, 0);
    item->CallMouseMove(150, 60);
    EXPECT_EQ(item->MouseCursor, Qt::OpenHandCursor);
    item->CallMouseMove(50, 60);
    EXPECT_EQ(item->MouseCursor, Qt::ArrowCursor);
}

TEST_F(PictureFixture, LeavingCropModeAfterADragRecordsOneUndoStep)
{
    auto item = NewPicture();
    item->Bag().SetValue(claItemPicture::SourceScalKey, 2.0);
    Place(*item, 100, 50, 400, 300);
    item->CallEditActivate(0, 0);
    DrawOverlay(*item);
    item->CallMouseDown(300, 200);
    item->CallMouseDrag(250, 150);
    // The drag drops the stored rendering, so that the next paint builds one from the moved crop.
    EXPECT_TRUE(item->BufferPicture.isNull());
    item->CallMouseUp(250, 150);
    EXPECT_EQ(mEditor.SaveChanges, 1);
    // Releasing the button reports a change to save, but the undo step waits until crop mode is
    // left.
    EXPECT_EQ(mEditor.UndoSteps, 0);
    // False means that crop mode has ended; true would mean the item stays in it.
    EXPECT_FALSE(item->CallEditDeactivate(0, 0));
    EXPECT_FALSE(item->Edit);
    EXPECT_EQ(mEditor.UndoSteps, 1);
}

TEST_F(PictureFixture, LeavingCropModeWithoutAChangeRecordsNothing)
{
    auto item = NewPicture();
    Place(*item, 100, 50, 400, 300);
    item->CallEditActivate(0, 0);
    item->CallMouseDown(300, 200);
    item->CallMouseUp(300, 200);
    EXPECT_FALSE(item->CallEditDeactivate(0, 0));
    EXPECT_EQ(mEditor.UndoSteps, 0);
    EXPECT_EQ(mEditor.SaveChanges, 0);
}

TEST_F(PictureFixture, CropModeStaysWhileThePointerRestsOnTheSlider)
{
    auto item = NewPicture();
    Place(*item, 100, 50, 400, 300);
    item->CallEditActivate(0, 0);
    KeepForLooking(DrawOverlay(*item), QStringLiteral("picture_crop_mode.png"));
    // The box ends at y 350, so 365 is on the slider and 385 below it. Both deactivate calls pass
    // the same arguments; what differs is the last pointer position the item has seen.
    item->CallMouseMove(300, 365);
    EXPECT_TRUE(item->CallEditDeactivate(0, 0));
    EXPECT_TRUE(item->Edit);
    item->CallMouseMove(300, 385);
    EXPECT_FALSE(item->CallEditDeactivate(0, 0));
    EXPECT_FALSE(item->Edit);
}

// Inspector rows -------------------------------------------------------------------------------

namespace {

QStringList Captions(const claPropertyEditSection& section)
{
    QStringList captions;
    for (int32_t i = 1; i <= section.Properties.Count(); ++i)
        if (auto row = std::dynamic_pointer_cast<claPropertyEdit>(section.Properties(i)))
            captions << row->Caption;
    return captions;
}

// Fetches the expected wording by its key, so the inspector tests check which text is used and
// survive a change of wording. The fixture's LoadEnglish has to run first.
QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

} // namespace

TEST_F(PictureFixture, TheSelectedItemShowsAPictureAndALinkSection)
{
    auto item = NewPicture();
    claProperties inspector;
    item->BuildSelected(inspector);
    ASSERT_EQ(inspector.Section.Count(), 2);
    EXPECT_EQ(inspector.Section(1)->Title, Text("PicturePropertyPicture"));
    EXPECT_EQ(Captions(*inspector.Section(1)),
              QStringList({Text("PicturePropertyPictureFile"), Text("PicturePropertyCalculatePicture")}));
    EXPECT_EQ(Captions(*inspector.Section(2)), QStringList{Text("PicturePropertyUseAsLink")});

    item->Bag().SetValue(claItemPicture::UsePictureAsLinkKey, true);
    claProperties linked;
    item->BuildSelected(linked);
    // Turning the link on adds two rows that carry the same caption, so the list must contain it
    // twice.
    EXPECT_EQ(Captions(*linked.Section(2)), QStringList({Text("PicturePropertyUseAsLink"), Text("LinkEffectsChangePicture"),
                                                         Text("LinkEffectsChangePicture")}));
}

TEST_F(PictureFixture, TheEditButtonNeedsAPictureAndTheProcessedExport)
{
    EXPECT_TRUE(NewPicture()->OffersEditButton());
    EXPECT_FALSE(NewPicture(0)->OffersEditButton());
    auto item = NewPicture();
    item->Bag().SetValue(claItemPicture::CalculatePictureKey, false);
    EXPECT_FALSE(item->OffersEditButton());
}

TEST_F(PictureFixture, CropModeShowsOnlyItsMessage)
{
    auto item = NewPicture();
    claProperties inspector;
    item->BuildEditing(inspector);
    ASSERT_EQ(inspector.Section.Count(), 1);
    EXPECT_EQ(inspector.Section(1)->Title, Text("PicturePropertyEditPicture"));
    EXPECT_EQ(inspector.Section(1)->Properties.Count(), 1);
}

namespace {

// Opens the row's event handlers to the tests, so that they run without a click or a file dialog.
class FileRow : public claPropertyEditFilePicture
{
public:
    using claPropertyEditFilePicture::claPropertyEditFilePicture;
    void Chosen() { Event_FileAction(QString()); }
    bool Toggled(bool value) { return Event_FileCheckboxAction(value); }
};

class CalculateRow : public claPropertyEditCheckboxPicture
{
public:
    using claPropertyEditCheckboxPicture::claPropertyEditCheckboxPicture;
    bool Toggled(bool value) { return Event_CheckboxAction(value); }
};

} // namespace

TEST_F(PictureFixture, AChosenPictureSizesTheItemAndResetsTheCrop)
{
    AddPicture(*mProject.Media, 4, QStringLiteral("wide.png"), Encoded(PatternPicture(300, 200)));
    auto item = NewPicture(4);
    claDynamicVariables& bag = item->Bag();
    const QList<QPair<const char*, int>> frame{{"PaddingLeft", 5}, {"PaddingRight", 7}, {"PaddingTop", 3}, {"PaddingBottom", 4},
                                               {"BorderLeftWidth", 1}, {"BorderRightWidth", 2}, {"BorderTopWidth", 1},
                                               {"BorderBottomWidth", 3}, {"Left", 40}, {"Top", 30}};
    for (const auto& [key, value] : frame)
        bag.SetValue(QLatin1String(key), value);
    bag.SetValue(claItemPicture::SourceScalKey, 3.0);
    bag.SetValue(claItemPicture::SourceLeftKey, 17.0);
    // A dummy rendering; finding it null afterwards proves that the row cleared it.
    item->BufferPicture = QImage(1, 1, QImage::Format_ARGB32);
    FileRow row(item->Dyn, claItemPicture::HasPictureKey, QString(), claItemPicture::FileIdKey, mProject.Media.get(),
                QString(), &mProject, item.get());
    row.Chosen();
    // The item's size includes its frame: 300 + 5 + 7 + 1 + 2 = 315 wide and 200 + 3 + 4 + 1 + 3 =
    // 211 high. Left and Top stand in the same table but are a position, so they must not enter
    // the sum.
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("Width")), 315);
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("Height")), 211);
    EXPECT_EQ(bag.IntegerValue(claItemPicture::OrginalWidthKey), 300);
    EXPECT_EQ(bag.IntegerValue(claItemPicture::OrginalHeightKey), 200);
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("Left")), 40);
    EXPECT_EQ(bag.Value(claItemPicture::SourceLeftKey), QVariant(int32_t(0)));
    EXPECT_EQ(bag.Value(claItemPicture::SourceScalKey), QVariant(int32_t(1)));
    EXPECT_TRUE(item->BufferPicture.isNull());
    EXPECT_EQ(mEditor.SelectionUpdates, 1);
}

TEST_F(PictureFixture, SwitchingThePictureOffOrOnDropsTheRenderingAndIsNeverRefused)
{
    auto item = NewPicture();
    FileRow row(item->Dyn, claItemPicture::HasPictureKey, QString(), claItemPicture::FileIdKey, mProject.Media.get(),
                QString(), &mProject, item.get());
    for (bool state : {true, false}) {
        item->BufferPicture = QImage(1, 1, QImage::Format_ARGB32);
        EXPECT_FALSE(row.Toggled(state));
        EXPECT_TRUE(item->BufferPicture.isNull());
    }
    // One selection update per toggle. This is checked before the other row is toggled, so its
    // updates do not enter the count.
    EXPECT_EQ(mEditor.SelectionUpdates, 2);
    CalculateRow calculate(item->Dyn, QString(), claItemPicture::CalculatePictureKey, item.get(), &mProject);
    item->BufferPicture = QImage(1, 1, QImage::Format_ARGB32);
    EXPECT_FALSE(calculate.Toggled(false));
    EXPECT_TRUE(item->BufferPicture.isNull());
}

// Context menu and original size ---------------------------------------------------------------

TEST_F(PictureFixture, TheMenuOffersTheRecordedSizeOfAPicture)
{
    auto item = NewPicture();
    // The recorded 640 x 480 differs from the 400 x 300 picture, so the menu text shows that the
    // recorded size is used and not the one in the library.
    item->Bag().SetValue(claItemPicture::OrginalWidthKey, 640);
    item->Bag().SetValue(claItemPicture::OrginalHeightKey, 480);
    QObject owner;
    const QList<QAction*> entries = item->ContexualMenuEntries(&owner);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_EQ(entries[0]->text(), Multilingual::GetString(QStringLiteral("PictureContexualMenuResetPictureSize"),
                                                          QStringLiteral("640"), QStringLiteral("480")));
}

TEST_F(PictureFixture, WithoutPictureTheMenuEntryIsDisabledAndFollowedByASeparator)
{
    auto item = NewPicture(0);
    QObject owner;
    const QList<QAction*> entries = item->ContexualMenuEntries(&owner);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_EQ(entries[0]->text(), Text("PictureContexualMenuResetPicture"));
    EXPECT_TRUE(entries[1]->isSeparator());
}

TEST_F(PictureFixture, TheOriginalSizeCommandIsOneUndoableChange)
{
    auto item = NewPicture();
    claDynamicVariables& bag = item->Bag();
    bag.SetValue(claItemPicture::OrginalWidthKey, 300);
    bag.SetValue(claItemPicture::OrginalHeightKey, 200);
    bag.SetValue(QStringLiteral("PaddingLeft"), 5);
    bag.SetValue(QStringLiteral("BorderBottomWidth"), 3);
    bag.SetValue(claItemPicture::SourceScalKey, 2.5);
    bag.SetValue(claItemPicture::SourceTopKey, 40.0);
    item->BufferPicture = QImage(1, 1, QImage::Format_ARGB32);
    QObject owner;
    auto* entry = qobject_cast<claMenuPictureSetToOrginalSize*>(item->ContexualMenuEntries(&owner).first());
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    // Padding and border are added to the recorded size: 300 + 5 = 305 and 200 + 3 = 203.
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("Width")), 305);
    EXPECT_EQ(bag.IntegerValue(QStringLiteral("Height")), 203);
    EXPECT_EQ(bag.Value(claItemPicture::SourceScalKey), QVariant(1.0));
    EXPECT_EQ(bag.Value(claItemPicture::SourceTopKey), QVariant(int32_t(0)));
    EXPECT_TRUE(item->BufferPicture.isNull());
    EXPECT_EQ(mEditor.UndoSteps, 1);
    EXPECT_EQ(mEditor.SaveChanges, 1);
    EXPECT_EQ(mEditor.Refreshes, 1);
    EXPECT_FALSE(entry->Event_Action());
}

TEST_F(PictureFixture, TheOriginalSizeOfAnItemWithoutRecordedSizeIsItsFrame)
{
    auto item = NewPicture();
    claMenuPictureSetToOrginalSize entry;
    // The entry is built by hand here, so its Parent must be set before the action runs, which
    // works on that item.
    entry.Parent = item.get();
    entry.Event_Action();
    // Neither a recorded size nor padding or border is set on this item, so both sums come to 0.
    EXPECT_EQ(item->Bag().IntegerValue(QStringLiteral("Width")), 0);
    EXPECT_EQ(item->Bag().IntegerValue(QStringLiteral("Height")), 0);
}
