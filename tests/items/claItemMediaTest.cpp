/*
 * Checks the media item away from drawing and export: its default values, saving and loading,
 * minimum size, duplication, palette tool and inspector rows. The item keeps its settings in a bag
 * of dynamic variables, and the inspector rows hold that same bag, so an edit in a row changes the
 * item directly. Choosing a movie or toggling the controller also changes the stored height, by a
 * fixed 16 pixels whatever the player, while the minimum height follows the real bar of the
 * player. Several tests install process-wide state, such as a registered kind, a movie reader or a
 * drag item, and take it back before they end.
 */
#include "ItemInspection.h"
#include "MediaItemTestSupport.h"

#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditSection.h"
#include "items/media/MovieInfo.h"
#include "items/media/claPropertyEditCheckboxMedia.h"
#include "items/media/claPropertyEditFileMedia.h"
#include "items/media/claToolItemMedia.h"
#include "media/claMedia.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claItemKinds.h"
#include "pages/claItemPrototypes.h"
#include "pages/claPageArea.h"
#include "platform/BinaryStream.h"
#include "platform/Dictionary.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

#include <QHash>
#include <QMimeData>
#include <QPainter>

namespace {

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

// The default argument is evaluated on each call, so two items made this way don't share a bag.
std::shared_ptr<claItemMedia> NewItem(claProject* project = nullptr, DynPtr bag = std::make_shared<claDynamicVariables>())
{
    return claPageItem::New<claItemMedia>(project, std::move(bag));
}

} // namespace

// Model ----------------------------------------------------------------------------------------

TEST(claItemMedia, ANewItemHasTheDefaultsOfEveryKey)
{
    // The bag starts out empty, so the values read below were put there while the item was
    // created.
    auto item = NewItem();
    const claDynamicVariables& bag = item->Bag();
    EXPECT_EQ(item->Type, QStringLiteral("Media"));
    EXPECT_EQ(bag.Value(claItemMedia::FileIdKey), QVariant(int32_t(0)));
    EXPECT_EQ(bag.Value(claItemMedia::HasMediaKey), QVariant(false));
    EXPECT_EQ(bag.Value(claItemMedia::OrgWidthKey), QVariant(int32_t(0)));
    EXPECT_EQ(bag.Value(claItemMedia::OrgHeightKey), QVariant(int32_t(0)));
    EXPECT_EQ(bag.Value(claItemMedia::PlayerKey), QVariant(int32_t(0)));
    EXPECT_EQ(bag.Value(claItemMedia::HasControllerKey), QVariant(true));
    EXPECT_EQ(bag.Value(claItemMedia::AutoStartKey), QVariant(true));
    EXPECT_EQ(bag.Value(claItemMedia::LoopKey), QVariant(false));
    EXPECT_EQ(bag.Value(claItemMedia::KioskKey), QVariant(false));
    EXPECT_EQ(bag.Value(claItemMedia::TransparentKey), QVariant(false));
    // A media item has no content to edit in place.
    EXPECT_FALSE(item->CallIsEditable());
}

