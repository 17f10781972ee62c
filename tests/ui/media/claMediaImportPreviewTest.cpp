/*
 * Checks how the import preview reduces, fits, centres and mirrors a picture. SetImage makes a
 * reduced kept copy and from it the shown picture; SetFlip and SetRotation then start again from
 * the kept copy. Halves supplies a picture whose red, blue and green areas tell by a few corner
 * pixels which way round it is shown.
 */
#include "media/claGraphicsLibrary.h"
#include "media/ui/claMediaImportPreview.h"

#include "support/CaseNames.h"
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Left = qRgb(220, 20, 20);
constexpr QRgb Right = qRgb(20, 20, 220);
constexpr QRgb Top = qRgb(20, 200, 20);

// Left half red, right half blue, and (for pictures of more than one row) a green top row, so
// that mirroring shows at the corners.
QImage Halves(int width, int height)
{
    QImage picture(width, height, claGraphicsLibrary::PictureFormat);
    QPainter p(&picture);
    p.fillRect(0, 0, width / 2, height, QColor(Left));
    p.fillRect(width / 2, 0, width - width / 2, height, QColor(Right));
    // Painted last, over both halves, so the upper corners are green and the lower ones still tell
    // left from right.
    if (height > 1)
        p.fillRect(0, 0, width, 1, QColor(Top));
    return picture;
}

class Preview : public testing::Test
{
protected:
    void SetUp() override { preview.resize(160, 160); }
    // Bottom left, since an unmirrored top row has the same colour at both ends. A picture must be
    // shown, or the pixel lies outside it.
    QRgb ShownCorner() const { return preview.ShownPicture().pixel(0, preview.ShownPicture().height() - 1); }
    claMediaImportPreview preview;
};

// Worked for a 160 by 160 preview. 800x600 is kept with its longer side cut to 500, so 500x375; a
// margin of 10 on each side leaves 140, so it is shown as 140x105; centred, it starts at (160 -
// 140) / 2 = 10 and (160 - 105) / 2 = 27, rounded down. Smaller pictures are not enlarged, and
// 1x5000 shows that a side does not shrink below 1.
struct WorkedSize {
    QSize picture;
    QSize kept;
    QSize shown;
    QPoint at;
};

class PreviewSizes : public testing::TestWithParam<WorkedSize>
{
};

} // namespace

TEST_P(PreviewSizes, KeepsAReducedCopyAndShowsItFittedAndCentred)
{
    const WorkedSize& worked = GetParam();
    claMediaImportPreview preview;
    preview.resize(160, 160);
    preview.SetImage(Halves(worked.picture.width(), worked.picture.height()), 0, false, false);
    EXPECT_EQ(preview.KeptPicture().size(), worked.kept);
    EXPECT_EQ(preview.ShownSize(), worked.shown);
    EXPECT_EQ(preview.ShownPicture().size(), worked.shown);
    EXPECT_EQ(preview.ShownPosition(), worked.at);
}

INSTANTIATE_TEST_SUITE_P(ClaMediaImportPreview, PreviewSizes,
                         testing::Values(WorkedSize{{800, 600}, {500, 375}, {140, 105}, {10, 27}},
                                         WorkedSize{{3000, 2000}, {500, 333}, {140, 93}, {10, 33}},
                                         WorkedSize{{600, 2000}, {150, 500}, {42, 140}, {59, 10}},
                                         WorkedSize{{140, 141}, {140, 141}, {139, 140}, {10, 10}},
                                         WorkedSize{{30, 20}, {30, 20}, {30, 20}, {65, 70}},
                                         WorkedSize{{1, 5000}, {1, 500}, {1, 140}, {79, 10}}),
                         CaseNames<WorkedSize>([](const WorkedSize& c) {
                             return QStringLiteral("%1x%2").arg(c.picture.width()).arg(c.picture.height());
                         }));

TEST_F(Preview, PaintsThePictureAtItsPlaceOverTheBackground)
{
    preview.SetImage(Halves(30, 20), 0, false, false);
    QImage painted(160, 160, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    preview.render(&painted);
    // The 30x20 picture covers x 65 to 94 and y 70 to 89; the last two checks look one pixel
    // beyond it on either side.
    EXPECT_EQ(painted.pixel(65, 70), Top);
    EXPECT_EQ(painted.pixel(65, 89), Left);
    EXPECT_EQ(painted.pixel(94, 89), Right);
    EXPECT_NE(painted.pixel(64, 89), Left);
    EXPECT_NE(painted.pixel(95, 89), Right);
}

TEST_F(Preview, NoPictureShowsNothingAndLaterFlipsAndRotationsChangeNothing)
{
    preview.SetImage(Halves(800, 600), 0, false, false);
    preview.SetImage(QImage(), 0, false, false);
    EXPECT_EQ(preview.ShownSize(), QSize(0, 0));
    EXPECT_TRUE(preview.ShownPicture().isNull());
    EXPECT_TRUE(preview.KeptPicture().isNull());
    preview.SetFlip(true, true);
    preview.SetRotation(90);
    EXPECT_EQ(preview.ShownSize(), QSize(0, 0));
    EXPECT_TRUE(preview.ShownPicture().isNull());
}

TEST_F(Preview, FlipsAreAbsoluteAndStartFromTheKeptCopy)
{
    preview.SetImage(Halves(30, 20), 0, false, false);
    EXPECT_EQ(ShownCorner(), Left);
    preview.SetFlip(true, false);
    // A second equal call must change nothing; a flip that toggled would be undone here.
    preview.SetFlip(true, false);
    EXPECT_EQ(ShownCorner(), Right);
    preview.SetFlip(false, true);
    EXPECT_EQ(preview.ShownPicture().pixel(0, 0), Left);
    EXPECT_EQ(ShownCorner(), Top);
    preview.SetFlip(false, false);
    EXPECT_EQ(ShownCorner(), Left);
}

TEST_F(Preview, RotationShowsTheKeptCopyNeitherRotatedNorMirrored)
{
    preview.SetImage(Halves(30, 20), 0, false, false);
    preview.SetFlip(true, false);
    preview.SetRotation(90);
    // A quarter turn would give 20x30.
    EXPECT_EQ(preview.ShownSize(), QSize(30, 20));
    EXPECT_EQ(ShownCorner(), Left);
}

TEST_F(Preview, SetImageMirrorsAsTheFlagsSay)
{
    preview.SetImage(Halves(30, 20), 0, true, false);
    EXPECT_EQ(ShownCorner(), Right);
    preview.SetImage(Halves(30, 20), 0, true, true);
    // Mirrored both ways, the lower left pixel ends up at the upper right, x 29 and y 0.
    EXPECT_EQ(preview.ShownPicture().pixel(29, 0), Left);
    EXPECT_EQ(ShownCorner(), Top);
}

TEST(ClaMediaImportPreview, ACanvasWithoutRoomShowsNoPicture)
{
    claMediaImportPreview preview;
    // A width of 20 less the two margins of 10 leaves no room.
    preview.resize(20, 160);
    preview.SetImage(Halves(30, 20), 0, false, false);
    EXPECT_TRUE(preview.ShownPicture().isNull());
    EXPECT_EQ(preview.KeptPicture().size(), QSize(30, 20));
}
