/*
 * Exports media items into a page and compares the markup and the copied files with exact
 * expectations. A table gives the player block for each combination of player, flags and sizes,
 * and one parameterized test fills an item's bag from a row, exports it and checks the page, the
 * error list and the file below the media folder. The single tests after it cover what a row can't
 * show: numbering across items of one build, a shared library entry, a missing or unwritable file,
 * and a page in a subfolder. They share the fixture's build, page and site folder, so the order of
 * exports within a test matters.
 */
#include "MediaItemTestSupport.h"

#include "media/claMedia.h"
#include "support/FullDisk.h"

#include <QFile>
#include <QFileInfo>

namespace {

// One media file of a kind, played by a player with settings; the exact block it builds.
struct PlayerCase
{
    const char* Name;
    const char* FileName;
    // Stored under PlayerKey as it stands: 0 QuickTime, 1 Flash, 2 RealPlayer, 3 Windows Media.
    // The table also uses 9, which belongs to no player.
    int Player;
    bool Controller;
    bool AutoStart;
    bool Loop;
    // Shows up in QuickTime markup alone; the Flash, RealPlayer and Windows Media rows that set it
    // expect no trace of it.
    bool Kiosk;
    // Switches the Flash wmode from opaque to transparent. The RealPlayer and Windows Media rows
    // that set it expect unchanged markup.
    bool Transparent;
    int Width;
    int Height;
    // The movie's own size without a controller, 0 by 0 when it is unknown. It isn't written to
    // the page but decides whether QuickTime gets a scale parameter.
    int OrgWidth;
    int OrgHeight;
    // The text expected between the opening and closing div, with a carriage return alone as the
    // line end. It is compared whole, so the order of attributes and parameters counts too.
    const char* Block;
};

// These are macros because adjacent string literals are joined at compile time, which constants of
// type const char* would not allow. Each opening tag ends in a blank, so the size attributes can
// follow directly. Their order differs by player: height comes first for QuickTime and Windows
// Media, width first for Flash and RealPlayer.
#define QT_OBJECT "<object classid=\"clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B\" codebase=\"https://www.apple.com/qtactivex/qtplugin.cab\" "
#define QT_EMBED_TAIL "type=\"video/quicktime\" pluginspage=\"https://www.apple.com/quicktime/download/\""
#define FLASH_OBJECT "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,40,0\" "
#define FLASH_EMBED_TAIL "type=\"application/x-shockwave-flash\" pluginspage=\"https://www.macromedia.com/go/getflashplayer\" scale=\"exactfit\""
#define REAL_OBJECT "<object id=\"rvocx\" classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\" "
#define WMP_OBJECT "<object classid=\"CLSID:22d6f312-b0f6-11d0-94ab-0080c74c7e95\" "
#define WMP_EMBED_TAIL "type=\"application/x-mplayer2\" pluginspage=\"https://www.microsoft.com/windows/mediaplayer/en/download/\""

// QuickTime rows get scale="tofit" unless the item has the movie's own size plus 16 pixels for a
// controller. 320 x 256 with a 320 x 240 movie and a controller fits, since 240 + 16 = 256, and so
// does 240 x 180 without a controller; 400 x 300 for a 320 x 240 movie does not, nor does 250 x
// 170 with an unknown size. RealPlayer splits its height instead: 270 becomes an image window of
// 240 and a second object of 30 for the control panel, both tied together by the console name.
const PlayerCase kPlayerCases[] = {
    {"QuickTimeMovieAtItsOwnSize", "clip.mov", 0, true, true, false, false, false, 320, 256, 320, 240,
     QT_OBJECT "height=\"256\" width=\"320\">\r"
     "<param name=\"src\" value=\"media/clip.mov\" />\r"
     "<param name=\"controller\" value=\"true\" />\r"
     "<param name=\"autoplay\" value=\"true\" />\r"
     "<param name=\"loop\" value=\"false\" />\r"
     "<param name=\"kioskmode\" value=\"false\" />\r"
     "<embed src=\"media/clip.mov\" width=\"320\" height=\"256\" " QT_EMBED_TAIL
     " controller=\"true\" autoplay=\"true\" loop=\"false\" kioskmode=\"false\"></embed>\r"
     "</object>\r"},
    {"QuickTimeScaledWithoutController", "clip.mp4", 0, false, false, true, true, false, 400, 300, 320, 240,
     QT_OBJECT "height=\"300\" width=\"400\">\r"
     "<param name=\"src\" value=\"media/clip.mp4\" />\r"
     "<param name=\"scale\" value=\"tofit\" />\r"
     "<param name=\"controller\" value=\"false\" />\r"
     "<param name=\"autoplay\" value=\"false\" />\r"
     "<param name=\"loop\" value=\"true\" />\r"
     "<param name=\"kioskmode\" value=\"true\" />\r"
     "<embed src=\"media/clip.mp4\" width=\"400\" height=\"300\" " QT_EMBED_TAIL
     " scale=\"tofit\" controller=\"false\" autoplay=\"false\" loop=\"true\" kioskmode=\"true\"></embed>\r"
     "</object>\r"},
    {"QuickTimeWithoutControllerAtItsOwnSize", "song.mp3", 0, false, true, false, false, false, 240, 180, 240, 180,
     QT_OBJECT "height=\"180\" width=\"240\">\r"
     "<param name=\"src\" value=\"media/song.mp3\" />\r"
     "<param name=\"controller\" value=\"false\" />\r"
     "<param name=\"autoplay\" value=\"true\" />\r"
     "<param name=\"loop\" value=\"false\" />\r"
     "<param name=\"kioskmode\" value=\"false\" />\r"
     "<embed src=\"media/song.mp3\" width=\"240\" height=\"180\" " QT_EMBED_TAIL
     " controller=\"false\" autoplay=\"true\" loop=\"false\" kioskmode=\"false\"></embed>\r"
     "</object>\r"},
    {"NewItemWithoutFile", "", 0, true, true, false, false, false, 250, 170, 0, 0,
     QT_OBJECT "height=\"170\" width=\"250\">\r"
     "<param name=\"src\" value=\"\" />\r"
     "<param name=\"scale\" value=\"tofit\" />\r"
     "<param name=\"controller\" value=\"true\" />\r"
     "<param name=\"autoplay\" value=\"true\" />\r"
     "<param name=\"loop\" value=\"false\" />\r"
     "<param name=\"kioskmode\" value=\"false\" />\r"
     "<embed src=\"\" width=\"250\" height=\"170\" " QT_EMBED_TAIL
     " scale=\"tofit\" controller=\"true\" autoplay=\"true\" loop=\"false\" kioskmode=\"false\"></embed>\r"
     "</object>\r"},
    {"NameWithQuoteBlankAndAmpersand", "my \"best\" & last.mov", 0, true, true, false, false, false, 320, 256, 320, 240,
     QT_OBJECT "height=\"256\" width=\"320\">\r"
     "<param name=\"src\" value=\"media/my%20%22best%22%20%26%20last.mov\" />\r"
     "<param name=\"controller\" value=\"true\" />\r"
     "<param name=\"autoplay\" value=\"true\" />\r"
     "<param name=\"loop\" value=\"false\" />\r"
     "<param name=\"kioskmode\" value=\"false\" />\r"
     "<embed src=\"media/my%20%22best%22%20%26%20last.mov\" width=\"320\" height=\"256\" " QT_EMBED_TAIL
     " controller=\"true\" autoplay=\"true\" loop=\"false\" kioskmode=\"false\"></embed>\r"
     "</object>\r"},
    {"FlashAnimation", "intro.swf", 1, true, true, false, false, false, 550, 400, 550, 400,
     FLASH_OBJECT "width=\"550\" height=\"400\">\r"
     "<param name=\"movie\" value=\"media/intro.swf\" />\r"
     "<param name=\"quality\" value=\"high\" />\r"
     "<param name=\"scale\" value=\"exactfit\" />\r"
     "<param name=\"wmode\" value=\"opaque\" />\r"
     "<param name=\"play\" value=\"true\" />\r"
     "<param name=\"loop\" value=\"false\" />\r"
     "<embed src=\"media/intro.swf\" quality=\"high\" width=\"550\" height=\"400\" " FLASH_EMBED_TAIL
     " wmode=\"opaque\" play=\"true\" loop=\"false\"></embed>\r"
     "</object>\r"},
    {"FlashTransparentLoopingWithoutController", "banner.SWF", 1, false, false, true, true, true, 468, 60, 0, 0,
     FLASH_OBJECT "width=\"468\" height=\"60\">\r"
     "<param name=\"movie\" value=\"media/banner.SWF\" />\r"
     "<param name=\"quality\" value=\"high\" />\r"
     "<param name=\"scale\" value=\"exactfit\" />\r"
     "<param name=\"wmode\" value=\"transparent\" />\r"
     "<param name=\"play\" value=\"false\" />\r"
     "<param name=\"loop\" value=\"true\" />\r"
     "<embed src=\"media/banner.SWF\" quality=\"high\" width=\"468\" height=\"60\" " FLASH_EMBED_TAIL
     " wmode=\"transparent\" play=\"false\" loop=\"true\"></embed>\r"
     "</object>\r"},
    {"RealPlayerWithControlPanel", "stream.rm", 2, true, true, false, false, false, 320, 270, 320, 240,
     REAL_OBJECT "width=\"320\" height=\"240\">\r"
     "<param name=\"src\" value=\"media/stream.rm\" />\r"
     "<param name=\"controls\" value=\"imagewindow\" />\r"
     "<param name=\"console\" value=\"media_1\" />\r"
     "<param name=\"maintainaspect\" value=\"false\" />\r"
     "<param name=\"autostart\" value=\"true\" />\r"
     "<param name=\"loop\" value=\"false\" />\r"
     "<embed src=\"media/stream.rm\" width=\"320\" height=\"240\" type=\"audio/x-pn-realaudio-plugin\" "
     "controls=\"imagewindow\" console=\"media_1\" maintainaspect=\"false\" autostart=\"true\" loop=\"false\"></embed>\r"
     "</object>\r"
     REAL_OBJECT "width=\"320\" height=\"30\">\r"
     "<param name=\"src\" value=\"media/stream.rm\" />\r"
     "<param name=\"controls\" value=\"ControlPanel\" />\r"
     "<param name=\"autostart\" value=\"true\" />\r"
     "<param name=\"loop\" value=\"false\" />\r"
     "<param name=\"console\" value=\"media_1\" />\r"
     "<embed src=\"media/stream.rm\" width=\"320\" height=\"30\" controls=\"ControlPanel\" "
     "type=\"audio/x-pn-realaudio-plugin\" console=\"media_1\" autostart=\"true\" loop=\"false\"></embed>\r"
     "</object>\r"},
    {"RealPlayerImageWindowOnly", "radio.ra", 2, false, false, true, true, true, 320, 240, 0, 0,
     REAL_OBJECT "width=\"320\" height=\"240\">\r"
     "<param name=\"src\" value=\"media/radio.ra\" />\r"
     "<param name=\"controls\" value=\"imagewindow\" />\r"
     "<param name=\"console\" value=\"media_1\" />\r"
     "<param name=\"maintainaspect\" value=\"false\" />\r"
     "<param name=\"autostart\" value=\"false\" />\r"
     "<param name=\"loop\" value=\"true\" />\r"
     "<embed src=\"media/radio.ra\" width=\"320\" height=\"240\" type=\"audio/x-pn-realaudio-plugin\" "
     "controls=\"imagewindow\" console=\"media_1\" maintainaspect=\"false\" autostart=\"false\" loop=\"true\"></embed>\r"
     "</object>\r"},
    {"RealPlayerSmallerThanItsBar", "stream.rm", 2, true, true, false, false, false, 100, 20, 0, 0,
     REAL_OBJECT "width=\"100\" height=\"-10\">\r"
     "<param name=\"src\" value=\"media/stream.rm\" />\r"
     "<param name=\"controls\" value=\"imagewindow\" />\r"
     "<param name=\"console\" value=\"media_1\" />\r"
     "<param name=\"maintainaspect\" value=\"false\" />\r"
     "<param name=\"autostart\" value=\"true\" />\r"
     "<param name=\"loop\" value=\"false\" />\r"
     "<embed src=\"media/stream.rm\" width=\"100\" height=\"-10\" type=\"audio/x-pn-realaudio-plugin\" "
     "controls=\"imagewindow\" console=\"media_1\" maintainaspect=\"false\" autostart=\"true\" loop=\"false\"></embed>\r"
     "</object>\r"
     REAL_OBJECT "width=\"100\" height=\"30\">\r"
     "<param name=\"src\" value=\"media/stream.rm\" />\r"
     "<param name=\"controls\" value=\"ControlPanel\" />\r"
     "<param name=\"autostart\" value=\"true\" />\r"
     "<param name=\"loop\" value=\"false\" />\r"
     "<param name=\"console\" value=\"media_1\" />\r"
     "<embed src=\"media/stream.rm\" width=\"100\" height=\"30\" controls=\"ControlPanel\" "
     "type=\"audio/x-pn-realaudio-plugin\" console=\"media_1\" autostart=\"true\" loop=\"false\"></embed>\r"
     "</object>\r"},
    {"WindowsMediaVideo", "talk.wmv", 3, true, true, false, true, true, 320, 285, 320, 240,
     WMP_OBJECT "height=\"285\" width=\"320\">\r"
     "<param name=\"FileName\" value=\"media/talk.wmv\" />\r"
     "<param name=\"showcontrols\" value=\"true\" />\r"
     "<param name=\"autostart\" value=\"true\" />\r"
     "<param name=\"loop\" value=\"false\" />\r"
     "<embed src=\"media/talk.wmv\" width=\"320\" height=\"285\" " WMP_EMBED_TAIL
     " showcontrols=\"true\" autostart=\"true\" loop=\"false\"></embed>\r"
     "</object>\r"},
    {"WindowsMediaAudioWithoutControls", "song.wma", 3, false, false, true, false, false, 300, 60, 0, 0,
     WMP_OBJECT "height=\"60\" width=\"300\">\r"
     "<param name=\"FileName\" value=\"media/song.wma\" />\r"
     "<param name=\"showcontrols\" value=\"false\" />\r"
     "<param name=\"autostart\" value=\"false\" />\r"
     "<param name=\"loop\" value=\"true\" />\r"
     "<embed src=\"media/song.wma\" width=\"300\" height=\"60\" " WMP_EMBED_TAIL
     " showcontrols=\"false\" autostart=\"false\" loop=\"true\"></embed>\r"
     "</object>\r"},
    {"UnknownPlayerWritesNoMarkup", "clip.mov", 9, true, true, false, false, false, 320, 240, 320, 240, ""},
};

// The fixture is already a gtest test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class PlayerMarkup : public MediaExportFixture, public testing::WithParamInterface<PlayerCase>
{
};

} // namespace

