/*
 * Checks the resource pictures, the sounds and a small GIF that are reached through accessor
 * functions. A table pairs each picture accessor with its resource id and size; the other tests
 * look at the ids left out, at whether repeated calls share one object, and at single pixels. A
 * mask's grey value turns into the picture's opacity, which is checked on existing pictures and on
 * a tiny one built in the test. The sound tests wait for loading to end before they read the
 * status.
 */
#include "SoundLoading.h"
#include "services/Pictures.h"
#include "app/Sounds.h"

#include <QSoundEffect>
#include <gtest/gtest.h>

namespace {

struct PictureRow
{
    ResourceFile::Picture (*accessor)();
    int id;
    int width;
    int height;
};

// Sizes the drawing code relies on: ruler tiles of 17, a 2 x 2 check-box grid of 16, palette cells
// 44 x 50 (icons twice as wide, image and mask side by side), counter strips of ten 20-pixel digits
// and one spare column (a four-place counter is 81 wide), 23-pixel pop-up bands, controller bars
// 57 + 1 + 12 wide, the gallery bar with its three 17-radius buttons up to x 110.
const PictureRow kPictures[] = {
    {picPropertiesSection, 168, 14, 14},        {picPropertiesSectionBack, 169, 8, 21},
    {picPropertiesSectionSelected, 170, 14, 14}, {picPropertyCheckbox, 171, 32, 32},
    {picLockedSelection, 172, 7, 7},            {picToolsNavigation, 173, 24, 100},
    {picTools, 174, 44, 100},                   {picToolIconArea, 175, 88, 50},
    {picRuler, 176, 17, 51},                    {picTransparentBackground, 177, 16, 16},
    {picIconFolder, 178, 16, 16},               {picIconFile, 179, 16, 16},
    {picIconTemplateFile, 180, 16, 16},         {picIconWebMask, 181, 16, 16},
    {picIconFolderMask, 182, 16, 16},           {picIconFileMask, 183, 16, 16},
    {picIconWeb, 184, 16, 16},                  {picIconTemplateArea, 185, 16, 16},
    {picIconTemplateAreaMask, 186, 16, 16},     {picIconAlias, 187, 16, 16},
    {picIconAliasMask, 188, 16, 16},            {picPropertyMessage, 189, 16, 16},
    {picPropertyPopupmenu, 190, 60, 46},        {picPropertyFile, 191, 36, 36},
    {picPropertyButton, 192, 40, 46},           {picPercentPopupDisabled, 194, 55, 16},
    {picToolIconShape, 195, 88, 50},            {picToolIconPicture, 196, 88, 50},
    {picIconNoFile, 197, 96, 48},               {picToolIconFrame, 198, 88, 50},
    {picIconFileDamaged, 199, 96, 48},          {picToolIconMenu, 200, 88, 50},
    {picToolIconMedia, 201, 88, 50},            {picToolIconCode, 202, 88, 50},
    {picToolIconCounter, 203, 88, 50},          {picToolIconText, 204, 88, 50},
    {picPropertiesSeperatorBack, 205, 4, 18},   {picMiniButton, 206, 22, 22},
    {picIconDelete, 207, 14, 14},               {picIconDeleteMask, 208, 14, 14},
    {picIconAdd, 209, 14, 14},                  {picIconAddMask, 210, 14, 14},
    {picIconCopy, 211, 14, 14},                 {picIconCopyMask, 212, 14, 14},
    {picIconEdit, 213, 14, 14},                 {picIconEditMask, 214, 14, 14},
    {picIconAlignmentCenter, 215, 16, 16},      {picIconAlignmentRight, 216, 16, 16},
    {picIconAlignmentLeft, 217, 16, 16},        {picCounter1, 218, 201, 27},
    {picCounter2, 219, 201, 27},                {picCounter3, 220, 201, 27},
    {picCounter4, 221, 201, 27},                {picCounter5, 222, 201, 27},
    {picCounter6, 223, 201, 27},                {picCounter7, 224, 201, 27},
    {picDesignsMiddle, 225, 1, 210},            {picDesignsLeft, 226, 10, 210},
    {picDesignsRight, 227, 10, 210},             {picItemNotSupported, 228, 96, 48},
    {picLogo, 229, 120, 120},                   {picLogoMask, 230, 120, 120},
    {picToolIconGallery, 231, 88, 50},          {picGalleryNavigationMask, 232, 110, 34},
    {picGalleryNavigation, 233, 110, 34},       {picToolIconForm, 234, 88, 50},
    {picIconFavorit, 235, 16, 16},              {picIconFavoritMask, 236, 16, 16},
    {picDefaultDesign, 237, 190, 95},           {picIconButtonFile, 238, 32, 16},
    {picIconButtonFileMask, 239, 32, 16},       {picMediaControllerQuicktime, 240, 70, 16},
    {picMediaControllerWindowsMedia, 241, 70, 45}, {picMediaControllerRealPlayer, 242, 70, 30},
    {picDesignExportPreviewBack, 243, 212, 106}, {picMiniButtonMenu, 246, 22, 22},
    {picMiniButtonMenuMask, 247, 22, 22},       {picAlignmentGuidePos, 248, 40, 13},
    {picAlignmentGuidePosMask, 249, 40, 13},    {picIconBack, 250, 16, 16},
    {picIconBackMask, 251, 16, 16},             {picToolIconFormSelect, 252, 88, 50},
    {picToolIconFormCheckbox, 253, 88, 50},     {picToolIconFormText, 254, 88, 50},
    {picFormButton, 255, 42, 22},               {picFormScrollbar, 256, 15, 74},
    {picFormPopup, 257, 48, 20},                {picFormCheckbox, 258, 28, 28},
    {picFormRadio, 259, 28, 28},                {picPropertyButtonCode, 260, 18, 36},
    {picPropertyButtonDate, 261, 18, 36},       {picToolIconFormTextarea, 264, 88, 50},
    {picCloseWidgetMask, 265, 13, 13},          {picCloseWidget, 266, 13, 13},
    {picCodeLineNumberWidth, 267, 32, 16},      {picMediaImportPreviewMask, 269, 160, 160},
    {picMediaImportPreview, 270, 160, 160},
};

TEST(PicturesTest, EveryPictureLoadsFromItsIdAtTheSizeItsUsersExpect)
{
    for (const PictureRow& row : kPictures) {
        SCOPED_TRACE(row.id);
        const ResourceFile::Picture picture = row.accessor();
        // ASSERT ends the test at the first missing picture, as the next line would dereference a
        // null pointer; a wrong size is only recorded, and the loop goes on to the next row.
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), QSize(row.width, row.height));
        // Fetching by number as well ties the accessor to the row's id, as far as sizes tell
        // pictures apart.
        const ResourceFile::Picture raw = ResourceFile::GetPicture(row.id);
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->size(), picture->size());
    }
}

