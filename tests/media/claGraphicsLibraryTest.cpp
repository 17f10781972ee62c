/*
 * Checks the picture operations by running them on small generated pictures and comparing pixels
 * with values worked out by hand: resizing, encoding, flipping, reflections, shadows and masks.
 * Pattern supplies pictures whose pixels reveal their position, Opaque plain ones where only alpha
 * matters. The shadow blur is also compared with a simple second implementation, PlainShadowMask.
 * Two tests deal with circumstances instead of pixels: one repeats oversized requests in a child
 * process with little memory, the other has several threads ask for the same icon mask.
 */
#include "media/claGraphicsLibrary.h"
#include "platform/NilObjectException.h"
#include "support/BusyWorkers.h"
#include "support/LowMemory.h"

#include <QFile>
#include <functional>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <latch>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Reaches the scratch picture, which the product keeps to itself.
class ScratchProbe : public claGraphicsLibrary
{
public:
    using claGraphicsLibrary::SetBufferSize;
    const QImage& Scratch() const { return Buffer; }
};

// A picture whose every pixel differs, with alpha varying too.
QImage Pattern(int width, int height, bool withAlpha = true)
{
    // Red holds x and green holds y, so a pixel tells where it came from. The channels wrap at
    // 256: up to that size no two pixels are equal, beyond it the pattern repeats.
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgba(x % 256, y % 256, (x * 7 + y * 3) % 256, withAlpha ? (x + y * 5) % 256 : 255));
    return picture.convertToFormat(claGraphicsLibrary::PictureFormat);
}

// A colour made with qRgb carries alpha 255, so the filled picture is fully opaque unless a caller
// passes something else.
QImage Opaque(int width, int height, QRgb colour = qRgb(10, 200, 30))
{
    QImage picture(width, height, claGraphicsLibrary::PictureFormat);
    picture.fill(colour);
    return picture;
}

int AlphaAt(const QImage& picture, int x, int y)
{
    return qAlpha(picture.pixel(x, y));
}

// Ready-made bytes, because PictureToBin gives nothing for the kind "gif".
QByteArray OnePixelGif()
{
    return QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
}

}

TEST(claGraphicsLibrary, ScratchPictureTakesExactlyTheRequestedSizeWhenTooSmall)
{
    ScratchProbe library;
    EXPECT_EQ(library.Scratch().size(), QSize(800, 600));
    // 1000 is wider than the 800 available, so the picture is replaced and takes exactly the new
    // size, even though its height drops from 600 to 400.
    library.SetBufferSize(1000, 400);
    EXPECT_EQ(library.Scratch().size(), QSize(1000, 400));
    // Now the height is too small, 400 against 480, and the width shrinks along with the
    // replacement.
    library.SetBufferSize(640, 480);
    EXPECT_EQ(library.Scratch().size(), QSize(640, 480));
    // 600 x 300 fits into 640 x 480, so the size stays. The requested part becomes opaque and the
    // rest transparent, which the pixels on either side of the corner show.
    library.SetBufferSize(600, 300);
    EXPECT_EQ(library.Scratch().size(), QSize(640, 480));
    EXPECT_EQ(AlphaAt(library.Scratch(), 599, 299), 255);
    EXPECT_EQ(AlphaAt(library.Scratch(), 600, 300), 0);
}

TEST(claGraphicsLibrary, ResizeWithoutZoomScalesTheWholeSourceWithoutSmoothing)
{
    claGraphicsLibrary library;
    QImage source = Opaque(2, 1);
    source.setPixel(1, 0, qRgb(0, 0, 255));
    // With zoom 0 the offsets 7 and 9 are ignored, though they lie outside the source. Each source
    // pixel becomes a 2 x 2 block; smoothing would mix the two colours in columns 1 and 2.
    const QImage resized = library.ResizePicture(source, 4, 2, 7, 9, 0);
    ASSERT_EQ(resized.size(), QSize(4, 2));
    EXPECT_EQ(resized.format(), claGraphicsLibrary::PictureFormat);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(resized.pixel(0, y), source.pixel(0, 0));
        EXPECT_EQ(resized.pixel(1, y), source.pixel(0, 0));
        EXPECT_EQ(resized.pixel(2, y), source.pixel(1, 0));
        EXPECT_EQ(resized.pixel(3, y), source.pixel(1, 0));
    }
}