// Every setting is written to the bag, including those the player ignores, so a row also proves
// that a foreign setting leaves the block alone.
TEST_P(PlayerMarkup, WritesThePlayersLinesInsideTheItemsDiv)
{
    const PlayerCase& c = GetParam();
    // The names are read as UTF-8. The row with quotes, a blank and an ampersand keeps them in the
    // copied file's name, while the link carries %22, %20 and %26.
    auto item = NewMedia(c.Width, c.Height, QString::fromUtf8(c.FileName));
    claDynamicVariables& bag = item->Bag();
    bag.SetValue(claItemMedia::PlayerKey, c.Player);
    bag.SetValue(claItemMedia::HasControllerKey, c.Controller);
    bag.SetValue(claItemMedia::AutoStartKey, c.AutoStart);
    bag.SetValue(claItemMedia::LoopKey, c.Loop);
    bag.SetValue(claItemMedia::KioskKey, c.Kiosk);
    bag.SetValue(claItemMedia::TransparentKey, c.Transparent);
    bag.SetValue(claItemMedia::OrgWidthKey, c.OrgWidth);
    bag.SetValue(claItemMedia::OrgHeightKey, c.OrgHeight);
    // The div belongs to the item and not to the player: for player 9 the block is empty and the
    // page still holds the opening and closing div.
    EXPECT_EQ(Export(*item), QStringLiteral("<div class=\"page_item_1\">") + QString::fromUtf8(c.Block)
                                 + QStringLiteral("</div>\r"));
    EXPECT_EQ(mBuild.Error.Count(), 0);
    // The folder is expected in the row without a file as well.
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("media"))).isDir());
    // An empty name means there is no library entry and so nothing to compare. The row with the
    // unknown player does have a name, so its file must be copied although no markup links to it.
    if (*c.FileName)
        EXPECT_EQ(ReadBytes(Site(QStringLiteral("media/") + QString::fromUtf8(c.FileName))),
                  QByteArray("movie bytes of ") + c.FileName);
}

