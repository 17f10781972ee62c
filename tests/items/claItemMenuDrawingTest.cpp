/*
 * Checks where a menu's entry boxes land on the canvas and what sizes the menu reports. A typical
 * test adds pages below start page 1, names the page shown in the editor, creates a menu, changes
 * its settings and only then draws. The fixture paints onto a white image and compares pixels by
 * colour, so place, size and current state are read from the picture itself. The wrap cases run
 * the same expected places through the layout walk and the drawing, while the zoom cases go
 * through the item's update and its stored minimum size.
 */
#include "MenuTestSupport.h"

#include "build/BuildTestSupport.h"
#include "items/menu/claMenuLayout.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace {

// These values carry no alpha but a pixel read from the image does, so pixels are masked with
// 0xFFFFFF before they are compared. No test sets a colour, so the four must match what a new menu
// draws with. They differ from one another, which lets a box's colour tell its level and whether
// it is current.
constexpr QRgb MainColour = 0xC8C8C8;
constexpr QRgb MainCurrentColour = 0x4E71F2;
constexpr QRgb SubColour = 0xD9D9D9;
constexpr QRgb SubCurrentColour = 0x7890ED;

// One entry box as it should stand on the canvas.
struct Box
{
    QRgb Colour;
    QRect Place;
};

// A menu over a small page tree, drawn onto white without titles so that only boxes show.
class MenuDrawing : public testing::Test
{
protected:
    void SetUp() override { LoadEnglish(); }

    // count pages under parent, ids from first on, without titles.
    void AddUntitled(int32_t first, int32_t count, int32_t parent, bool folder = false)
    {
        // The ids run up to first + count - 1: first 2 and count 5 give pages 2 to 6, and a count
        // of 0 adds none.
        for (int32_t id = first; id < first + count; ++id)
            mPages.Add(id, parent, QString(), folder);
    }
    QImage Drawn(claItemMenu& menu, int32_t x, int32_t y, int32_t width, double zoom, int32_t* height = nullptr)
    {
        QImage image(900, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter g(&image);
        const int32_t drawn = menu.DrawMenu(g, 1, false, *menu.MainMenu, x, y, width, zoom);
        if (height)
            *height = drawn;
        return image;
    }
    // Every box filled with its colour and no other pixel of these colours anywhere.
    static void ExpectBoxes(const QImage& image, const QList<Box>& boxes)
    {
        // Areas are summed by colour, so boxes of one colour that overlap fail just as a stray
        // pixel does. Only colours named in the list are counted, so a caller has to list every
        // box it expects in them.
        QHash<QRgb, int> expected;
        for (const Box& box : boxes) {
            expected[box.Colour] += box.Place.width() * box.Place.height();
            // The bottom right corner of a QRect is its last pixel inside, so both corners must
            // already have the box's colour.
            for (const QPoint corner : {box.Place.topLeft(), box.Place.bottomRight()})
                EXPECT_EQ(image.pixel(corner) & 0xFFFFFF, box.Colour) << corner.x() << "," << corner.y();
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            int found = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    found += (image.pixel(x, y) & 0xFFFFFF) == it.key() ? 1 : 0;
            EXPECT_EQ(found, it.value()) << std::hex << it.key();
        }
    }

    // Declaration order matters: the project takes the editor's address and the page helper refers
    // to the project, so each must be built after, and destroyed before, the one it uses.
    ShowingEditor mEditor;
    claProject mProject{&mEditor};
    MenuPages mPages{mProject};
};

// A row-breaking case for entries of 200 by 30. MarginHorizontal is the gap between rows and
// MarginVertical the gap between columns: with 4 and 10, the second entry of a row starts at 210
// and the next row at 34. Places count from the menu's own corner.
struct WrapCase
{
    const char* Name;
    int32_t Entries;
    int32_t AvailableWidth;
    int32_t MarginHorizontal;
    int32_t MarginVertical;
    QList<QPoint> Places;
    int32_t Height;
};

// An entry wraps when its right edge would pass the available width. In 410 the second ends at 210
// + 200 = 410 and stays, in 409 it moves down. This holds for the first entry too: 200 does not
// fit into 150, so it starts at 4, the second at 4 + 30 + 4 = 38, and the height is 38 + 30 = 68,
// with no gap after the last row.
const WrapCase kWrapCases[] = {
    {"TwoFitExactlyInARow", 5, 410, 4, 10, {{0, 0}, {210, 0}, {0, 34}, {210, 34}, {0, 68}}, 98},
    {"OnePixelLessTakesOneRowEach", 5, 409, 4, 10, {{0, 0}, {0, 34}, {0, 68}, {0, 102}, {0, 136}}, 166},
    {"ATooWideFirstEntryStandsAGapLower", 2, 150, 4, 0, {{0, 4}, {0, 38}}, 68},
    {"ThreeInOneRow", 3, 600, 0, 0, {{0, 0}, {200, 0}, {400, 0}}, 30},
    {"TheGapAfterEachEntryPushesTheThirdDown", 3, 600, 5, 10, {{0, 0}, {210, 0}, {0, 35}}, 65},
    {"NoEntries", 0, 410, 4, 10, {}, 0},
};

class MenuWrap : public MenuDrawing, public testing::WithParamInterface<WrapCase>
{
};

}