// Saves a page area with one item to bytes and loads them into a second area, which has to create
// the right class from the stored type name.
TEST(claItemMedia, AStoredItemComesBackWithItsValuesAndDefaultsForMissingKeys)
{
    // Loading needs this entry to turn the name Media back into a claItemMedia.
    claItemKinds::Register<claItemMedia>(QStringLiteral("Media"));
    claProject project;
    claPageArea area(&project, std::make_shared<claDynamicVariables>(), 5, QStringLiteral("area"));
    auto item = NewItem(&project);
    item->Bag().SetValue(claItemMedia::PlayerKey, claItemMedia::PlayerReal);
    item->Bag().SetValue(claItemMedia::LoopKey, true);
    item->Bag().SetValue(claItemMedia::OrgWidthKey, 320);
    // Leaves a gap in the stored bag, like data written without this key. Loading has to fill it
    // with the default, false.
    item->Bag().Remove(claItemMedia::KioskKey);
    area.Item.Append(item);
    QByteArray bytes;
    {
        // The writer lives in its own scope and is gone before the bytes are read back.
        BinaryStream writer(&bytes);
        area.Save(writer);
    }
    claPageArea loaded(&project, std::make_shared<claDynamicVariables>(), 0, QString());
    BinaryStream reader(&bytes);
    claItemPrototypes prototypes;
    loaded.Load(reader, prototypes);
    // Done ahead of the first ASSERT, because a failing ASSERT returns at once and would leave the
    // kind registered for later tests.
    claItemKinds::Unregister(QStringLiteral("Media"));
    ASSERT_EQ(loaded.Item.Count(), 1);
    auto back = std::dynamic_pointer_cast<claItemMedia>(loaded.Item(1));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Type, QStringLiteral("Media"));
    EXPECT_EQ(back->Bag().IntegerValue(claItemMedia::PlayerKey), claItemMedia::PlayerReal);
    EXPECT_TRUE(back->Bag().BooleanValue(claItemMedia::LoopKey));
    EXPECT_EQ(back->Bag().IntegerValue(claItemMedia::OrgWidthKey), 320);
    EXPECT_EQ(back->Bag().Value(claItemMedia::KioskKey), QVariant(false));
    EXPECT_TRUE(back->Bag().BooleanValue(claItemMedia::AutoStartKey));
}

namespace {

struct MinimumCase
{
    const char* Name;
    int Player;
    bool Controller;
    // Rows the controller bar takes at the bottom: 0 when the controller is off and for players
    // without a bar.
    int BarHeight;
};

const MinimumCase kMinimumCases[] = {
    {"QuickTime", 0, true, 16},       {"Flash", 1, true, 0},           {"RealPlayer", 2, true, 30},
    {"WindowsMedia", 3, true, 45},    {"WindowsMediaOff", 3, false, 0}, {"RealPlayerOff", 2, false, 0},
    {"UnknownPlayer", 9, true, 0},
};

class MinimumSize : public testing::TestWithParam<MinimumCase>
{
};

} // namespace

// MinHeight is an inner height, whereas the stored height includes borders and padding. Here these
// add 2 + 2 + 3 + 3 = 10. QuickTime with its bar of 16 therefore ends at 26, RealPlayer at 40,
// Windows Media at 55 and a player without a bar at 11.
TEST_P(MinimumSize, TheInnerHeightHoldsTheControllerBar)
{
    const MinimumCase& c = GetParam();
    auto item = NewItem();
    claDynamicVariables& bag = item->Bag();
    bag.SetValue(claItemMedia::PlayerKey, c.Player);
    bag.SetValue(claItemMedia::HasControllerKey, c.Controller);
    for (const char* key : {"BorderTopWidth", "BorderBottomWidth"})
        bag.SetValue(QLatin1String(key), 2);
    for (const char* key : {"PaddingTop", "PaddingBottom"})
        bag.SetValue(QLatin1String(key), 3);
    // 5 lies below the smallest possible result, 11, so each row forces the height up, while the
    // width of 100 is large enough to stay.
    bag.SetValue(claItemMedia::HeightKey, 5);
    bag.SetValue(claItemMedia::WidthKey, 100);
    item->CallCalculateMinMax();
    EXPECT_EQ(item->ControllerBarHeight(), c.BarHeight);
    // Without a bar the minimum is still one pixel.
    EXPECT_EQ(item->MinHeight, std::max(1, c.BarHeight));
    EXPECT_EQ(item->MinWidth, 1);
    EXPECT_EQ(bag.IntegerValue(claItemMedia::HeightKey), std::max(5, 10 + std::max(1, c.BarHeight)));
    EXPECT_EQ(bag.IntegerValue(claItemMedia::WidthKey), 100);
}