// The row's Name becomes the last part of the test name, so it must be unique in the table and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FileTypes, PlayerMarkup, testing::ValuesIn(kPlayerCases),
                         [](const testing::TestParamInfo<PlayerCase>& info) { return std::string(info.param.Name); });

// A console name joins the image window and the control panel of one item. If two items shared it,
// their controls would be tied together on the page.
TEST_F(MediaExportFixture, RealPlayerItemsOfOneBuildGetTheirOwnConsoles)
{
    auto first = NewMedia(320, 270, QStringLiteral("a.rm"));
    auto second = NewMedia(320, 270, QStringLiteral("b.rm"));
    for (auto& item : {first, second})
        item->Bag().SetValue(claItemMedia::PlayerKey, claItemMedia::PlayerReal);
    // A first export in a fresh build is numbered 1, as the table shows. Moving the counter on
    // once by hand makes the first item here number 2.
    mBuild.ObjectCounterIncrese();
    // Four is two objects times two mentions, one in the console parameter and one in the embed
    // tag.
    EXPECT_EQ(Export(*first).count(QStringLiteral("\"media_2\"")), 4);
    const QString block = Export(*second);
    // The counter isn't touched by hand between the exports, so the step from 2 to 3 comes from
    // exporting itself.
    EXPECT_EQ(block.count(QStringLiteral("\"media_3\"")), 4);
    EXPECT_EQ(block.count(QStringLiteral("id=\"rvocx\"")), 2);
}

