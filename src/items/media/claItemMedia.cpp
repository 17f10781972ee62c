/*
 * Gives a media item its default settings, its picture in the editor and its inspector rows. The
 * settings live in the bag of dynamic variables, and the drawing and size code reads them afresh
 * on each call instead of keeping copies. The player code ties the parts together, as it decides
 * the bar's height, the bar's picture and which rows are offered. Event_Construct has to run
 * before Event_Update, because it makes the box that the drawing needs.
 */
#include "items/media/claItemMedia.h"

#include "inspector/claProperties.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditSection.h"
#include "items/media/claPropertyEditCheckboxMedia.h"
#include "items/media/claPropertyEditFileMedia.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "platform/Dictionary.h"
#include "platform/NilObjectException.h"
#include "services/MainTypes.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

#include <QPainter>
#include <algorithm>

namespace {

QString Text(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

// The controller bar picture: its left end, the column that stretches, and its right end.
constexpr int32_t BarLeftEnd = 57;
// Columns 0 to 56 are the left end, column 57 is stretched and columns 58 to 69 are the right end,
// so a bar picture has to be at least 70 pixels wide.
constexpr int32_t BarStretchColumn = 57;
constexpr int32_t BarRightStart = 58;
constexpr int32_t BarRightEnd = 12;

// Flash and unknown codes have no picture, in step with the height of 0 that BarHeightOf gives
// them. A player added here needs a height there too.
ResourceFile::Picture ControllerPictureOf(int32_t player)
{
    switch (player) {
    case claItemMedia::PlayerQuicktime:
        return picMediaControllerQuicktime();
    case claItemMedia::PlayerReal:
        return picMediaControllerRealPlayer();
    case claItemMedia::PlayerWindowsMedia:
        return picMediaControllerWindowsMedia();
    default:
        return nullptr;
    }
}

} // namespace

int32_t claItemMedia::BarHeightOf(int32_t player)
{
    switch (player) {
    case PlayerQuicktime:
        return 16;
    case PlayerReal:
        return 30;
    case PlayerWindowsMedia:
        return 45;
    default:
        return 0;
    }
}

int32_t claItemMedia::ControllerBarHeight() const
{
    // The flag alone does not make a bar: a Flash item with HasController still set gets 0 from
    // BarHeightOf.
    return Flag(HasControllerKey) ? BarHeightOf(Bag().IntegerValue(PlayerKey)) : 0;
}

bool claItemMedia::Flag(const QString& key) const
{
    return Bag().BooleanValue(key);
}

void claItemMedia::Event_Construct()
{
    Type = QStringLiteral("Media");
    claDynamicVariables& bag = Bag();
    bag.SetDefault(FileIdKey, int32_t(0));
    bag.SetDefault(HasMediaKey, false);
    bag.SetDefault(OrgWidthKey, int32_t(0));
    bag.SetDefault(OrgHeightKey, int32_t(0));
    bag.SetDefault(PlayerKey, int32_t(PlayerQuicktime));
    bag.SetDefault(HasControllerKey, true);
    bag.SetDefault(AutoStartKey, true);
    bag.SetDefault(LoopKey, false);
    bag.SetDefault(KioskKey, false);
    bag.SetDefault(TransparentKey, false);
    Box = std::make_unique<claTranslucentItemBox>(picToolIconMedia());
}

// The duplicated bag still holds the file's id in the source library, which means nothing in the
// target. It is replaced by the id that DuplicateMedia returns.
PageItemPtr claItemMedia::Event_Duplicate(claProject* project, claMedia* source, claMedia* target)
{
    auto copy = New<claItemMedia>(project, Bag().Duplicate());
    copy->Bag().SetValue(FileIdKey, Checked(source).DuplicateMedia(Checked(target), Bag().IntegerValue(FileIdKey)));
    return copy;
}

void claItemMedia::Event_UseMedia(Dictionary& used)
{
    // An item without a file marks its id as well, so the dictionary can hold the key 0, which
    // belongs to no file.
    used.SetValue(Bag().IntegerValue(FileIdKey), true);
}

void claItemMedia::Event_CalculateMinMax()
{
    // Leaves room for the whole bar: 45 for Windows Media with its controller on. The floor of 1
    // covers items without a bar.
    MinHeight = std::max(1, ControllerBarHeight());
}

// Drawing --------------------------------------------------------------------------------------

void claItemMedia::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double)
{
    const claTranslucentItemBox& box = Checked(Box.get());
    const int32_t barHeight = ControllerBarHeight();
    // One translucent pixel is scaled over the whole item, including the strip where the bar is
    // painted afterwards.
    g.drawImage(QRect(x, y, width, height), box.TransculentPixel, QRect(0, 0, 1, 1));
    // The icon is centred in the space above the bar and left out when it does not fit. With a
    // height of 100, a bar of 16 and an icon 32 high, it starts (100 - 16 - 32) / 2 = 26 below y.
    if (box.Icon.width() <= width && box.Icon.height() <= height - barHeight)
        g.drawImage(x + (width - box.Icon.width()) / 2, y + (height - barHeight - box.Icon.height()) / 2, box.Icon);
    if (barHeight > 0)
        DrawControllerBar(g, x, y + height - barHeight, width, barHeight);
}