INSTANTIATE_TEST_SUITE_P(Players, MinimumSize, testing::ValuesIn(kMinimumCases),
                         [](const testing::TestParamInfo<MinimumCase>& info) { return std::string(info.param.Name); });

// Media ids are valid in one library only, so a copy into another project has to bring its file
// along and take a new id there.
TEST(claItemMedia, ADuplicateCarriesItsFileIntoTheTargetLibrary)
{
    claProject source;
    claProject target;
    // Occupies id 1 in the target. The source file has id 1 too, so a copy that kept its id would
    // show the wrong movie.
    AddPicture(*target.Media, 1, QStringLiteral("other.mov"), QByteArray("other"));
    AddPicture(*source.Media, 1, QStringLiteral("clip.mov"), QByteArray("movie"));
    auto item = NewItem(&source);
    item->Bag().SetValue(claItemMedia::FileIdKey, 1);
    item->Bag().SetValue(claItemMedia::PlayerKey, claItemMedia::PlayerFlash);
    PageItemPtr copy = item->CallDuplicate(&target, source.Media.get(), target.Media.get());
    ASSERT_TRUE(std::dynamic_pointer_cast<claItemMedia>(copy));
    const int32_t id = copy->Bag().IntegerValue(claItemMedia::FileIdKey);
    // 1 is taken in the target, so the carried file becomes entry 2.
    EXPECT_EQ(id, 2);
    EXPECT_EQ(target.Media->GetMedia(id), QByteArray("movie"));
    EXPECT_EQ(copy->Bag().IntegerValue(claItemMedia::PlayerKey), claItemMedia::PlayerFlash);
    // Changing the copy must not reach the original, which shows that the two have separate bags.
    copy->Bag().SetValue(claItemMedia::PlayerKey, claItemMedia::PlayerReal);
    EXPECT_EQ(item->Bag().IntegerValue(claItemMedia::PlayerKey), claItemMedia::PlayerFlash);

    // Id 0 stands for no file and has to stay 0, with nothing carried over.
    auto empty = NewItem(&source);
    EXPECT_EQ(empty->CallDuplicate(&target, source.Media.get(), target.Media.get())->Bag().IntegerValue(claItemMedia::FileIdKey), 0);
}

// The item enters its media id as a key in the dictionary passed in, with the value true.
TEST(claItemMedia, ItReportsItsFileAsUsed)
{
    auto item = NewItem();
    item->Bag().SetValue(claItemMedia::FileIdKey, 7);
    Dictionary used;
    item->CallUseMedia(used);
    EXPECT_TRUE(used.HasKey(7));
    EXPECT_EQ(used.Value(7), QVariant(true));
}

// Palette tool ---------------------------------------------------------------------------------

TEST(claToolItemMedia, DragsANewItemOfItsSize)
{
    // The texts have to be loaded first, as the help tag is compared with a localized string.
    LoadEnglish();
    auto tool = claTool::New<claToolItemMedia>();
    EXPECT_EQ(QSize(tool->Width(), tool->Height()), QSize(250, 170));
    EXPECT_EQ(tool->HelpTag, Text("MediaToolMedia"));
    const QImage& icon = Checked(picToolIconMedia());
    EXPECT_EQ(tool->Icon.size(), QSize(icon.width() / 2, icon.height()));
    const auto data = tool->MakeDragData();
    // The drag data carries the type name alone; the item itself waits in claTool::DragItem().
    EXPECT_EQ(data->data(PrivateDragTypes::PageItem), QByteArray("Media"));
    EXPECT_EQ(PrivateDragTypes::GetDropSize(data.get()), QSize(250, 170));
    // The any_cast names the exact stored type, PageItemPtr, and would throw std::bad_any_cast for
    // another one. The cast to claItemMedia comes after it.
    auto item = std::dynamic_pointer_cast<claItemMedia>(std::any_cast<PageItemPtr>(claTool::DragItem()));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Base, nullptr);
    EXPECT_TRUE(item->Bag().BooleanValue(claItemMedia::HasControllerKey));
    // The drag item is shared by all tools, so it is cleared to keep this item from living on into
    // other tests.
    claTool::DragItem().reset();
}