// The second item points at the first one's library entry. After the first export the copied file
// is swapped for a marker, which would be overwritten if the second export wrote the entry again.
TEST_F(MediaExportFixture, ItemsShowingOneEntryShareItsFile)
{
    auto first = NewMedia(320, 256, QStringLiteral("clip.mov"));
    auto second = NewMedia(320, 256);
    // Only the id is taken over; the second item was made without a file of its own.
    second->Bag().SetValue(claItemMedia::FileIdKey, first->Bag().IntegerValue(claItemMedia::FileIdKey));
    Export(*first);
    QFile::remove(Site(QStringLiteral("media/clip.mov")));
    QFile marker(Site(QStringLiteral("media/clip.mov")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("already there");
    marker.close();
    // The link must still be right although nothing is written this time.
    EXPECT_TRUE(Export(*second).contains(QStringLiteral("value=\"media/clip.mov\"")));
    // The marker's bytes survive, so the build remembered the entry as exported.
    EXPECT_EQ(ReadBytes(Site(QStringLiteral("media/clip.mov"))), QByteArray("already there"));
}

// The item keeps an id that the library doesn't know. The export goes on with an empty source and
// reports one error, so the rest of the page is still built.
TEST_F(MediaExportFixture, AFileMissingFromTheLibraryIsABuildErrorAndThePlayerStays)
{
    auto item = NewMedia(320, 256);
    // No entry was added in this test, so 42 leads nowhere.
    item->Bag().SetValue(claItemMedia::FileIdKey, 42);
    const QString block = Export(*item);
    EXPECT_TRUE(block.contains(QStringLiteral("<param name=\"src\" value=\"\" />"))) << block.toStdString();
    ASSERT_EQ(mBuild.Error.Count(), 1);
    // The error list counts from 1. Comparing with the looked-up text ties the error to its key,
    // and the next check pins the wording itself.
    EXPECT_EQ(mBuild.Error(1), Multilingual::GetString(QStringLiteral("BuildErrorMediaMissing"), QString()));
    EXPECT_TRUE(mBuild.Error(1).contains(QStringLiteral("no longer in the media library")));
}

// Unlike a missing entry, the library does hold the file here and the copy into the site fails.
// The outcome for the page is the same, an empty source, but the error text differs.
TEST_F(MediaExportFixture, AFileThatCannotBeWrittenIsABuildError)
{
    auto item = NewMedia(320, 256, QStringLiteral("clip.mov"));
    // The checks are folded into one number, 0 when both hold and 1 otherwise, and that number is
    // judged outside the lambda.
    const int answer = RunOnFullDisk(8, [&] {
        const bool emptySource = Export(*item).contains(QStringLiteral("<param name=\"src\" value=\"\" />"));
        // The count is tested first, so the first error is read only when there is one.
        const bool reported = mBuild.Error.Count() == 1 && mBuild.Error(1).contains(QStringLiteral("could not be written"));
        return emptySource && reported ? 0 : 1;
    });
    EXPECT_EQ(answer, 0);
}

// One item goes into two pages of the same build, first news/page.htm and then the fixture's page
// at the top of the site. The link is relative to the page, so the same file is reached as
// ../media/talk.wmv from the one and as media/talk.wmv from the other.
TEST_F(MediaExportFixture, APageOneFolderDownReachesTheFileThroughItsParent)
{
    auto item = NewMedia(320, 285, QStringLiteral("talk.wmv"));
    item->Bag().SetValue(claItemMedia::PlayerKey, claItemMedia::PlayerWindowsMedia);
    ASSERT_TRUE(QDir().mkpath(Site(QStringLiteral("news"))));
    RecordingHtmlFile deeper{mStore, std::make_shared<claTextFile>(Site(QStringLiteral("news/page.htm"))), nullptr, &mProject};
    // Called directly because the fixture's Export writes to its own page, mFile.
    item->CallExport(deeper, mBuild, 0, 0);
    Export(*item);
    EXPECT_TRUE(deeper.Body.contains(QStringLiteral("<param name=\"FileName\" value=\"../media/talk.wmv\" />")))
        << deeper.Body.toStdString();
    EXPECT_TRUE(mFile.Body.contains(QStringLiteral("<param name=\"FileName\" value=\"media/talk.wmv\" />")));
    // Both pages lead to a single copy in the top media folder.
    EXPECT_EQ(QDir(Site(QStringLiteral("media"))).entryList(QDir::Files), QStringList({"talk.wmv"}));
}