TEST(claGraphicsLibrary, ResizeWithZoomCropsFromLeftAndTop)
{
    claGraphicsLibrary library;
    const QImage source = Pattern(400, 300);
    // A deep copy, so that a change made to the source in place would show up in the last check.
    const QImage before = source.copy();

    // The part taken is the source size divided by the zoom: 400 / 2 by 300 / 2 is 200 x 150,
    // equal to the target, so the result is a plain copy.
    EXPECT_EQ(library.ResizePicture(source, 200, 150, 10, 20, 2), source.copy(10, 20, 200, 150));
    const QImage third = library.ResizePicture(source, 200, 150, 10, 20, 3);
    // Qt's own scaling is the reference where no mask can cost a pixel its colour.
    const QImage opaque = Pattern(400, 300, false);
    // At zoom 3 the part is 133 x 100 and gets enlarged to 200 x 150.
    EXPECT_EQ(library.ResizePicture(opaque, 200, 150, 10, 20, 3), opaque.copy(10, 20, 133, 100).scaled(200, 150));
    EXPECT_EQ(third.pixel(0, 0), source.pixel(10, 20));
    // The last target pixel comes from the last pixel of the part: 10 + 132 = 142 and 20 + 99 =
    // 119.
    EXPECT_EQ(third.pixel(199, 149), source.pixel(142, 119));

    // The last argument makes no difference when the part already has the target's size.
    EXPECT_EQ(library.ResizePicture(source, 200, 150, 10, 20, 2, 90), library.ResizePicture(source, 200, 150, 10, 20, 2, 0));
    EXPECT_EQ(source, before);
}

TEST(claGraphicsLibrary, ResizeGivesNoPictureForNoSourceOrNoSize)
{
    claGraphicsLibrary library;
    EXPECT_TRUE(library.ResizePicture(QImage(), 10, 10, 0, 0, 0).isNull());
    EXPECT_TRUE(library.ResizePicture(Opaque(5, 5), 0, 10, 0, 0, 0).isNull());
    EXPECT_TRUE(library.ResizePicture(Opaque(5, 5), 10, 0, 0, 0, 0).isNull());
}

TEST(claGraphicsLibrary, ResizeSurvivesAZoomTooSmallToCrop)
{
    claGraphicsLibrary library;
    // Dividing 5 by this zoom gives a size far beyond any int. The result still has the requested
    // size, but its corner is transparent.
    const QImage resized = library.ResizePicture(Opaque(5, 5), 4, 4, 0, 0, 1e-300);
    EXPECT_EQ(resized.size(), QSize(4, 4));
    EXPECT_EQ(qAlpha(resized.pixel(0, 0)), 0);
}