TEST_P(MenuWrap, PlacesTheEntriesInRowsAndDrawsThemThere)
{
    const WrapCase& c = GetParam();
    AddUntitled(2, c.Entries, 1);
    auto menu = NewMenu(mProject, claItemMenu::TypeSimple);
    menu->Bag().SetValue(claItemMenu::MarginHorizontalKey, c.MarginHorizontal);
    menu->Bag().SetValue(claItemMenu::MarginVerticalKey, c.MarginVertical);
    QList<QPoint> places;
    const claMenuLayout::Level level{1, false, 200, 30, c.AvailableWidth, c.MarginHorizontal, c.MarginVertical};
    const QList<std::shared_ptr<claPage>>& pages = mProject.Page.Items();
    // The callback answers with the height its entry takes up, here the plain 30, so rows are as
    // high as the entries themselves.
    const int32_t height = claMenuLayout::Walk(pages, level, [&places](const auto&, int32_t x, int32_t y) {
        places << QPoint(x, y);
        return 30;
    });
    EXPECT_EQ(places, c.Places);
    EXPECT_EQ(height, c.Height);

    // Zero is a valid result when there are no entries, so the start value is one that no case
    // expects.
    int32_t drawnHeight = -1;
    const QImage image = Drawn(*menu, 20, 10, c.AvailableWidth, 1.0, &drawnHeight);
    EXPECT_EQ(drawnHeight, c.Height);
    QList<Box> boxes;
    // The menu is drawn at 20, 10 rather than at the origin, which shows that the drawing adds its
    // start point to each place of the layout.
    for (const QPoint& place : c.Places)
        boxes << Box{MainColour, QRect(20 + place.x(), 10 + place.y(), 200, 30)};
    ExpectBoxes(image, boxes);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuWrap, testing::ValuesIn(kWrapCases),
                         CaseNames<WrapCase>([](const WrapCase& c) { return QString::fromLatin1(c.Name); }));

// Page 4 is shown, so its folder, page 3, is current and opens. Its sub-entries start at 34 + 30 +
// 4 = 68 and follow each other by 25 + 4, at 68 and 97. Page 6 comes at 97 + 25 + 4 = 126, which
// makes the height 156.
TEST_F(MenuDrawing, TheInlineSubmenuOpensUnderTheCurrentEntryAGapLower)
{
    mPages.Add(2, 1, QString());
    mPages.Add(3, 1, QString(), true);
    auto current = mPages.Add(4, 3, QString());
    mPages.Add(5, 3, QString());
    mPages.Add(6, 1, QString());
    mEditor.Shown = current;
    auto menu = NewMenu(mProject, claItemMenu::TypeInlineSubmenu);
    menu->Bag().SetValue(claItemMenu::MarginHorizontalKey, 4);
    SetEntrySize(*menu, "SubMenu", 200, 25);
    int32_t height = 0;
    const QImage image = Drawn(*menu, 0, 0, 200, 1.0, &height);
    EXPECT_EQ(height, 156);
    ExpectBoxes(image, {{MainColour, QRect(0, 0, 200, 30)},
                        {MainCurrentColour, QRect(0, 34, 200, 30)},
                        {SubCurrentColour, QRect(0, 68, 200, 25)},
                        {SubColour, QRect(0, 97, 200, 25)},
                        {MainColour, QRect(0, 126, 200, 30)}});

    // In the last row the sub-menu does not count.
    mProject.Page.RemoveAt(6);
    menu->Bag().SetValue(claItemMenu::ShowBaseFolderEntryKey, false);
    // With page 6 gone the open folder is in the last row, and the height is 30 + 4 + 30 = 64,
    // without the 58 its two sub-entries would add.
    EXPECT_EQ(menu->MenuHeight(200), 64);
}