TEST(PicturesTest, TheUnusedIdsHoldNoPicture)
{
    // The table covers 168 to 270, which is 103 ids, in 97 rows; these are the six it leaves out.
    // 167 and 271, checked below, border the range on either side.
    for (int id : {193, 244, 245, 262, 263, 268})
        EXPECT_FALSE(ResourceFile::GetPicture(id)) << id;
    EXPECT_FALSE(ResourceFile::GetPicture(167));
    EXPECT_FALSE(ResourceFile::GetPicture(271));
}

TEST(PicturesTest, AnAccessorLoadsOnceAndSharesItsPicture)
{
    // Both returned pointers live until the end of the statement, so equal addresses mean one
    // shared picture and not memory used again after a release.
    EXPECT_EQ(picTools().get(), picTools().get());
    EXPECT_EQ(picIconWeb().get(), picIconWeb().get());
    // The seven counter strips are all 201 x 27, so size cannot tell them apart and a pixel is
    // compared. With digits 20 wide, x 105 lies in the sixth one (100 to 119).
    EXPECT_EQ(picCounter5()->pixel(105, 13), ResourceFile::GetPicture(222)->pixel(105, 13));
}

TEST(PicturesTest, MaskedPicturesTakeTheirTransparencyFromTheMask)
{
    const QImage mask = *picIconFileMask();
    // Both pictures are held against the one mask. White in it (255) gives opacity 0 and black (0)
    // gives 255. ASSERT stops at the first wrong pixel instead of reporting up to 256 per picture.
    for (const ResourceFile::Picture& picture : {picIconFile(), picIconTemplateFile()})
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                ASSERT_EQ(qAlpha(picture->pixel(x, y)), 255 - qGray(mask.pixel(x, y))) << x << "," << y;
    // The logo is clear in its corners and solid in its middle.
    EXPECT_EQ(qAlpha(picLogo()->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picLogo()->pixel(60, 60)), 255);
}

// The zoom control writes its factor over this face: a label drawn into the face would show
// through as a grey ghost. Inside the label's place each line is one colour of the gradient.
TEST(PicturesTest, TheZoomFaceLeavesTheLabelsPlaceBlank)
{
    const QImage face = *picPercentPopupDisabled();
    // On the 55 x 16 face this compares x 3 to 40 in rows 2 to 13 with the pixel at x 3 of the
    // same row. Two rows at the top and bottom, three columns at the left and 14 at the right are
    // left out.
    for (int y = 2; y < face.height() - 2; ++y)
        for (int x = 3; x < face.width() - 14; ++x)
            ASSERT_EQ(face.pixel(x, y), face.pixel(3, y)) << x << "," << y;
}