// A bar wider than its picture keeps both ends and stretches the middle column; a narrower one
// shows the picture cut off at the right.
void claItemMedia::DrawControllerBar(QPainter& g, int32_t x, int32_t top, int32_t width, int32_t barHeight) const
{
    const ResourceFile::Picture picture = ControllerPictureOf(Bag().IntegerValue(PlayerKey));
    if (!picture)
        return;
    const QImage& bar = *picture;
    const int32_t h = bar.height();
    if (bar.width() < width) {
        // The middle column is painted over the full width first and the ends then cover it; the
        // other order would wipe them out. At a width of 200 the ends take columns 0 to 56 and 188
        // to 199.
        g.drawImage(QRect(x, top, width, barHeight), bar, QRect(BarStretchColumn, 0, 1, h));
        g.drawImage(QRect(x, top, BarLeftEnd, barHeight), bar, QRect(0, 0, BarLeftEnd, h));
        g.drawImage(QRect(x + width - BarRightEnd, top, BarRightEnd, barHeight), bar, QRect(BarRightStart, 0, BarRightEnd, h));
    } else {
        g.drawImage(QRect(x, top, width, barHeight), bar, QRect(0, 0, width, h));
    }
}

// Inspector ------------------------------------------------------------------------------------

// The rows of other players are left out, not disabled: only the player row carries the
// project, so choosing a player rebuilds the section.
void claItemMedia::Event_BuildPropertiesSelected(claProperties& inspector)
{
    const int32_t player = Bag().IntegerValue(PlayerKey);
    auto section = std::make_shared<claPropertyEditSection>(Text("MediaPropertyMedia"));
    // An item that belongs to no project still gets its file row, with a null library.
    claMedia* library = Base ? Base->Media.get() : nullptr;
    section->Properties.Append(std::make_shared<claPropertyEditFileMedia>(
        Dyn, Text("MediaPropertyMediaFile"), FileIdKey, library, MainTypes::None().Name(), HasMediaKey));
    auto players = std::make_shared<claPropertyEditPopup>(Dyn, Text("MediaPropertyPlayer"), PlayerKey, Base, QString());
    players->AddRow(int32_t(PlayerQuicktime), QStringLiteral("QuickTime"));
    players->AddRow(int32_t(PlayerFlash), QStringLiteral("Flash"));
    players->AddRow(int32_t(PlayerReal), QStringLiteral("RealPlayer"));
    players->AddRow(int32_t(PlayerWindowsMedia), QStringLiteral("Windows Media Player"));
    section->Properties.Append(players);
    const auto checkbox = [this, &section](const char* caption, const QString& key) {
        section->Properties.Append(std::make_shared<claPropertyEditCheckbox>(Dyn, Text(caption), key, nullptr));
    };
    checkbox("MediaPropertyAutoStart", AutoStartKey);
    checkbox("MediaPropertyLooping", LoopKey);
    // Leaving out a row does not reset its key here, so HasController keeps its value while Flash
    // is chosen and counts again with another player.
    if (player != PlayerFlash)
        section->Properties.Append(
            std::make_shared<claPropertyEditCheckboxMedia>(Dyn, Text("MediaPropertyShowController"), HasControllerKey));
    if (player == PlayerFlash)
        checkbox("MediaPropertyTransparentBackground", TransparentKey);
    if (player == PlayerQuicktime)
        checkbox("MediaPropertyHideSaveMenu", KioskKey);
    inspector.Section.Append(section);
}