TEST_F(MenuDrawing, TheParentEntryIsCurrentOnlyWhenTheMenuHighlightsIt)
{
    mPages.Add(2, 1, QString(), true);
    mEditor.Shown = mPages.Add(3, 2, QString());
    auto menu = NewMenu(mProject, claItemMenu::TypeSimple);
    menu->Bag().SetValue(claItemMenu::ShowBaseFolderEntryKey, true);
    QImage image(500, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    // A width of 500 puts both entries in one row, the start page from 0 and page 2 from 200, so x
    // = 5 and x = 205 each sample one of them.
    menu->DrawMenu(g, 1, true, *menu->MainMenu, 0, 0, 500, 1.0);
    // The start page is the folder entry, never current through a child.
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, MainColour);
    EXPECT_EQ(image.pixel(205, 5) & 0xFFFFFF, MainCurrentColour);
    menu->Bag().SetValue(claItemMenu::HighlightParentEntryKey, false);
    // This paints over the first drawing, so the second entry must cover its former current colour
    // with the plain one.
    menu->DrawMenu(g, 1, true, *menu->MainMenu, 0, 0, 500, 1.0);
    EXPECT_EQ(image.pixel(205, 5) & 0xFFFFFF, MainColour);
}

// An entry is current through a direct child only. Page 4 is shown and its parent is page 3, so
// page 2, the one entry at the top, stays plain and closed.
TEST_F(MenuDrawing, AGrandchildMakesNoEntryCurrentAndOpensNothing)
{
    mPages.Add(2, 1, QString(), true);
    mPages.Add(3, 2, QString(), true);
    mEditor.Shown = mPages.Add(4, 3, QString());
    auto menu = NewMenu(mProject, claItemMenu::TypeInlineSubmenu);
    int32_t height = 0;
    ExpectBoxes(Drawn(*menu, 0, 0, 200, 1.0, &height), {{MainColour, QRect(0, 0, 200, 30)}});
    EXPECT_EQ(height, 30);
}

TEST_F(MenuDrawing, DropdownMenusShowTheTopLevelOnly)
{
    mPages.Add(2, 1, QString(), true);
    mEditor.Shown = mPages.Add(3, 2, QString());
    // Page 2 is current through its child in all three types, yet page 3 gets no box: on the
    // canvas only the inline type opens a level.
    for (int32_t type : {claItemMenu::TypeSimple, claItemMenu::TypeDropdownRight, claItemMenu::TypeDropdownBelow}) {
        auto menu = NewMenu(mProject, type);
        ExpectBoxes(Drawn(*menu, 0, 0, 200, 1.0), {{MainCurrentColour, QRect(0, 0, 200, 30)}});
    }
}

namespace {

struct ZoomCase
{
    double Zoom;
    QList<QPoint> Places;
};

// The zoom changes the width but not the entries. At 0.5 the width is 205, enough for one entry of
// 200. At 2.0 it is 820: three entries end at 620, and a fourth would end at 830, so it wraps.
const ZoomCase kZoomCases[] = {
    {0.5, {{0, 0}, {0, 34}, {0, 68}, {0, 102}, {0, 136}}},
    {1.0, {{0, 0}, {210, 0}, {0, 34}, {210, 34}, {0, 68}}},
    {2.0, {{0, 0}, {210, 0}, {420, 0}, {0, 34}, {210, 34}}},
};

class MenuZoom : public MenuDrawing, public testing::WithParamInterface<ZoomCase>
{
};

}

