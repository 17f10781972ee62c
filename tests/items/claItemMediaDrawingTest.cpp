/*
 * Renders media items into an in-memory picture and compares single pixels with the controller bar
 * pictures and with the colour that fills the rest of the box. Drawn leaves a 10 pixel white
 * margin around the item, so item column c and row r sit at image position (10 + c, 10 + r). The
 * bar takes the bottom rows, 16 for QuickTime, 30 for RealPlayer and 45 for Windows Media, and the
 * tool icon is centred in the room left above it. HoldsMoreThanWash tells plain background from
 * icon or bar.
 */
#include "MediaItemTestSupport.h"

#include "platform/NilObjectException.h"
#include "services/Pictures.h"

#include <QPainter>

namespace {

// An item drawn onto white with its content rectangle at (10, 10).
QImage Drawn(claItemMedia& item, int width, int height)
{
    QImage image(width + 20, height + 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    item.CallUpdate(g, 10, 10, width, height, 1.0);
    // Painting ends before the image is handed back, so no active painter still refers to it.
    g.end();
    return image;
}

bool IsWash(const QColor& colour)
{
    // One step of tolerance in red and green absorbs rounding when the translucent colour is
    // blended with white.
    return qAbs(colour.red() - 150) <= 1 && qAbs(colour.green() - 150) <= 1 && colour.blue() == 255;
}

// Whether any pixel of the rectangle is not the translucent wash (the icon or the bar).
bool HoldsMoreThanWash(const QImage& image, const QRect& area)
{
    // QRect::bottom() is top + height - 1, hence the <=. A rectangle of height 0 gives no
    // iteration and the answer false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!IsWash(image.pixelColor(x, y)))
                return true;
    return false;
}

std::shared_ptr<claItemMedia> NewItem(int player, bool controller)
{
    auto item = claPageItem::New<claItemMedia>(nullptr, std::make_shared<claDynamicVariables>());
    item->Bag().SetValue(claItemMedia::PlayerKey, player);
    item->Bag().SetValue(claItemMedia::HasControllerKey, controller);
    return item;
}

QSize IconSize()
{
    // Half the width of the tool picture counts as the icon.
    const QImage& tool = Checked(picToolIconMedia());
    return QSize(tool.width() / 2, tool.height());
}

} // namespace

TEST(claItemMediaDrawing, ANewItemShowsTheIconAboveTheStretchedQuickTimeBar)
{
    auto item = NewItem(claItemMedia::PlayerQuicktime, true);
    const QImage image = Drawn(*item, 250, 170);
    KeepForLooking(image, QStringLiteral("media_item_quicktime.png"));
    const QImage& bar = Checked(picMediaControllerQuicktime());
    ASSERT_LT(bar.width(), 250);
    const int top = 10 + 170 - 16;
    // Columns 0 to 56 are copied, column 57 is repeated to fill the gap, and the last 12 item
    // columns take bar columns 58 to 69: item column 238 shows 58 and item column 249 shows 69.
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(image.pixelColor(10 + 3, top + row), bar.pixelColor(3, row));
        EXPECT_EQ(image.pixelColor(10 + 56, top + row), bar.pixelColor(56, row));
        EXPECT_EQ(image.pixelColor(10 + 120, top + row), bar.pixelColor(57, row));
        EXPECT_EQ(image.pixelColor(10 + 250 - 12, top + row), bar.pixelColor(58, row));
        EXPECT_EQ(image.pixelColor(10 + 250 - 1, top + row), bar.pixelColor(69, row));
    }
    // The icon stands in the middle of the 154 pixels above the bar, the wash around it.
    const QSize icon = IconSize();
    const QRect iconBox(10 + (250 - icon.width()) / 2, 10 + (154 - icon.height()) / 2, icon.width(), icon.height());
    EXPECT_TRUE(HoldsMoreThanWash(image, iconBox));
    EXPECT_FALSE(HoldsMoreThanWash(image, QRect(10, 10, 250, iconBox.top() - 10)));
    EXPECT_FALSE(HoldsMoreThanWash(image, QRect(10, iconBox.bottom() + 1, 250, top - iconBox.bottom() - 1)));
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::white));
}

TEST(claItemMediaDrawing, ANarrowItemCutsTheBarInsteadOfSqueezingIt)
{
    auto item = NewItem(claItemMedia::PlayerWindowsMedia, true);
    const QImage image = Drawn(*item, 60, 100);
    const QImage& bar = Checked(picMediaControllerWindowsMedia());
    ASSERT_GE(bar.width(), 60);
    for (int column : {0, 30, 57, 59})
        for (int row : {0, 20, 44})
            EXPECT_EQ(image.pixelColor(10 + column, 10 + 100 - 45 + row), bar.pixelColor(column, row));
    // Item column 60 is the first one right of the box, so white here proves the wider bar was
    // clipped.
    EXPECT_EQ(image.pixelColor(10 + 60, 10 + 99), QColor(Qt::white));
}

TEST(claItemMediaDrawing, WithoutControllerTheIconIsCentredInTheWholeBox)
{
    auto item = NewItem(claItemMedia::PlayerReal, false);
    const QImage image = Drawn(*item, 200, 120);
    const QSize icon = IconSize();
    const QRect iconBox(10 + (200 - icon.width()) / 2, 10 + (120 - icon.height()) / 2, icon.width(), icon.height());
    EXPECT_TRUE(HoldsMoreThanWash(image, iconBox));
    EXPECT_FALSE(HoldsMoreThanWash(image, QRect(10, iconBox.bottom() + 1, 200, 10 + 120 - iconBox.bottom() - 1)));
}

TEST(claItemMediaDrawing, ATooSmallItemShowsNoIconButItsBar)
{
    auto item = NewItem(claItemMedia::PlayerReal, true);
    const QSize icon = IconSize();
    // The room above the 30 pixel bar is one pixel short of the icon's height.
    const int height = icon.height() + 30 - 1;
    const QImage image = Drawn(*item, 200, height);
    EXPECT_FALSE(HoldsMoreThanWash(image, QRect(10, 10, 200, height - 30)));
    const QImage& bar = Checked(picMediaControllerRealPlayer());
    EXPECT_EQ(image.pixelColor(10 + 5, 10 + height - 30 + 5), bar.pixelColor(5, 5));
}

TEST(claItemMediaDrawing, FlashAndUnknownPlayersHaveNoBar)
{
    for (int player : {claItemMedia::PlayerFlash, 9}) {
        auto item = NewItem(player, true);
        const QImage image = Drawn(*item, 200, 120);
        // These are item rows 100 to 119, where a bar would stand; an icon up to 80 pixels high,
        // centred in 120, ends above them.
        EXPECT_FALSE(HoldsMoreThanWash(image, QRect(10, 10 + 100, 200, 20))) << player;
    }
}