TEST(claGraphicsLibrary, APictureHoldsAtLeastAPixelEachWayAndAtMostTheBound)
{
    struct Case
    {
        qint64 Width;
        qint64 Height;
        bool Made;
    };
    // The bound is 100 million pixels, itself included: 10000 x 10000 passes and 10001 x 10000
    // does not. The negative pair has a positive product, so each side must be checked by itself,
    // and the product of the last pair does not fit into 64 bits.
    const Case cases[] = {
        {1, 1, true},           {10000, 10000, true},   {100'000'000, 1, true},
        {10001, 10000, false},  {100'000'001, 1, false}, {320, 7'602'316, false},
        {0, 5, false},          {5, 0, false},           {-2, -3, false},
        {qint64(1) << 40, qint64(1) << 40, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(claGraphicsLibrary::CanMake(c.Width, c.Height), c.Made) << c.Width << " x " << c.Height;
}

// Not a case of its own: run by the case below, in a process with little memory.
TEST(claGraphicsLibraryInLittleMemory, PicturesBeyondTheBoundAreNotMade)
{
    // Skipped in an ordinary run; the test below starts it again in a child process.
    if (!LowMemory::InChild())
        GTEST_SKIP() << "run by claGraphicsLibrary.PicturesBeyondTheBoundAreNotMadeInLittleMemory";
    claGraphicsLibrary library;
    const QImage photo = Pattern(40, 30);
    EXPECT_TRUE(library.ResizePicture(photo, 320, 7'602'316, 0, 0, 1).isNull());
    EXPECT_TRUE(library.ResizePicture(photo, 10001, 10000, 5, 5, 2).isNull());
    // The shadow adds its size on both sides: 40 + 2 x 2,000,000,000 is more than a 32-bit int can
    // hold, so the bound has to be tested in a wider type.
    EXPECT_TRUE(library.GetShadow(photo, Qt::black, 2'000'000'000, 75).isNull());
    EXPECT_TRUE(claGraphicsLibrary::NewPicture(320, 7'602'316).isNull());
    // After the refusals the same library still serves a normal request; at the picture's own size
    // and zoom 0 it comes back unchanged.
    EXPECT_EQ(library.ResizePicture(photo, 40, 30, 0, 0, 0), photo);
}

TEST(claGraphicsLibrary, PicturesBeyondTheBoundAreNotMadeInLittleMemory)
{
    EXPECT_TRUE(LowMemory::Run(QStringLiteral("claGraphicsLibraryInLittleMemory.*")));
}

TEST(claGraphicsLibrary, DuplicateIsAnExactIndependentCopy)
{
    claGraphicsLibrary library;
    const QImage source = Pattern(31, 17);
    QImage copy = library.DuplicatePicture(source);
    EXPECT_EQ(copy, source);
    copy.setPixel(0, 0, qRgba(1, 2, 3, 255));
    EXPECT_NE(copy, source);
    // A null picture is passed through as null, without an error.
    EXPECT_TRUE(library.DuplicatePicture(QImage()).isNull());
}

TEST(claGraphicsLibrary, SideBySidePictureBecomesPictureWithMask)
{
    claGraphicsLibrary library;
    // The width is odd on purpose of the case: 33 / 2 gives 16 columns of picture and 16 of mask,
    // and column 32 is left over and ignored.
    QImage sideBySide(33, 16, QImage::Format_RGB32);
    sideBySide.fill(Qt::black);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            sideBySide.setPixel(x, y, qRgb(x * 10, y * 10, 90));
            sideBySide.setPixel(16 + x, y, qRgb(x * 16, x * 16, x * 16));
        }
        sideBySide.setPixel(32, y, qRgb(0, 0, 0));
    }
    const QImage masked = library.GetPictureWidthMask(sideBySide);
    ASSERT_EQ(masked.size(), QSize(16, 16));
    // The mask is inverted alpha: black is opaque, white transparent. Column 0 has grey 0 and so
    // alpha 255, column 4 has grey 64 and alpha 191, column 15 has grey 240 and alpha 15.
    EXPECT_EQ(masked.pixel(0, 5), qRgba(0, 50, 90, 255));
    EXPECT_EQ(AlphaAt(masked, 15, 3), 255 - 15 * 16);
    EXPECT_EQ(AlphaAt(masked, 4, 9), 255 - 4 * 16);
}

TEST(claGraphicsLibrary, PictureKindChoosesTheEncoding)
{
    claGraphicsLibrary library;
    const QImage picture = Pattern(8, 8);
    // The kind is matched without regard to case, and the first bytes show which encoding was
    // used. A kind that cannot be written gives empty bytes, not a fallback format.
    EXPECT_TRUE(library.PictureToBin(picture, QStringLiteral("PNG")).startsWith("\x89PNG"));
    EXPECT_TRUE(library.PictureToBin(picture, QStringLiteral("Jpg")).startsWith("\xff\xd8"));
    EXPECT_TRUE(library.PictureToBin(picture, QStringLiteral("gif")).isEmpty());
}

TEST(claGraphicsLibrary, PngKeepsAlphaExactlyAndJpegDropsIt)
{
    claGraphicsLibrary library;
    const QImage picture = Pattern(40, 30);
    const QImage fromPng = library.BinToPicture(library.PictureToBin(picture, QStringLiteral("png")));
    ASSERT_TRUE(fromPng.hasAlphaChannel());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(AlphaAt(fromPng, x, y), AlphaAt(picture, x, y)) << x << "," << y;

    // JPEG has no alpha channel, so the decoded picture must not claim one.
    const QImage fromJpeg = library.BinToPicture(library.PictureToBin(Opaque(16, 16), QStringLiteral("jpg")));
    ASSERT_EQ(fromJpeg.size(), QSize(16, 16));
    EXPECT_FALSE(fromJpeg.hasAlphaChannel());
}

TEST(claGraphicsLibrary, BytesThatAreNoPngDecodeWithoutMask)
{
    claGraphicsLibrary library;
    // Empty or unreadable bytes give a null picture, which callers have to test for.
    EXPECT_TRUE(library.BinToPicture(QByteArray()).isNull());
    EXPECT_TRUE(library.BinToPicture(QByteArray("no picture at all")).isNull());
    const QImage gif = library.BinToPicture(OnePixelGif());
    ASSERT_EQ(gif.size(), QSize(1, 1));
    EXPECT_FALSE(gif.hasAlphaChannel());
}

TEST(claGraphicsLibrary, SavesAndOpensPictureFiles)
{
    claGraphicsLibrary library;
    QTemporaryDir folder;
    const QImage picture = Pattern(20, 10);
    const QString png = folder.filePath(QStringLiteral("p.PNG"));
    // The second argument names the encoding; the file name's own ending is in capitals here.
    ASSERT_TRUE(library.SaveAsPicture(png, QStringLiteral("png"), picture));
    EXPECT_EQ(library.OpenAsPicture(png), picture);

    const QString jpeg = folder.filePath(QStringLiteral("p.jpg"));
    ASSERT_TRUE(library.SaveAsPicture(jpeg, QStringLiteral("JPG"), picture));
    const QImage opened = library.OpenAsPicture(jpeg);
    EXPECT_EQ(opened.size(), QSize(20, 10));
    EXPECT_FALSE(opened.hasAlphaChannel());

    const QString gif = folder.filePath(QStringLiteral("p.gif"));
    // An unsupported kind returns false and must not leave an empty file behind.
    EXPECT_FALSE(library.SaveAsPicture(gif, QStringLiteral("gif"), picture));
    EXPECT_FALSE(QFileInfo::exists(gif));
    EXPECT_TRUE(library.OpenAsPicture(folder.filePath(QStringLiteral("missing.png"))).isNull());
}

TEST(claGraphicsLibrary, FlipMirrorsInPlace)
{
    claGraphicsLibrary library;
    const QImage original = Pattern(7, 5);
    // A deep copy, because FlipPicture changes the picture it is given and original is the
    // reference.
    QImage picture = original.copy();
    library.FlipPicture(picture, false, false);
    EXPECT_EQ(picture, original);

    library.FlipPicture(picture, true, false);
    // The first flag mirrors left and right: with 7 columns, column 0 receives column 6. Doing it
    // twice restores the picture.
    EXPECT_EQ(picture.pixel(0, 2), original.pixel(6, 2));
    library.FlipPicture(picture, true, false);
    EXPECT_EQ(picture, original);

    library.FlipPicture(picture, true, true);
    // Mirroring both ways equals half a turn.
    EXPECT_EQ(picture, original.transformed(QTransform().rotate(180)));

    QImage column = Pattern(1, 5);
    const QImage columnBefore = column.copy();
    library.FlipPicture(column, true, false);
    EXPECT_EQ(column, columnBefore);

    QImage none;
    library.FlipPicture(none, true, true);
    EXPECT_TRUE(none.isNull());
}

TEST(claGraphicsLibrary, ReflectionTakesThirtyPercentOfTheRows)
{
    claGraphicsLibrary library;
    // The row count is 30 percent cut down to a whole number, but at least 1: 9 rows give 2.7 and
    // so 2, while 1 row gives 0.3 and is raised to 1.
    const struct { int height, rows; } cases[] = {{10, 3}, {9, 2}, {6, 1}, {5, 1}, {1, 1}, {400, 120}};
    for (const auto& c : cases)
        EXPECT_EQ(library.GetReflection(Opaque(4, c.height), 50).height(), c.rows) << c.height;
    EXPECT_TRUE(library.GetReflection(QImage(), 50).isNull());
}

TEST(claGraphicsLibrary, ReflectionIsUpsideDownAndFades)
{
    claGraphicsLibrary library;
    QImage picture = Opaque(200, 100);
    for (int x = 0; x < 200; ++x) {
        // The bottom row 99 becomes the top row of the reflection, and row 70 becomes its last,
        // row 29.
        picture.setPixel(x, 99, qRgb(255, 0, 0));
        picture.setPixel(x, 70, qRgb(0, 0, 255));
    }
    picture.setPixel(5, 99, qRgba(255, 0, 0, 128));
    const QImage before = picture.copy();

    const QImage reflection = library.GetReflection(picture, 80);
    ASSERT_EQ(reflection.size(), QSize(200, 30));
    // The step is 80 x 2.55 / 30 = 6.8, cut to 6. The top row gets 6 x 30 = 180 and the last row
    // 6.
    EXPECT_EQ(AlphaAt(reflection, 0, 0), 180);
    EXPECT_EQ(qRed(reflection.pixel(0, 0)), 255);
    // The picture's own alpha scales the fade: 180 x 128 / 255 is a little over 90.
    EXPECT_EQ(AlphaAt(reflection, 5, 0), 90);
    EXPECT_EQ(AlphaAt(reflection, 0, 29), 6);
    EXPECT_GT(qBlue(reflection.pixel(0, 29)), 0);
    EXPECT_EQ(picture, before);
}

TEST(claGraphicsLibrary, ReflectionVanishesWhenTheStepRoundsToZero)
{
    claGraphicsLibrary library;
    // 684 rows give 205 rows of reflection, and 204 / 205 is below 1, so the whole step is 0 and
    // every row is transparent. An opacity of 0 ends the same way.
    const QImage tall = library.GetReflection(Opaque(100, 684), 80);
    ASSERT_EQ(tall.height(), 205);
    const QImage none = library.GetReflection(Opaque(10, 10), 0);
    for (const QImage& reflection : {tall, none})
        for (int y = 0; y < reflection.height(); ++y)
            for (int x = 0; x < reflection.width(); ++x)
                ASSERT_EQ(AlphaAt(reflection, x, y), 0);
    // In floating point 100 x 2.55 falls just short of 255, so the step for 3 rows is 84 and not
    // 85: 84 x 3 = 252.
    EXPECT_EQ(AlphaAt(library.GetReflection(Opaque(10, 10), 100), 0, 0), 252);
}

// Top row g = step x rows, last row g = step, with step = (percent x 2.55 / rows) whole.
TEST(claGraphicsLibrary, ReflectionFadeFollowsTheWholeStep)
{
    claGraphicsLibrary library;
    // For 400 rows at 80 percent the step is 204 / 120 = 1.7, cut to 1, so the top gets 120 and
    // the last row 1. At 850 rows and 100 percent the quotient stays just under 1 and the
    // reflection disappears.
    const struct { int height, percent, rows, top, last; } cases[] = {
        {10, 80, 3, 204, 68}, {100, 80, 30, 180, 6}, {400, 80, 120, 120, 1},
        {10, 100, 3, 252, 84}, {850, 100, 255, 0, 0}, {20, 50, 6, 126, 21},
    };
    for (const auto& c : cases) {
        const QImage reflection = library.GetReflection(Opaque(2, c.height), c.percent);
        ASSERT_EQ(reflection.height(), c.rows) << c.height;
        EXPECT_EQ(AlphaAt(reflection, 1, 0), c.top) << c.height << " " << c.percent;
        EXPECT_EQ(AlphaAt(reflection, 1, c.rows - 1), c.last) << c.height << " " << c.percent;
    }
}

TEST(claGraphicsLibrary, ShadowSilhouetteWeightFollowsTheOpacity)
{
    claGraphicsLibrary library;
    // The mask is 255 - opacity x 2.55, cut to a whole number: 75 gives 63.75 and so 63, which
    // leaves an alpha of 192.
    const struct { int opacity, mask; } cases[] = {{75, 63}, {50, 127}, {100, 0}, {0, 255}};
    for (const auto& c : cases) {
        const QImage shadow = library.GetShadow(Opaque(10, 10), QColor(255, 0, 0), 0, c.opacity);
        ASSERT_EQ(shadow.size(), QSize(10, 10));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(AlphaAt(shadow, x, y), 255 - c.mask) << c.opacity;
    }
    const QImage half = library.GetShadow(Opaque(10, 10), QColor(255, 0, 0), 0, 50);
    EXPECT_EQ(half.pixel(3, 3), qRgba(255, 0, 0, 128));
    EXPECT_TRUE(library.GetShadow(QImage(), Qt::black, 3, 50).isNull());
}

TEST(claGraphicsLibrary, ShadowUsesOnlyTheMaskOfThePicture)
{
    claGraphicsLibrary library;
    QImage picture(2, 1, claGraphicsLibrary::PictureFormat);
    picture.setPixel(0, 0, qRgba(9, 9, 9, 255));
    // The transparent pixel has a strong colour of its own, which must leave no trace in the
    // shadow.
    picture.setPixel(1, 0, qRgba(200, 9, 9, 0));
    const QImage shadow = library.GetShadow(picture, Qt::blue, 0, 100);
    EXPECT_EQ(AlphaAt(shadow, 0, 0), 255);
    EXPECT_EQ(AlphaAt(shadow, 1, 0), 0);
}

TEST(claGraphicsLibrary, ShadowBlurBlendsRightLeftLowerUpperInThatOrder)
{
    claGraphicsLibrary library;
    const QImage shadow = library.GetShadow(Opaque(1, 1), Qt::black, 1, 100);
    // The centre starts at 0 and takes in four clear neighbours at about half weight each: 128,
    // 192, 224, 240. The pixels beside it meet the dark centre first and then lighten again, 127,
    // 191, 223; those above and below meet it last and stay at 127. Another order of blending
    // would give other numbers.
    const int expectedMask[3][3] = {{255, 127, 255}, {223, 240, 223}, {255, 127, 255}};
    ASSERT_EQ(shadow.size(), QSize(3, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(AlphaAt(shadow, x, y), 255 - expectedMask[y][x]) << x << "," << y;
}

namespace {

// The shadow mask pixel by pixel, as plainly as it can be written: the silhouette, then each
// pass blending the right, left, lower and upper neighbour of a snapshot into every pixel.
std::vector<std::vector<int>> PlainShadowMask(const QImage& picture, int size, int opacity)
{
    // Moves d towards s by the share o / 255 and rounds to the nearest whole number; with 128 that
    // is just over half.
    const auto blend = [](int d, int s, int o) { return d + static_cast<int>(std::lround((s - d) * o / 255.0)); };
    const int width = picture.width() + 2 * size;
    const int height = picture.height() + 2 * size;
    // A mask value of 255 is clear and 0 is full shadow, so a higher opacity gives a smaller
    // number.
    const int g = std::clamp(static_cast<int>(255 - opacity * 2.55), 0, 255);
    std::vector<std::vector<int>> mask(height, std::vector<int>(width, 255));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            mask[y + size][x + size] = blend(255, g, qAlpha(picture.pixel(x, y)));
    for (int pass = 0; pass < size; ++pass) {
        // Neighbours are read as they were before the pass. Reading from mask itself would carry
        // darkness across several pixels in a single pass.
        const auto snapshot = mask;
        // Beyond the right and lower edge a neighbour counts as clear and is blended in, whereas a
        // missing left or upper neighbour is skipped below. The two are not the same: blending
        // with 255 lightens the pixel.
        const auto at = [&](int x, int y) { return x < width && y < height ? snapshot[y][x] : 255; };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int m = blend(mask[y][x], at(x + 1, y), 128);
                if (x > 0)
                    m = blend(m, at(x - 1, y), 128);
                m = blend(m, at(x, y + 1), 128);
                if (y > 0)
                    m = blend(m, at(x, y - 1), 128);
                mask[y][x] = m;
            }
    }
    return mask;
}

}

// A small mask blurs on the calling thread, a large one in bands on the workers: both as the plain blur.
TEST(claGraphicsLibrary, ShadowPixelsEqualThoseOfThePlainBlur)
{
    claGraphicsLibrary library;
    const QColor colour(200, 30, 90);
    for (const QSize size : {QSize(37, 23), QSize(420, 390)}) {
        const QImage picture = Pattern(size.width(), size.height());
        const QImage shadow = library.GetShadow(picture, colour, 6, 60);
        const auto mask = PlainShadowMask(picture, 6, 60);
        ASSERT_EQ(shadow.size(), size + QSize(12, 12));
        // The stored pixels are compared directly, so the shadow's colour must be right even where
        // its alpha is 0.
        for (int y = 0; y < shadow.height(); ++y)
            for (int x = 0; x < shadow.width(); ++x)
                ASSERT_EQ(reinterpret_cast<const QRgb*>(shadow.constScanLine(y))[x],
                          qRgba(200, 30, 90, 255 - mask[y][x])) << size.width() << ": " << x << "," << y;
    }
}

TEST(claGraphicsLibrary, ASmallShadowWaitsForNoWorker)
{
    claGraphicsLibrary library;
    // The workers are set up before the shadow is asked for, so it has to be finished on the
    // calling thread. The result measures 100 + 2 x 10 by 80 + 2 x 10.
    BusyWorkers workers;
    const QImage shadow = library.GetShadow(Opaque(100, 80), Qt::black, 10, 60);
    EXPECT_FALSE(workers.GaveUp());
    EXPECT_EQ(shadow.size(), QSize(120, 100));
}

TEST(claGraphicsLibrary, ShadowSpreadsOnePixelPerPass)
{
    claGraphicsLibrary library;
    // The silhouette covers 3 to 12 each way, and every pass reaches one pixel further to the
    // sides, up or down. The corner (0, 0) is six such steps away and three passes do not reach
    // it; the point (8, 8) is too deep inside for the clear surroundings to reach.
    const QImage shadow = library.GetShadow(Opaque(10, 10), Qt::black, 3, 75);
    ASSERT_EQ(shadow.size(), QSize(16, 16));
    EXPECT_EQ(AlphaAt(shadow, 0, 0), 0);
    EXPECT_EQ(AlphaAt(shadow, 8, 8), 255 - 63);
    EXPECT_GT(AlphaAt(shadow, 2, 8), 0);
    // The silhouette's own edge is lightened by its clear neighbours, so it ends up weaker than
    // the inside.
    EXPECT_LT(AlphaAt(shadow, 3, 8), 255 - 63);
    EXPECT_EQ(AlphaAt(shadow, 0, 1), 0);
}

namespace {

// One way a picture's pixels are copied, and where the top-left pixel of the source lands.
struct CopyCase
{
    const char* name;
    std::function<QImage(claGraphicsLibrary&, const QImage&)> copy;
    // Where the result shows the source's pixel (0, 0); this differs for copies that scale or
    // mirror.
    QPoint at;
};

class ColourUnderTransparency : public testing::TestWithParam<CopyCase>
{
};

TEST_P(ColourUnderTransparency, KeepsThePixelsColour)
{
    claGraphicsLibrary library;
    QImage picture = Opaque(4, 2, qRgb(0, 0, 255));
    // Fully transparent red among blue. A detour through premultiplied colours would multiply the
    // red by 0 and lose it.
    picture.setPixel(0, 0, qRgba(255, 0, 0, 0));
    const QImage copy = GetParam().copy(library, picture);
    const QRgb pixel = copy.pixel(GetParam().at);
    EXPECT_EQ(qAlpha(pixel), 0);
    EXPECT_EQ(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), qRgb(255, 0, 0));
}

// Doubling 4 x 2 to 8 x 4 turns the first pixel into a 2 x 2 block, so (1, 1) still belongs to it.
// Mirroring four columns moves it from column 0 to column 3.
INSTANTIATE_TEST_SUITE_P(
    Copies, ColourUnderTransparency,
    testing::Values(
        CopyCase{"Duplicate", [](claGraphicsLibrary& l, const QImage& p) { return l.DuplicatePicture(p); }, {0, 0}},
        CopyCase{"Resize", [](claGraphicsLibrary& l, const QImage& p) { return l.ResizePicture(p, 8, 4, 0, 0, 0, 0); },
                 {1, 1}},
        CopyCase{"Mirror",
                 [](claGraphicsLibrary& l, const QImage& p) {
                     // The flip works in place and the source is const, so it is given a picture
                     // of its own.
                     QImage mirrored = p;
                     l.FlipPicture(mirrored, true, false);
                     return mirrored;
                 },
                 {3, 0}},
        CopyCase{"PngRoundTrip",
                 [](claGraphicsLibrary& l, const QImage& p) { return l.BinToPicture(l.PictureToBin(p, "png")); },
                 {0, 0}}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

}

TEST(claGraphicsLibrary, ASideBySideMaskOfWhiteKeepsTheColourBehindIt)
{
    claGraphicsLibrary library;
    QImage sideBySide(2, 1, QImage::Format_RGB32);
    sideBySide.setPixel(0, 0, qRgb(255, 0, 0));
    // White in the mask half means alpha 0, yet the red of the left half has to remain in the
    // pixel.
    sideBySide.setPixel(1, 0, qRgb(255, 255, 255));
    EXPECT_EQ(library.GetPictureWidthMask(sideBySide).pixel(0, 0), qRgba(255, 0, 0, 0));
}

TEST(claGraphicsLibraryIconMasks, AnIconsMaskIsMadeOnceAndSharedWhileEachPictureGetsItsOwn)
{
    claGraphicsLibrary library;
    const auto icon = std::make_shared<const QImage>(Pattern(8, 4));
    const auto other = std::make_shared<const QImage>(Pattern(8, 4, false));
    const QImage first = library.GetIconWidthMask(icon);
    EXPECT_EQ(first, library.GetPictureWidthMask(*icon));
    // Equal cache keys mean that both results share the same pixel data; comparing the pictures
    // would also accept a mask computed a second time.
    EXPECT_EQ(library.GetIconWidthMask(icon).cacheKey(), first.cacheKey());
    EXPECT_EQ(library.GetIconWidthMask(other), library.GetPictureWidthMask(*other));
    EXPECT_NE(library.GetIconWidthMask(other), first);
    // A missing icon is an error here, unlike the null pictures elsewhere, which give a null
    // result.
    EXPECT_THROW(library.GetIconWidthMask(nullptr), NilObjectException);
}

TEST(claGraphicsLibraryIconMasks, ThreadsAskingForOneIconAtOnceShareOneMask)
{
    constexpr int Threads = 8;
    claGraphicsLibrary library;
    const QImage pattern = Pattern(128, 64);
    // Each round a new icon, so the threads race to make its mask.
    for (int round = 1; round <= 20; ++round) {
        const auto icon = std::make_shared<const QImage>(pattern.copy());
        // Holds every thread until all eight have arrived, so that their requests overlap as
        // closely as possible.
        std::latch start(Threads);
        // Each thread writes only to its own element and the results are read after the join, so
        // no lock is needed.
        std::vector<qint64> masks(Threads);
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                masks[t] = library.GetIconWidthMask(icon).cacheKey();
            });
        for (std::thread& thread : threads)
            thread.join();
        // All eight keys must equal the first; a mask made twice would have a different key.
        EXPECT_EQ(std::count(masks.begin(), masks.end(), masks.front()), Threads) << "round " << round;
    }
}