TEST_P(MenuZoom, DrawsUnscaledEntriesIntoTheZoomedWidthButKeepsTheStoredMinimumHeight)
{
    const ZoomCase& c = GetParam();
    AddUntitled(2, 5, 1);
    // 410 pixels of content inside a border of 3 and paddings of 5 on each side.
    auto menu = NewMenu(mProject, claItemMenu::TypeSimple, 426, 50);
    menu->Bag().SetValue(claItemMenu::ShowBaseFolderEntryKey, false);
    for (const char* key : {"BorderLeftWidth", "BorderRightWidth"})
        menu->Bag().SetValue(QLatin1String(key), 3);
    for (const char* key : {"PaddingLeft", "PaddingRight"})
        menu->Bag().SetValue(QLatin1String(key), 5);
    menu->Bag().SetValue(claItemMenu::MarginHorizontalKey, 4);
    menu->Bag().SetValue(claItemMenu::MarginVerticalKey, 10);
    QImage image(900, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    menu->CallUpdate(g, 10, 10, qRound(410 * c.Zoom), 0, c.Zoom);
    g.end();
    QList<Box> boxes;
    for (const QPoint& place : c.Places)
        boxes << Box{MainColour, QRect(10 + place.x(), 10 + place.y(), 200, 30)};
    ExpectBoxes(image, boxes);
    // The minimum comes from the stored width, not the zoomed one: 426 less borders and paddings
    // is 410, which gives three rows and 30 + 4 + 30 + 4 + 30 = 98 at each zoom. The minimum width
    // is that of a single entry.
    EXPECT_EQ(menu->MinHeight, 98);
    EXPECT_EQ(menu->MinWidth, 200);
    menu->CallCalculateMinMax();
    // The item was created 50 high, so the recalculation has to raise its stored height to the
    // minimum.
    EXPECT_EQ(menu->Bag().IntegerValue("Height"), 98);
}

INSTANTIATE_TEST_SUITE_P(Zooms, MenuZoom, testing::ValuesIn(kZoomCases), [](const testing::TestParamInfo<ZoomCase>& info) {
    // Test names may hold only letters, digits and underscores, so a factor such as 0.5 is written
    // as a whole percentage, Percent50.
    return "Percent" + std::to_string(qRound(info.param.Zoom * 100));
});

TEST_F(MenuDrawing, AMissingFolderDrawsNothingAndAnEmptyLevelKeepsTheEntryWidth)
{
    auto menu = NewMenu(mProject, claItemMenu::TypeInlineSubmenu);
    menu->Bag().SetValue(claItemMenu::BaseFolderKey, 77);
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    menu->CallUpdate(g, 0, 0, 200, 300, 1.0);
    // No page has the id 77, and both minimums then become 1 rather than 0.
    EXPECT_EQ(menu->MinWidth, 1);
    EXPECT_EQ(menu->MinHeight, 1);

    menu->Bag().SetValue(claItemMenu::BaseFolderKey, 1);
    menu->Bag().SetValue(claItemMenu::ShowBaseFolderEntryKey, false);
    SetEntrySize(*menu, "SubMenu", 250, 25);
    menu->CallUpdate(g, 0, 0, 200, 300, 1.0);
    // Without pages or a folder entry the level is empty and its height 0, but the width still has
    // to hold an entry. An inline menu takes the wider of its two levels, 250 against 200; a
    // simple menu looks at the main entry alone.
    EXPECT_EQ(menu->MinWidth, 250);
    EXPECT_EQ(menu->MinHeight, 0);
    menu->Bag().SetValue(claItemMenu::MenuTypeKey, claItemMenu::TypeSimple);
    menu->CallUpdate(g, 0, 0, 200, 300, 1.0);
    EXPECT_EQ(menu->MinWidth, 200);
}

TEST(claItemMenu, PlacesTheTitleByTheEntryAlignment)
{
    // An entry at 0, 200 wide, borders of 2 and paddings of 10 left and right, a title of 50.
    EXPECT_EQ(claItemMenu::TitleLeft(0, 12, 176, 50), 12);
    EXPECT_EQ(claItemMenu::TitleLeft(1, 12, 176, 50), 75);
    EXPECT_EQ(claItemMenu::TitleLeft(2, 12, 176, 50), 138);
    EXPECT_EQ(claItemMenu::TitleLeft(3, 12, 176, 50), std::nullopt);
    // A title wider than the box starts left of it.
    EXPECT_EQ(claItemMenu::TitleLeft(1, 12, 176, 200), 0);
}