// Inspector ------------------------------------------------------------------------------------

namespace {

struct RowsCase
{
    const char* Name;
    int Player;
    // Text keys of the rows from top to bottom. The first four are the same for each player; after
    // them the player decides.
    std::vector<const char*> Captions;
};

const RowsCase kRowsCases[] = {
    {"QuickTime", 0,
     {"MediaPropertyMediaFile", "MediaPropertyPlayer", "MediaPropertyAutoStart", "MediaPropertyLooping",
      "MediaPropertyShowController", "MediaPropertyHideSaveMenu"}},
    {"Flash", 1,
     {"MediaPropertyMediaFile", "MediaPropertyPlayer", "MediaPropertyAutoStart", "MediaPropertyLooping",
      "MediaPropertyTransparentBackground"}},
    {"RealPlayer", 2,
     {"MediaPropertyMediaFile", "MediaPropertyPlayer", "MediaPropertyAutoStart", "MediaPropertyLooping",
      "MediaPropertyShowController"}},
    {"WindowsMedia", 3,
     {"MediaPropertyMediaFile", "MediaPropertyPlayer", "MediaPropertyAutoStart", "MediaPropertyLooping",
      "MediaPropertyShowController"}},
    {"Unknown", 7,
     {"MediaPropertyMediaFile", "MediaPropertyPlayer", "MediaPropertyAutoStart", "MediaPropertyLooping",
      "MediaPropertyShowController"}},
};

class MediaRows : public testing::TestWithParam<RowsCase>
{
protected:
    void SetUp() override { LoadEnglish(); }
    // Declared before the project, so it is built first and destroyed last and spans the project's
    // whole life.
    PreferencesGuard mPreferences;
    claProject mProject;
};

} // namespace

// Checks the order, captions and kinds of the rows. An unknown player, 7 here, gets the same rows
// as RealPlayer and Windows Media.
TEST_P(MediaRows, TheSectionHoldsTheRowsOfThePlayer)
{
    const RowsCase& c = GetParam();
    auto item = claPageItem::New<Inspected<claItemMedia>>(&mProject, std::make_shared<claDynamicVariables>());
    item->Bag().SetValue(claItemMedia::PlayerKey, c.Player);
    claProperties inspector;
    item->BuildSelected(inspector);
    ASSERT_EQ(inspector.Section.Count(), 1);
    const claPropertyEditSection& section = *inspector.Section(1);
    EXPECT_EQ(section.Title, Text("MediaPropertyMedia"));
    ASSERT_EQ(section.Properties.Count(), static_cast<int>(c.Captions.size()));
    // The property list counts from 1 and the expected captions from 0, hence i - 1.
    for (int i = 1; i <= section.Properties.Count(); ++i) {
        auto row = std::dynamic_pointer_cast<claPropertyEdit>(section.Properties(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Caption, Text(c.Captions[i - 1]));
        // The row works on the item's own bag, not on a copy.
        EXPECT_EQ(row->Dyn, item->Dyn);
        // Only a change of player rebuilds the inspector.
        EXPECT_EQ(row->Base, i == 2 ? &mProject : nullptr) << c.Captions[i - 1];
    }
    auto file = std::dynamic_pointer_cast<claPropertyEditFileMedia>(section.Properties(1));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->FileId, claItemMedia::FileIdKey);
    EXPECT_EQ(file->Checked, claItemMedia::HasMediaKey);
    EXPECT_EQ(file->Media, mProject.Media.get());
    EXPECT_EQ(file->FileTypes, QStringLiteral("All"));
    auto players = std::dynamic_pointer_cast<claPropertyEditPopup>(section.Properties(2));
    ASSERT_TRUE(players);
    QStringList names;
    for (const auto& choice : players->Choices())
        names << QString::number(choice.Tag.toInt()) + QLatin1Char(' ') + choice.Text;
    // The tag of a choice is the number kept under PlayerKey, so a changed tag would give stored
    // items another player.
    EXPECT_EQ(names, QStringList({"0 QuickTime", "1 Flash", "2 RealPlayer", "3 Windows Media Player"}));
    for (int i = 3; i <= section.Properties.Count(); ++i)
        EXPECT_TRUE(std::dynamic_pointer_cast<claPropertyEditCheckbox>(section.Properties(i)));
    // Row 5 is the controller switch, which needs its own class because it also changes the item's
    // height. Flash has no such switch; its fifth row is the transparent background.
    if (c.Player != claItemMedia::PlayerFlash)
        EXPECT_TRUE(std::dynamic_pointer_cast<claPropertyEditCheckboxMedia>(section.Properties(5)));
}