// The canvas stretches each ruler tile along its whole ruler, in pieces: a tick drawn into a
// tile would show as a long bar, and differently from piece to piece. The ticks are drawn apart.
TEST(PicturesTest, EachRulerTileIsAlikeAlongItsRuler)
{
    constexpr int Tile = 17;
    const QImage art = *picRuler();
    // The art is 17 x 51, three tiles one above the other. The left ruler's tile starts at y 17
    // and the top ruler's at y 34; the one at y 0 is not compared here.
    const QImage left = art.copy(0, Tile, Tile, Tile);
    const QImage top = art.copy(0, 2 * Tile, Tile, Tile);
    for (int along = 1; along < Tile; ++along)
        for (int across = 0; across < Tile; ++across) {
            // Every row of the left tile must equal its row 0, and every column of the top tile
            // its column 0, hence the swapped coordinates in the second check.
            ASSERT_EQ(left.pixel(across, along), left.pixel(across, 0)) << across << "," << along;
            ASSERT_EQ(top.pixel(along, across), top.pixel(0, across)) << along << "," << across;
        }
}

TEST(PicturesTest, WhiteClearPicturesShowNoWhite)
{
    for (const ResourceFile::Picture& picture : {picIconAlignmentLeft(), picLockedSelection()}) {
        bool sawClear = false, sawSolid = false;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) {
                const QRgb pixel = picture->pixel(x, y);
                // The bit mask drops the alpha byte, so 0xFFFFFFFF fails as visible white while
                // 0x00FFFFFF passes as fully clear. Faintly visible white fails too.
                EXPECT_FALSE((pixel & 0xFFFFFF) == 0xFFFFFF && qAlpha(pixel) > 0);
                (qAlpha(pixel) == 0 ? sawClear : sawSolid) = true;
            }
        EXPECT_TRUE(sawSolid);
        // The alignment icon must have clear pixels and the locked selection none. Telling them
        // apart by pointer relies on the accessor returning the same picture at each call.
        EXPECT_EQ(sawClear, picture == picIconAlignmentLeft());
    }
}

TEST(PicturesTest, MaskDrawsGreyAsPartialOpacityOnlyWithinItsOwnSize)
{
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 255));
    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    // Opacity is 255 minus grey, so 105 leaves 150. The mask is one pixel narrower than the
    // picture, and the third pixel, which it does not reach, keeps 255.
    mask.setPixel(1, 0, qRgb(105, 105, 105));
    const QImage masked = ResourceFile::WithMask(picture, mask);
    EXPECT_EQ(masked.pixel(0, 0), qRgba(10, 20, 30, 0));
    EXPECT_EQ(masked.pixel(1, 0), qRgba(10, 20, 30, 150));
    EXPECT_EQ(masked.pixel(2, 0), qRgba(10, 20, 30, 255));
}

TEST(PicturesTest, TransparentPixelIsAOnePixelGif)
{
    const QByteArray bytes = transparentpixel();
    ASSERT_TRUE(bytes.startsWith("GIF89a"));
    // Equal data addresses show that both calls hand out one shared buffer; constData() does not
    // detach it.
    EXPECT_EQ(bytes.constData(), transparentpixel().constData());
    const QImage pixel = QImage::fromData(bytes, "GIF");
    EXPECT_EQ(pixel.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(pixel.pixel(0, 0)), 0);
}

TEST(PicturesTest, PictureSoundAndTextOfId168AreThreeResources)
{
    EXPECT_EQ(picPropertiesSection()->size(), QSize(14, 14));
    EXPECT_TRUE(transparentpixel().startsWith("GIF"));
    const Sound sound = sndResetPreferences();
    ASSERT_TRUE(sound);
    // The same number serves a picture, here a 14 x 14 one, and a sound, so an id is only unique
    // within its kind of resource.
    EXPECT_EQ(sound->source(), QUrl(QStringLiteral("qrc:/sounds/168.wav")));
    // QSoundEffect loads asynchronously, so the status may still be Loading here. The wait gives
    // up after five seconds, and a sound that is not ready by then fails the status check.
    WaitUntilLoaded(sound);
    EXPECT_EQ(sound->status(), QSoundEffect::Ready);
}

TEST(PicturesTest, SoundAccessorsShareTheirSound)
{
    ASSERT_TRUE(sndNewVersion());
    EXPECT_EQ(sndNewVersion().get(), sndNewVersion().get());
    EXPECT_EQ(sndNewVersion()->source(), QUrl(QStringLiteral("qrc:/sounds/169.wav")));
    WaitUntilLoaded(sndNewVersion());
    EXPECT_EQ(sndNewVersion()->status(), QSoundEffect::Ready);
}

} // namespace