INSTANTIATE_TEST_SUITE_P(Players, MediaRows, testing::ValuesIn(kRowsCases),
                         [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.Name); });

// Looks through whatever sections the locked item does build and also passes when there are none.
TEST(claItemMedia, ALockedItemShowsNoMediaSection)
{
    LoadEnglish();
    claProject project;
    auto item = NewItem(&project);
    item->Bag().SetValue(QStringLiteral("Locked"), true);
    claProperties inspector;
    item->CallBuildPropertiesSelected(inspector);
    for (int i = 1; i <= inspector.Section.Count(); ++i)
        EXPECT_NE(inspector.Section(i)->Title, Text("MediaPropertyMedia"));
}

namespace {

// A movie reader that knows the sizes of a few paths.
class FakeMovieInfo : public MovieInfo
{
public:
    // Records each question, so a test can see which path was asked for and how often. An unknown
    // path gives no size, as for a sound.
    std::optional<QSize> NaturalSize(const QString& path) override
    {
        Asked << path;
        return Sizes.contains(path) ? std::optional<QSize>(Sizes.value(path)) : std::nullopt;
    }
    QHash<QString, QSize> Sizes;
    QStringList Asked;
};

class FileRow : public claPropertyEditFileMedia
{
public:
    using claPropertyEditFileMedia::claPropertyEditFileMedia;
    // Opens the row's file event to the test, so that a choice can be played without a file
    // dialog.
    void Chosen(const QString& file) { Event_FileAction(file); }
};

class ControllerRow : public claPropertyEditCheckboxMedia
{
public:
    using claPropertyEditCheckboxMedia::claPropertyEditCheckboxMedia;
    // Passes on the event's answer as well, which the test checks.
    bool Toggled(bool checked) { return Event_CheckboxAction(checked); }
};

struct ChosenCase
{
    const char* Name;
    int Player;
    bool Controller;
    const char* File;
    // The stored width and height expected after the choice; Org below is the movie's size without
    // room for a controller.
    QSize Item;
    QSize Org;
};

// With a controller the height is 240 + 16 = 256 for each player, even for Flash, which has no
// bar, and for RealPlayer, whose bar is 30. A sound has no size and leaves the starting 250 x 170
// and 0 x 0 alone.
const ChosenCase kChosenCases[] = {
    {"QuickTimeMovie", 0, true, "/movies/clip.mov", {320, 256}, {320, 240}},
    {"RealPlayerMovieGetsTheSameRoom", 2, true, "/movies/clip.mov", {320, 256}, {320, 240}},
    {"WindowsMediaMovieGetsTheSameRoom", 3, true, "/movies/clip.mov", {320, 256}, {320, 240}},
    {"FlashMovieGetsTheSameRoom", 1, true, "/movies/clip.mov", {320, 256}, {320, 240}},
    {"WithoutController", 0, false, "/movies/clip.mov", {320, 240}, {320, 240}},
    {"SoundLeavesTheSizes", 0, true, "/movies/song.mp3", {250, 170}, {0, 0}},
};

class FileChosen : public testing::TestWithParam<ChosenCase>
{
protected:
    void SetUp() override
    {
        mReader->Sizes.insert(QStringLiteral("/movies/clip.mov"), QSize(320, 240));
        // The reader is set for the whole process, so TearDown has to remove it again or later
        // tests would ask the fake.
        MovieInfo::SetReader(mReader);
    }
    void TearDown() override { MovieInfo::SetReader(nullptr); }
    std::shared_ptr<FakeMovieInfo> mReader = std::make_shared<FakeMovieInfo>();
};

} // namespace

TEST_P(FileChosen, AMovieSizesTheItemWithRoomForTheController)
{
    const ChosenCase& c = GetParam();
    auto item = NewItem();
    claDynamicVariables& bag = item->Bag();
    bag.SetValue(claItemMedia::WidthKey, 250);
    bag.SetValue(claItemMedia::HeightKey, 170);
    // Padding is set to show that it isn't added: the width becomes the movie's 320, not 325.
    bag.SetValue(QStringLiteral("PaddingLeft"), 5);
    bag.SetValue(claItemMedia::PlayerKey, c.Player);
    bag.SetValue(claItemMedia::HasControllerKey, c.Controller);
    bag.SetValue(claItemMedia::FileIdKey, 3);
    FileRow row(item->Dyn, QString(), claItemMedia::FileIdKey, nullptr, QString(), claItemMedia::HasMediaKey);
    row.Chosen(QString::fromUtf8(c.File));
    // The reader is asked once, with the chosen path, for the sound too.
    EXPECT_EQ(mReader->Asked, QStringList({QString::fromUtf8(c.File)}));
    EXPECT_EQ(QSize(bag.IntegerValue(claItemMedia::WidthKey), bag.IntegerValue(claItemMedia::HeightKey)), c.Item);
    EXPECT_EQ(QSize(bag.IntegerValue(claItemMedia::OrgWidthKey), bag.IntegerValue(claItemMedia::OrgHeightKey)), c.Org);
    // The sizing step leaves the id that the test stored before it.
    EXPECT_EQ(bag.IntegerValue(claItemMedia::FileIdKey), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, FileChosen, testing::ValuesIn(kChosenCases),
                         [](const testing::TestParamInfo<ChosenCase>& info) { return std::string(info.param.Name); });

// The bag value is set by hand before each call, and the event then adjusts the height to match
// it.
TEST(claItemMedia, TheControllerRowAddsAndTakesTheSameRoomForEveryPlayer)
{
    auto item = NewItem();
    claDynamicVariables& bag = item->Bag();
    bag.SetValue(claItemMedia::PlayerKey, claItemMedia::PlayerReal);
    bag.SetValue(claItemMedia::HeightKey, 270);
    ControllerRow row(item->Dyn, QString(), claItemMedia::HasControllerKey);
    bag.SetValue(claItemMedia::HasControllerKey, false);
    EXPECT_FALSE(row.Toggled(false));
    // 270 - 16 = 254, although RealPlayer's own bar is 30 pixels high. Switching back adds the
    // same 16, so toggling twice returns to 270.
    EXPECT_EQ(bag.IntegerValue(claItemMedia::HeightKey), 254);
    EXPECT_EQ(item->ControllerBarHeight(), 0);
    bag.SetValue(claItemMedia::HasControllerKey, true);
    EXPECT_FALSE(row.Toggled(true));
    EXPECT_EQ(bag.IntegerValue(claItemMedia::HeightKey), 270);
    EXPECT_EQ(item->ControllerBarHeight(), 30);
    // No floor here: the minimum size catches a too small item.
    bag.SetValue(claItemMedia::HeightKey, 10);
    row.Toggled(false);
    // 10 - 16 = -6 stays in the bag until CallCalculateMinMax raises the height.
    EXPECT_EQ(bag.IntegerValue(claItemMedia::HeightKey), -6);
}
