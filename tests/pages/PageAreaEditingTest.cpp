/*
 * Drives a page area with mouse, key and drawing calls in widget pixels and checks what it leaves
 * behind. Each test gets a fresh editor, project and area. Item geometry is written to the items'
 * bags in page pixels, a layout turns it into drawn positions, and the calls then work against
 * those; results are read back from the bags, the guide list, the selection and the counters of
 * the recording editor. At zoom 1 a widget position is the page position plus (100, 50). The table
 * tests pair a case struct with one test body and run it once for each row.
 */
#include "RecordingEditor.h"
#include "TestItem.h"

#include "model/claProject.h"
#include "pages/claPageArea.h"
#include "services/App.h"
#include "support/CaseNames.h"
#include "support/Languages.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Keys of the values the tests write to and read from an item's bag; the geometry values are page
// pixels relative to the content corner.
const QString LeftKey = QStringLiteral("Left");
const QString TopKey = QStringLiteral("Top");
const QString WidthKey = QStringLiteral("Width");
const QString HeightKey = QStringLiteral("Height");
const QString LockedKey = QStringLiteral("Locked");

// CallKeyDown takes a key as text, so the codes in the tests go through this conversion.
QString Key(claEditorPart::KeyCodes code)
{
    return claEditorPart::KeyText(code);
}

// An item's place and size in page pixels, independent of the zoom. The defaulted comparison
// covers all four values, so a test that expects a move also proves that the size stayed as it
// was.
struct Geometry
{
    int32_t Left, Top, Width, Height;
    bool operator==(const Geometry&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints the four values when
// a comparison fails, instead of the raw bytes.
std::ostream& operator<<(std::ostream& out, const Geometry& g)
{
    return out << "(" << g.Left << ", " << g.Top << ", " << g.Width << " x " << g.Height << ")";
}

// A template area shown on its own: content corner at (100, 50), 600 by 400 page pixels, in a
// recording editor. Snapping reaches 6 pixels and is on unless a test says otherwise.
class AreaFixture : public testing::Test
{
protected:
    // The preferences are reached through App and outlive a single test, while tests change them
    // freely. Setting them here for each test keeps one test's change from reaching the next.
    AreaFixture()
    {
        LoadLanguage();
        claPreferences& preferences = App::Preferences();
        preferences.AlignmentGuidesUse = true;
        preferences.AlignmentGuidesSnapIn = true;
        preferences.AlignmentGuidesTemplate = true;
        preferences.AlignmentGuidePrecision = 6;
        // The lock on the guides is a value of the project, not a preference, so it is set apart
        // from the others.
        project.Bag().SetValue(QStringLiteral("LockAlignmentGuides"), false);
        SetZoom(1.0);
    }

    // The content corner stays at (100, 50) at every zoom; only the size and the distances from
    // the corner scale. Page x 100 is drawn at 200 with zoom 1 and at 300 with zoom 2. The layout
    // at the end refreshes items that were added before the zoom changed.
    void SetZoom(double zoom)
    {
        editor.Scale = zoom;
        area.DrawContentX = 100;
        area.DrawContentY = 50;
        area.DrawContentWidth = int32_t(600 * zoom);
        area.DrawContentHeight = int32_t(400 * zoom);
        LayOut();
    }

    // Recomputes the drawn rectangles from the bags. Call it after changing geometry in a bag and
    // before a press or a look at DrawX or DrawWidth, which otherwise still show the former place.
    void LayOut() { area.LayoutItems(area.DrawContentX, area.DrawContentY, editor.Scale); }

    // Appending puts the item in front of those added earlier, and the layout makes it ready for
    // hit tests on return. Without a target the item goes into the fixture's area.
    PageItemPtr AddItem(Geometry g, claPageArea* target = nullptr)
    {
        PageItemPtr item = claPageItem::New<TestItem>(&project, std::make_shared<claDynamicVariables>());
        item->Bag().SetValue(LeftKey, g.Left);
        item->Bag().SetValue(TopKey, g.Top);
        item->Bag().SetValue(WidthKey, g.Width);
        item->Bag().SetValue(HeightKey, g.Height);
        (target ? *target : area).Item.Append(item);
        LayOut();
        return item;
    }

    // Reads the stored page pixels, not the drawn rectangle, so expected values need no scaling
    // when a test changes the zoom.
    static Geometry GeometryOf(const PageItemPtr& item)
    {
        const claDynamicVariables& bag = item->Bag();
        return {bag.IntegerValue(LeftKey), bag.IntegerValue(TopKey), bag.IntegerValue(WidthKey), bag.IntegerValue(HeightKey)};
    }

    // A whole gesture: press, one drag event, release.
    void Gesture(QPoint from, QPoint to)
    {
        // A fatal assertion in a helper returns from the helper alone. After a refused press the
        // drag and release are skipped, but the calling test carries on with its own checks.
        ASSERT_TRUE(area.CallMouseDown(from.x(), from.y()));
        area.CallMouseDrag(to.x(), to.y());
        area.CallMouseUp(to.x(), to.y());
        // Moved items are laid out again so that a second gesture can press them at their new
        // place.
        LayOut();
    }

    // Replaces the selection without a press, so no gesture state is set up and no earlier item
    // stays selected.
    void Select(const PageItemPtr& item)
    {
        area.Selected.Clear();
        area.Selected.Append(item);
    }

    // The order of these three members matters: the project takes the editor's address and the
    // area takes the project's, so each must be built before and destroyed after the one that
    // points to it.
    RecordingEditor editor;
    claProject project{&editor};
    claPageArea area{&project, std::make_shared<claDynamicVariables>(), 30, QStringLiteral("Header")};
};

// Hit testing.

struct HitCase
{
    // Becomes part of the test's name through CaseNames, so two rows of one suite must not share
    // it.
    const char* Name;
    // A widget position, already including the content corner.
    QPoint At;
    int Expected; // 0 none, else the item's number
};

class HitTest : public AreaFixture, public testing::WithParamInterface<HitCase>
{
};

// Item 1 drawn at (100, 100) 50 x 20, item 2 over it at (140, 110) 40 x 21.
TEST_P(HitTest, TheFrontmostItemWhoseInsideOrHandleHoldsThePoint)
{
    AddItem({0, 50, 50, 20});
    AddItem({40, 60, 40, 21});
    const PageItemPtr hit = area.GetPageItemOfPosition(GetParam().At.x(), GetParam().At.y());
    const int expected = GetParam().Expected;
    // The area counts its items from 1, which leaves 0 free to mean that nothing is hit.
    EXPECT_EQ(hit, expected == 0 ? nullptr : area.Item(expected));
}

// A square spans 7 pixels with both ends excluded. Outside the corner at 100 it lies between 93
// and 100 and holds 94 to 99, so 93 and 100 both miss. A span starting on a half pixel, 106.5 to
// 113.5, holds seven rows; one starting on a whole pixel, 117 to 124, holds six. At (137, 117) the
// front item's square therefore misses and the inside of item 1 takes the point.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    testing::Values(HitCase{"inside", {120, 105}, 1}, HitCase{"on the left outline", {100, 105}, 0},
                    HitCase{"overlap goes to the front", {145, 115}, 2},
                    HitCase{"top left square", {94, 94}, 1}, HitCase{"seven outside", {93, 94}, 0},
                    HitCase{"between corner and top square", {100, 95}, 0},
                    // (20 - 7) / 2 = 6.5: the left square takes rows 107 to 113.
                    HitCase{"left square first row", {95, 107}, 1}, HitCase{"left square above", {95, 106}, 0},
                    HitCase{"left square last row", {95, 113}, 1},
                    // Item 2 has H 21: its left square takes rows 118 to 123.
                    HitCase{"half pixel square row 117 misses", {137, 117}, 1},
                    HitCase{"back item's square beside the front", {96, 122}, 1},
                    HitCase{"front square over the back inside", {136, 105}, 2}, HitCase{"far away", {500, 300}, 0}),
    CaseNames<HitCase>([](const HitCase& c) { return QString::fromLatin1(c.Name); }));

TEST_F(AreaFixture, AnItemWithoutWidthIsHitOnlyByItsSquares)
{
    // AddItem has already laid the item out with its former minimum width. The minimum is lowered
    // first, then the width is written again and laid out, so that the drawn width is really 0.
    const PageItemPtr item = AddItem({100, 100, 0, 20});
    item->MinWidth = 0;
    item->Bag().SetValue(WidthKey, 0);
    LayOut();
    EXPECT_EQ(item->DrawWidth, 0);
    // The item is drawn at (200, 150). No column lies strictly inside a width of 0, and x 200 is
    // the excluded end of the side squares; (195, 145) falls in the top left square, between 193
    // and 200 across and 143 and 150 down.
    EXPECT_EQ(area.GetPageItemOfPosition(200, 160), nullptr);
    EXPECT_EQ(area.GetPageItemOfPosition(195, 145), item);
}

// Handle squares: the press picks the square, a drag of (10, 10) shows which one.

struct HandleCase
{
    const char* Name;
    QPoint Press;
    Geometry After;
    // False for a press that misses the item: the rubber band it starts does not hold the whole
    // item, so the selection ends up empty.
    bool StaysSelected;
};

class HandleTest : public AreaFixture, public testing::WithParamInterface<HandleCase>
{
};

// The selected item is drawn at (100, 100), 50 x 50; snapping is off.
TEST_P(HandleTest, ThePressedSquareDecidesTheResize)
{
    App::Preferences().AlignmentGuidesUse = false;
    const PageItemPtr item = AddItem({0, 50, 50, 50});
    Select(item);
    const HandleCase& c = GetParam();
    // The diagonal drag gives every square its own result. A left square adds 10 to Left and takes
    // 10 from Width, a right one only adds to Width, and an edge square ignores the other axis.
    // The right and bottom edges stay put when the left or top one is dragged.
    Gesture(c.Press, c.Press + QPoint(10, 10));
    EXPECT_EQ(GeometryOf(item), c.After);
    EXPECT_EQ(area.Selected.Count(), c.StaysSelected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandleTest,
    testing::Values(HandleCase{"top left", {95, 95}, {10, 60, 40, 40}, true},
                    HandleCase{"top", {125, 95}, {0, 60, 50, 40}, true},
                    HandleCase{"top right", {155, 95}, {0, 60, 60, 40}, true},
                    HandleCase{"left", {95, 125}, {10, 50, 40, 50}, true},
                    HandleCase{"right", {155, 125}, {0, 50, 60, 50}, true},
                    HandleCase{"bottom left", {95, 155}, {10, 50, 40, 60}, true},
                    HandleCase{"bottom", {125, 155}, {0, 50, 50, 60}, true},
                    HandleCase{"bottom right", {155, 155}, {0, 50, 60, 60}, true},
                    // No centre square in the middle row: the press lands inside and moves the item.
                    HandleCase{"middle centre moves", {125, 125}, {10, 60, 50, 50}, true},
                    // 93 is not beyond 100 - 7: empty space starts a rubber band.
                    HandleCase{"just outside", {93, 95}, {0, 50, 50, 50}, false}),
    CaseNames<HandleCase>([](const HandleCase& c) { return QString::fromLatin1(c.Name); }));

TEST_F(AreaFixture, OnlyTheFirstRowHoldingThePointIsTried)
{
    // With snapping off the moved distance is exactly the dragged one.
    App::Preferences().AlignmentGuidesUse = false;
    // Drawn at (100, 100), 50 x 3: the middle row (98 to 105) comes before the bottom row.
    const PageItemPtr item = AddItem({0, 50, 50, 3});
    item->MinHeight = 1;
    Select(item);
    // Row 104 lies in both the middle row, 98 to 105, and the bottom row, 103 to 110. The middle
    // row is taken first and has no centre square, so no resize starts. The bottom square still
    // counts as a hit on the item, which is why it moves by (10, 10).
    Gesture({125, 104}, {135, 114});
    EXPECT_EQ(GeometryOf(item), (Geometry{10, 60, 50, 3}));
}

TEST_F(AreaFixture, SquaresOfALockedOrOfOneOfTwoSelectedItemsDoNotResize)
{
    App::Preferences().AlignmentGuidesUse = false;
    const PageItemPtr item = AddItem({0, 50, 50, 50});
    const PageItemPtr other = AddItem({300, 300, 50, 50});
    area.Selected.Append(item);
    area.Selected.Append(other);
    // (155, 155) is in the bottom right square of the first item, which would resize it if it were
    // selected alone.
    Gesture({155, 155}, {165, 165});
    EXPECT_EQ(GeometryOf(item), (Geometry{10, 60, 50, 50})) << "the square hits the item, which moves with the other";
    EXPECT_EQ(GeometryOf(other), (Geometry{310, 310, 50, 50}));
    item->Bag().SetValue(LockedKey, true);
    Select(item);
    // After the move the item ends at (160, 160), so (165, 165) is again its bottom right square.
    // Now it is the single selected item, and the lock alone has to prevent both the resize and a
    // move.
    Gesture({165, 165}, {175, 175});
    EXPECT_EQ(GeometryOf(item), (Geometry{10, 60, 50, 50}));
}

// Proportional resize with Shift.

struct ProportionCase
{
    const char* Name;
    QPoint Press;
    // An offset from Press, not the point of release.
    QPoint Move;
    Geometry Start;
    Geometry After;
    // A vertical guide in the area, when the row sets one.
    std::optional<int32_t> GuideX = std::nullopt;
};

class ProportionTest : public AreaFixture, public testing::WithParamInterface<ProportionCase>
{
};

// Width leads and the opposite corner stays fixed. From 200 x 100, a drag of (50, 80) at the
// bottom right gives width 250 and height 250 / 2 = 125; the 80 is ignored. At the top right the
// bottom must stay at 110, so Top becomes 110 - 125 = -15.
TEST_P(ProportionTest, ShiftOnACornerKeepsTheRatioFromTheWidth)
{
    const ProportionCase& c = GetParam();
    const PageItemPtr item = AddItem(c.Start);
    if (c.GuideX)
        area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(*c.GuideX, 1));
    Select(item);
    // The area takes the modifiers from the editor, so holding a key down means setting it here;
    // it stays held for the whole gesture.
    editor.Keys = Qt::ShiftModifier;
    Gesture(c.Press, c.Press + c.Move);
    EXPECT_EQ(GeometryOf(item), c.After);
    // The whole gesture counts as one step and one change, however the geometry was derived.
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
}

// The 200 x 100 item at (10, 10) is drawn at (110, 60); its corners' squares lie around
// (107, 57), (313, 57), (107, 163) and (313, 163).
INSTANTIATE_TEST_SUITE_P(
    Cases, ProportionTest,
    testing::Values(ProportionCase{"bottom right", {313, 163}, {50, 80}, {10, 10, 200, 100}, {10, 10, 250, 125}},
                    ProportionCase{"top left", {107, 57}, {20, 0}, {10, 10, 200, 100}, {30, 20, 180, 90}},
                    ProportionCase{"top right", {313, 57}, {50, 0}, {10, 10, 200, 100}, {10, -15, 250, 125}},
                    ProportionCase{"bottom left", {107, 163}, {-50, 0}, {10, 10, 200, 100}, {-40, 10, 250, 125}},
                    // Shift on an edge is a normal resize.
                    ProportionCase{"right edge", {313, 107}, {50, 80}, {10, 10, 200, 100}, {10, 10, 250, 100}},
                    // Shift leaves snapping on for an edge: 277 is drawn to the guide at 280.
                    ProportionCase{"right edge snaps to a guide", {313, 107}, {67, 0}, {10, 10, 200, 100}, {10, 10, 270, 100}, 280}),
    CaseNames<ProportionCase>([](const ProportionCase& c) { return QString::fromLatin1(c.Name); }));

// A width of 0 has no ratio to keep, so the drag of (30, 20) changes each axis by itself: the
// width goes from 0 to 30 and the height from 100 to 120.
TEST_F(AreaFixture, AnItemWithoutWidthResizesNormallyWithShift)
{
    const PageItemPtr item = AddItem({10, 10, 0, 100});
    item->MinWidth = 0;
    item->Bag().SetValue(WidthKey, 0);
    LayOut();
    Select(item);
    editor.Keys = Qt::ShiftModifier;
    // Beside the bottom square, which reaches over the corner of an item this narrow.
    Gesture({116, 163}, {146, 183});
    EXPECT_EQ(GeometryOf(item), (Geometry{10, 10, 30, 120}));
}

// The right edge is at 10 + 100 = 110 and must not move. The drag of 193 would carry the left edge
// far past it; instead the edge stops at 109, which leaves a width of 1.
TEST_F(AreaFixture, TheLeftSideStopsAtTheMinimumWithoutFlipping)
{
    App::Preferences().AlignmentGuidesUse = false;
    const PageItemPtr item = AddItem({10, 10, 100, 50});
    Select(item);
    Gesture({107, 88}, {300, 88});
    EXPECT_EQ(GeometryOf(item), (Geometry{109, 10, 1, 50}));
}

// Snapping.

struct SnapCase
{
    const char* Name;
    // Where the pointer takes the guide, in page pixels from the top of the content; negative
    // values lie above it.
    int32_t Pos;
    int32_t Snapped;
};

class GuideSnapTest : public AreaFixture, public testing::WithParamInterface<SnapCase>
{
};

// A horizontal guide pulled from the top ruler snaps to the area's top (0), centre (200) and
// bottom (400) in half-open windows, and to the item's top (100), middle (125) and bottom
// (150) in open ones.
TEST_P(GuideSnapTest, AGuideSnapsToTheAreaAndTheItems)
{
    AddItem({300, 100, 50, 50});
    // A press in the top ruler creates a horizontal guide, which then follows the drag.
    ASSERT_TRUE(area.CallMouseDown(400, 10));
    area.CallMouseDrag(400, 50 + GetParam().Pos);
    // There is no release: the guide must show its snapped place while it is still being dragged.
    // The count is asserted first because the next line reads guide 1.
    ASSERT_EQ(area.AlignmentGuide.Count(), 1);
    EXPECT_EQ(area.AlignmentGuide(1)->Pos, GetParam().Snapped);
}

// With a reach of 6, the area's top takes -6 to 5 and leaves 6 alone, and its centre takes 194 to
// 205. The item's top at 100 excludes both ends and takes 95 to 105, so 94 stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuideSnapTest,
    testing::Values(SnapCase{"area top low end", -6, 0}, SnapCase{"below area top window", -7, -7},
                    SnapCase{"area top high end", 5, 0}, SnapCase{"above area top window", 6, 6},
                    SnapCase{"centre low end", 194, 200}, SnapCase{"centre high end", 205, 200},
                    SnapCase{"beyond centre", 206, 206}, SnapCase{"bottom low end", 394, 400},
                    SnapCase{"beyond bottom", 406, 406}, SnapCase{"item top window open below", 94, 94},
                    SnapCase{"item top", 95, 100}, SnapCase{"item top above", 105, 100},
                    SnapCase{"item middle", 120, 125}, SnapCase{"before item middle", 119, 119},
                    SnapCase{"item bottom window open", 144, 144}, SnapCase{"item bottom", 155, 150}),
    CaseNames<SnapCase>([](const SnapCase& c) { return QString::fromLatin1(c.Name); }));

struct MoveSnapCase
{
    const char* Name;
    // The horizontal distance dragged; at zoom 1 it is the same in widget and page pixels.
    int32_t Dx;
    Qt::KeyboardModifiers Keys;
    bool SnapIn;
    // The expected Left after release. The width stays 50, so a snap of the right edge or the
    // centre also shows up here.
    int32_t Left;
};

class MoveSnapTest : public AreaFixture, public testing::WithParamInterface<MoveSnapCase>
{
};

// A 50-wide item at Left 100 moves right or left; a vertical guide stands at 300 and the area is
// 600 wide. The left edge, then the right edge, then the centre looks for a target.
TEST_P(MoveSnapTest, AMovedItemSnapsToTheAreaEdgesAndTheGuides)
{
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(300, 1));
    // Alignment 0 makes this guide horizontal. At 103 it is out of reach of the item's rows, 200
    // to 250, so Top has to stay at 200.
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(103, 0));
    const PageItemPtr item = AddItem({100, 200, 50, 50});
    Select(item);
    const MoveSnapCase& c = GetParam();
    App::Preferences().AlignmentGuidesSnapIn = c.SnapIn;
    // The centre of the item, well away from its squares, so the press starts a move and not a
    // resize.
    ASSERT_TRUE(area.CallMouseDown(225, 275));
    // The keys count as they are at each drag event.
    editor.Keys = c.Keys;
    area.CallMouseDrag(225 + c.Dx, 275);
    area.CallMouseUp(225 + c.Dx, 275);
    EXPECT_EQ(GeometryOf(item), (Geometry{c.Left, 200, 50, 50}));
}

// Moving by 152 puts the edges at 252 and 302; the left finds nothing, the right goes to 300, and
// Left becomes 250. Moving by 178 puts the centre at 303, so Left becomes 275. A distance of 6 is
// enough for the area's edge, -6 to 0, but not for a guide, where 294 stays. Control reverses the
// snapping preference for the drag: it suspends snapping that is on and turns on snapping that is
// off.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveSnapTest,
    testing::Values(MoveSnapCase{"left edge to guide", 195, {}, true, 300},
                    MoveSnapCase{"left edge out of reach", 194, {}, true, 294},
                    MoveSnapCase{"left edge past the guide", 205, {}, true, 300},
                    MoveSnapCase{"right edge to guide", 152, {}, true, 250},
                    MoveSnapCase{"centre to guide", 178, {}, true, 275},
                    MoveSnapCase{"area left edge", -106, {}, true, 0},
                    MoveSnapCase{"beyond area left edge", -107, {}, true, -7},
                    MoveSnapCase{"area right edge", 445, {}, true, 550},
                    MoveSnapCase{"shift suspends", 195, Qt::ShiftModifier, true, 295},
                    MoveSnapCase{"control suspends", 195, Qt::ControlModifier, true, 295},
                    MoveSnapCase{"snapping off", 195, {}, false, 295},
                    MoveSnapCase{"control turns it on", 195, Qt::ControlModifier, false, 300}),
    CaseNames<MoveSnapCase>([](const MoveSnapCase& c) { return QString::fromLatin1(c.Name); }));

TEST_F(AreaFixture, ItemEdgesReachTheGuidesOfTheTemplateOnlyWhenAsked)
{
    auto templateArea = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), 31, QString());
    templateArea->AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(300, 1));
    project.TemplateArea.Append(templateArea);
    // The area names its template by number, which has to match the 31 given to the template area
    // above.
    area.Bag().SetValue(claPageArea::TemplateAreaKey, 31);
    const PageItemPtr item = AddItem({100, 200, 50, 50});
    // The drag of 195 brings the left edge to 295, within reach of the template's guide at 300.
    Gesture({225, 275}, {420, 275});
    EXPECT_EQ(GeometryOf(item).Left, 300);
    App::Preferences().AlignmentGuidesTemplate = false;
    // One pixel further the edge is at 301. The guide would pull it back to 300 if it still
    // counted.
    Gesture({420, 275}, {421, 275});
    EXPECT_EQ(GeometryOf(item).Left, 301);
}

// At zoom 2 the item is drawn from (300, 250) with 100 x 100 pixels. The drag of (20, 40) widget
// pixels is halved to (10, 20) page pixels.
TEST_F(AreaFixture, AtZoomTwoMouseDistancesArePagePixels)
{
    App::Preferences().AlignmentGuidesUse = false;
    SetZoom(2.0);
    const PageItemPtr item = AddItem({100, 100, 50, 50});
    Gesture({350, 300}, {370, 340});
    EXPECT_EQ(GeometryOf(item), (Geometry{110, 120, 50, 50}));
}

// Rubber band.

struct BandCase
{
    const char* Name;
    QPoint From;
    QPoint To;
    // Width of the item, not of the band.
    int32_t Width;
    bool Selected;
};

class BandTest : public AreaFixture, public testing::WithParamInterface<BandCase>
{
};

// The item is drawn at (100, 50), Width x 150.
TEST_P(BandTest, OnlyItemsWhollyInsideTheBandAreSelected)
{
    const BandCase& c = GetParam();
    AddItem({0, 0, c.Width, 150});
    Gesture(c.From, c.To);
    EXPECT_EQ(area.Selected.Count(), c.Selected ? 1 : 0);
    // Changing the selection is not an edit, so it leaves no undo step.
    EXPECT_EQ(editor.UndoSteps, 0);
}

// At width 200 the item covers 100 to 300 by 50 to 200, and a band with exactly these edges still
// holds it; at 201 it sticks out by one pixel. The press at (300, 200) can start a band because
// the inside and the corner square both exclude that point.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandTest,
    testing::Values(BandCase{"up and left exactly around", {300, 200}, {100, 50}, 200, true},
                    BandCase{"one pixel too wide", {300, 200}, {100, 50}, 201, false},
                    BandCase{"down and right", {90, 40}, {301, 201}, 200, true},
                    BandCase{"partly covered", {400, 300}, {150, 100}, 200, false},
                    BandCase{"no movement", {500, 300}, {500, 300}, 200, false}),
    CaseNames<BandCase>([](const BandCase& c) { return QString::fromLatin1(c.Name); }));

// The selection is empty before and after, yet the editor is told of it twice in the gesture.
TEST_F(AreaFixture, ABandAroundNothingStillRebuildsTheSelection)
{
    Gesture({500, 300}, {520, 320});
    EXPECT_EQ(editor.SelectionUpdates, 2);
    EXPECT_TRUE(area.Selected.IsEmpty());
}

// Guides pulled out of the rulers and released.

struct GuideReleaseCase
{
    const char* Name;
    QPoint Press;
    QPoint Release;
    bool Kept;
    // 0 for a horizontal guide, 1 for a vertical one; compared only in rows where the guide is
    // kept.
    int32_t Alignment;
};

class GuideReleaseTest : public AreaFixture, public testing::WithParamInterface<GuideReleaseCase>
{
};

TEST_P(GuideReleaseTest, AGuideReleasedOverARulerIsRemoved)
{
    const GuideReleaseCase& c = GetParam();
    ASSERT_TRUE(area.CallMouseDown(c.Press.x(), c.Press.y()));
    // Brings the guide out over the content first, so that a release on a ruler is a return and
    // not a press without movement.
    area.CallMouseDrag(300, 250);
    area.CallMouseDrag(c.Release.x(), c.Release.y());
    area.CallMouseUp(c.Release.x(), c.Release.y());
    ASSERT_EQ(area.AlignmentGuide.Count(), c.Kept ? 1 : 0);
    // A guide pulled out and put back changes nothing; a kept one is a change.
    EXPECT_EQ(editor.UndoSteps, c.Kept ? 1 : 0);
    EXPECT_EQ(editor.SaveChanges, c.Kept ? 1 : 0);
    if (c.Kept)
        EXPECT_EQ(area.AlignmentGuide(1)->Alignment, c.Alignment);
}

// Both rulers reach up to and including 16: a release at 16 removes the guide and one at (17, 17)
// keeps it. Either ruler removes a guide of either direction. Where the rulers meet, the top one
// wins a press, so (16, 16) gives a horizontal guide and (16, 17) a vertical one.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuideReleaseTest,
    testing::Values(GuideReleaseCase{"top ruler kept", {300, 10}, {300, 250}, true, 0},
                    GuideReleaseCase{"top ruler onto left ruler", {300, 10}, {16, 250}, false, 0},
                    GuideReleaseCase{"top ruler back", {300, 10}, {300, 16}, false, 0},
                    GuideReleaseCase{"kept at the corner of the content", {300, 10}, {17, 17}, true, 0},
                    GuideReleaseCase{"left ruler kept", {10, 300}, {250, 300}, true, 1},
                    GuideReleaseCase{"corner makes a horizontal guide", {16, 16}, {250, 300}, true, 0},
                    GuideReleaseCase{"left ruler below the corner", {16, 17}, {250, 300}, true, 1},
                    GuideReleaseCase{"left ruler onto top ruler", {10, 300}, {250, 3}, false, 1}),
    CaseNames<GuideReleaseCase>([](const GuideReleaseCase& c) { return QString::fromLatin1(c.Name); }));

// Each press adds its guide at once, before any drag. The horizontal guide measures from the
// content's top and the vertical one from its left, so the same 16 gives -34 and -84; positions
// outside the content are allowed.
TEST_F(AreaFixture, NewGuidesStartAtThePointerInPagePixels)
{
    ASSERT_TRUE(area.CallMouseDown(16, 16));
    ASSERT_TRUE(area.CallMouseDown(16, 17));
    EXPECT_EQ(area.AlignmentGuide(1)->Pos, 16 - 50);
    EXPECT_EQ(area.AlignmentGuide(2)->Pos, 16 - 100);
    EXPECT_EQ(area.AlignmentGuide(2)->Alignment, 1);
}

TEST_F(AreaFixture, AnExistingGuideMovedOrRemovedIsAChangeAndAHoverIsNot)
{
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(120, 1));
    // The hover has to come before the press: it finds the guide under the pointer, which the
    // press then grabs. Page 120 is drawn at 220.
    area.CallMouseMove(220, 300);
    EXPECT_EQ(editor.Cursor, Qt::SplitHCursor);
    ASSERT_TRUE(area.CallMouseDown(220, 300));
    area.CallMouseUp(220, 300);
    EXPECT_EQ(editor.UndoSteps, 0) << "grabbed and let go where it was";
    // The hover is repeated before each new grab, since the release ended the previous one.
    area.CallMouseMove(220, 300);
    ASSERT_TRUE(area.CallMouseDown(220, 300));
    area.CallMouseDrag(260, 300);
    area.CallMouseUp(260, 300);
    EXPECT_EQ(area.AlignmentGuide(1)->Pos, 160);
    EXPECT_EQ(editor.UndoSteps, 1);
    area.CallMouseMove(260, 300);
    ASSERT_TRUE(area.CallMouseDown(260, 300));
    // x 5 is over the left ruler, so the release removes the guide. Removing an existing guide is
    // a change, unlike putting back one that was just pulled out.
    area.CallMouseDrag(5, 300);
    area.CallMouseUp(5, 300);
    EXPECT_TRUE(area.AlignmentGuide.IsEmpty());
    EXPECT_EQ(editor.UndoSteps, 2);
    EXPECT_EQ(editor.SaveChanges, 2);
    EXPECT_EQ(editor.Cursor, Qt::ArrowCursor);
}

// With the guides locked, a press on either ruler is refused with one beep and adds no guide.
TEST_F(AreaFixture, LockedGuidesBeepOnTheRulers)
{
    project.Bag().SetValue(QStringLiteral("LockAlignmentGuides"), true);
    EXPECT_FALSE(area.CallMouseDown(300, 10));
    EXPECT_FALSE(area.CallMouseDown(10, 300));
    EXPECT_EQ(editor.Beeps, 2);
    EXPECT_TRUE(area.AlignmentGuide.IsEmpty());
}

// Hover.

struct HoverCase
{
    const char* Name;
    double Zoom;
    QPoint At;
    bool Locked;
    Qt::CursorShape Cursor;
};

class HoverTest : public AreaFixture, public testing::WithParamInterface<HoverCase>
{
};

// The content corner is at (100, 50); a vertical guide at 120 and a horizontal one at 30.
TEST_P(HoverTest, TheCursorShowsTheGuideUnderThePointer)
{
    const HoverCase& c = GetParam();
    SetZoom(c.Zoom);
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(120, 1));
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(30, 0));
    project.Bag().SetValue(QStringLiteral("LockAlignmentGuides"), c.Locked);
    // A cursor no row expects, so the rows expecting the arrow prove that the move really set it.
    editor.Cursor = Qt::WaitCursor;
    area.CallMouseMove(c.At.x(), c.At.y());
    EXPECT_EQ(editor.Cursor, c.Cursor);
}

// The vertical guide is drawn at 100 + 120 * zoom, 220 or 340, and the horizontal one at 50 + 30 *
// zoom, 80, 110 or 65. A pointer one pixel beside the line misses it. Where both cross, the guide
// appended later decides the cursor.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoverTest,
    testing::Values(HoverCase{"on the vertical guide", 1, {220, 300}, false, Qt::SplitHCursor},
                    HoverCase{"left of it", 1, {219, 300}, false, Qt::ArrowCursor},
                    HoverCase{"right of it", 1, {221, 300}, false, Qt::ArrowCursor},
                    HoverCase{"on the horizontal guide", 1, {400, 80}, false, Qt::SplitVCursor},
                    HoverCase{"on both the later wins", 1, {220, 80}, false, Qt::SplitVCursor},
                    HoverCase{"locked", 1, {220, 300}, true, Qt::ArrowCursor},
                    HoverCase{"zoom two scales the guide", 2, {340, 300}, false, Qt::SplitHCursor},
                    HoverCase{"zoom two unscaled spot", 2, {220, 300}, false, Qt::ArrowCursor},
                    HoverCase{"zoom two scales the horizontal guide", 2, {400, 110}, false, Qt::SplitVCursor},
                    HoverCase{"zoom two horizontal unscaled spot", 2, {400, 80}, false, Qt::ArrowCursor},
                    HoverCase{"zoom half scales the horizontal guide", 0.5, {400, 65}, false, Qt::SplitVCursor}),
    CaseNames<HoverCase>([](const HoverCase& c) { return QString::fromLatin1(c.Name); }));

// A horizontal guide at 30 grabbed where it is drawn and dragged 40 page pixels down.
TEST_F(AreaFixture, AHorizontalGuideIsGrabbedAndMovedAtItsZoomedPlace)
{
    for (const double zoom : {2.0, 0.5}) {
        SetZoom(zoom);
        // Both rounds share one fixture, so the guide left by the first must go before the count
        // of 1 can hold in the second.
        area.AlignmentGuide.Clear();
        area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(30, 0));
        // 110 at zoom 2 and 65 at zoom 0.5.
        const int32_t drawnAt = area.DrawContentY + int32_t(30 * zoom);
        area.CallMouseMove(400, drawnAt);
        ASSERT_EQ(editor.Cursor, Qt::SplitVCursor) << zoom;
        // The 40 page pixels are 80 or 20 widget pixels, and both rounds must end at 30 + 40 = 70.
        Gesture({400, drawnAt}, {400, drawnAt + int32_t(40 * zoom)});
        ASSERT_EQ(area.AlignmentGuide.Count(), 1) << zoom;
        EXPECT_EQ(area.AlignmentGuide(1)->Pos, 70) << zoom;
        EXPECT_EQ(area.AlignmentGuide(1)->Alignment, 0) << zoom;
    }
    // The counter runs on across the rounds, one step for each move.
    EXPECT_EQ(editor.UndoSteps, 2);
}

TEST_F(AreaFixture, WithGuidesOffTheHoverArmsNothing)
{
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(120, 1));
    App::Preferences().AlignmentGuidesUse = false;
    area.CallMouseMove(220, 300);
    EXPECT_EQ(editor.Cursor, Qt::ArrowCursor);
    AddItem({200, 200, 50, 50});
    // The item is drawn from (300, 250) to (350, 300). A guide armed by the hover would have taken
    // this press and left the selection empty.
    ASSERT_TRUE(area.CallMouseDown(320, 270));
    EXPECT_EQ(area.Selected.Count(), 1) << "the press reached the items, no guide was grabbed";
}

// Keys.

struct NudgeCase
{
    const char* Name;
    claEditorPart::KeyCodes Key;
    double Zoom;
    // The expected change of each item's position, not the position itself.
    int32_t Left, Top;
};

class NudgeTest : public AreaFixture, public testing::WithParamInterface<NudgeCase>
{
};

TEST_P(NudgeTest, AnArrowMovesTheSelectionOnePagePixel)
{
    const NudgeCase& c = GetParam();
    SetZoom(c.Zoom);
    const PageItemPtr first = AddItem({0, 10, 50, 50});
    const PageItemPtr second = AddItem({100, 100, 50, 50});
    area.Selected.Append(first);
    area.Selected.Append(second);
    // The call returns false even when the items have moved, so the result does not tell whether
    // the key had an effect.
    EXPECT_FALSE(area.CallKeyDown(Key(c.Key)));
    EXPECT_EQ(GeometryOf(first), (Geometry{c.Left, c.Top + 10, 50, 50}));
    EXPECT_EQ(GeometryOf(second), (Geometry{c.Left + 100, c.Top + 100, 50, 50}));
}

// The step is one page pixel at any zoom, even where that is a quarter of a widget pixel. Snapping
// is on, yet the item nudged to -1 is not pulled back to the area's edge at 0. Forward delete and
// Escape leave the geometry alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, NudgeTest,
    testing::Values(NudgeCase{"left", claEditorPart::CodeLeft, 1, -1, 0},
                    NudgeCase{"right", claEditorPart::CodeRight, 1, 1, 0},
                    NudgeCase{"up", claEditorPart::CodeUp, 1, 0, -1},
                    NudgeCase{"down", claEditorPart::CodeDown, 1, 0, 1},
                    NudgeCase{"left at a quarter", claEditorPart::CodeLeft, 0.25, -1, 0},
                    NudgeCase{"down at two", claEditorPart::CodeDown, 2, 0, 1},
                    NudgeCase{"forward delete", claEditorPart::CodeForwardDelete, 1, 0, 0},
                    NudgeCase{"escape", claEditorPart::CodeEscape, 1, 0, 0}),
    CaseNames<NudgeCase>([](const NudgeCase& c) { return QString::fromLatin1(c.Name); }));

// Each nudge is a change of its own, but the steps carry a run number. Equal numbers tie nudges
// together even when the arrows differ, and 0 is not used for a nudge.
TEST_F(AreaFixture, NudgesInARowAreOneRunUntilTheSelectionChanges)
{
    const PageItemPtr item = AddItem({0, 0, 50, 50});
    Select(item);
    area.CallKeyDown(Key(claEditorPart::CodeRight));
    area.CallKeyDown(Key(claEditorPart::CodeDown));
    EXPECT_EQ(editor.SaveChanges, 2);
    EXPECT_EQ(editor.PropertiesRefreshes, 2);
    ASSERT_EQ(editor.Runs.size(), 2);
    EXPECT_NE(editor.Runs[0], 0u);
    EXPECT_EQ(editor.Runs[0], editor.Runs[1]);
    // The same item is still selected; the notice alone is enough to start a new run.
    area.SelectionChanged();
    area.CallKeyDown(Key(claEditorPart::CodeRight));
    ASSERT_EQ(editor.Runs.size(), 3);
    EXPECT_NE(editor.Runs[2], editor.Runs[1]);
}

// One locked item holds back the whole selection: the free one must not move by itself, and
// nothing is recorded.
TEST_F(AreaFixture, ALockedItemInTheSelectionStopsTheKeys)
{
    const PageItemPtr free = AddItem({0, 0, 50, 50});
    const PageItemPtr locked = AddItem({100, 0, 50, 50});
    locked->Bag().SetValue(LockedKey, true);
    area.Selected.Append(free);
    area.Selected.Append(locked);
    EXPECT_FALSE(area.CallKeyDown(Key(claEditorPart::CodeLeft)));
    EXPECT_EQ(GeometryOf(free).Left, 0);
    EXPECT_EQ(editor.UndoSteps, 0);
}

// The area has an item, but without a selection the arrow has nothing to move and must not leave
// an empty undo step.
TEST_F(AreaFixture, NothingSelectedNothingRecorded)
{
    AddItem({0, 0, 50, 50});
    area.CallKeyDown(Key(claEditorPart::CodeLeft));
    EXPECT_EQ(editor.UndoSteps, 0);
    EXPECT_EQ(editor.SaveChanges, 0);
}

// Press and release.

TEST_F(AreaFixture, AClickWithoutMovementRecordsNothingAndABackAndForthMoveRecordsOnce)
{
    const PageItemPtr item = AddItem({0, 0, 50, 50});
    // The drag event arrives at the very point of the press, so it must not count as a move,
    // though the press does select the item.
    Gesture({120, 70}, {120, 70});
    EXPECT_EQ(area.Selected.Count(), 1);
    EXPECT_EQ(editor.UndoSteps, 0);
    ASSERT_TRUE(area.CallMouseDown(120, 70));
    area.CallMouseDrag(150, 90);
    // The first drag event already makes this an edit. Coming back to the start restores the
    // geometry but does not take back the recorded step.
    area.CallMouseDrag(120, 70);
    area.CallMouseUp(120, 70);
    EXPECT_EQ(GeometryOf(item), (Geometry{0, 0, 50, 50}));
    EXPECT_EQ(editor.UndoSteps, 1);
    EXPECT_EQ(editor.SaveChanges, 1);
    EXPECT_GE(editor.PropertiesRefreshes, 2);
}

TEST_F(AreaFixture, ShiftTogglesItemsAndArmsAMoveOnlyOfWhatWasSelected)
{
    App::Preferences().AlignmentGuidesUse = false;
    const PageItemPtr first = AddItem({0, 0, 50, 50});
    const PageItemPtr second = AddItem({100, 0, 50, 50});
    Select(first);
    // Shift stays held for all three gestures below.
    editor.Keys = Qt::ShiftModifier;
    Gesture({220, 70}, {230, 80});
    EXPECT_EQ(area.Selected.Count(), 2);
    EXPECT_EQ(GeometryOf(second).Left, 100) << "a Shift press on an unselected item arms nothing";
    // Shift on the selected first item removes it from the selection, and the same drag then moves
    // what is left, so the second item goes from 100 to 110.
    Gesture({120, 70}, {130, 80});
    EXPECT_EQ(area.Selected.Count(), 1);
    EXPECT_EQ(area.Selected(1), second);
    EXPECT_EQ(GeometryOf(second).Left, 110) << "the rest of the selection moves";
    Gesture({500, 300}, {510, 310});
    EXPECT_EQ(area.Selected.Count(), 1) << "Shift on empty space starts no band";
}

TEST_F(AreaFixture, APressOnAnItemWhileALockedOneIsSelectedSelectsItAlone)
{
    App::Preferences().AlignmentGuidesUse = false;
    const PageItemPtr locked = AddItem({0, 0, 50, 50});
    const PageItemPtr free = AddItem({100, 0, 50, 50});
    locked->Bag().SetValue(LockedKey, true);
    Select(locked);
    // The press lands on the locked item itself and must not move it.
    Gesture({120, 70}, {130, 80});
    EXPECT_EQ(GeometryOf(locked).Left, 0);
    // The free item replaces the locked one in the selection at the press, so the lock no longer
    // blocks and the same gesture moves it by 10.
    Gesture({220, 70}, {230, 80});
    EXPECT_EQ(area.Selected.Count(), 1);
    EXPECT_EQ(GeometryOf(free).Left, 110);
}

// The wheel call reports that it was not handled, and entering or leaving the area asks for no
// redraw.
TEST_F(AreaFixture, OutsideItemEditModeWheelEnterAndExitAreNotTaken)
{
    EXPECT_FALSE(area.CallMouseWheel(200, 200, 0, 40));
    area.CallMouseEnter();
    area.CallMouseExit();
    EXPECT_EQ(editor.Refreshes, 0);
}

// Drawing.

TEST_F(AreaFixture, BordersAndPaddingsAreScaledOneByOne)
{
    const PageItemPtr item = AddItem({10, 10, 100, 50});
    item->Bag().SetValue(QStringLiteral("BorderLeftWidth"), 1);
    item->Bag().SetValue(QStringLiteral("PaddingLeft"), 1);
    SetZoom(1.5);
    // Border and padding are 1.5 each at this zoom and are cut to 1 before they are added, which
    // gives 2; scaling their sum would give 3.
    EXPECT_EQ(item->DrawContentX - item->DrawX, 2);
    EXPECT_EQ(item->DrawX, 100 + 15);
    EXPECT_EQ(item->DrawWidth, 150);
}

TEST_F(AreaFixture, TheOverlayMarksEachSelectedItemByItsLockAndTheBand)
{
    const PageItemPtr free = AddItem({0, 0, 50, 50});
    const PageItemPtr locked = AddItem({100, 0, 50, 50});
    locked->Bag().SetValue(LockedKey, true);
    area.Selected.Append(free);
    area.Selected.Append(locked);
    // Gives the overlay a painter to work with; the marks are read from the editor's record, not
    // from the pixels.
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    area.UpdateTop(painter, 100, 50, 600, 400, 1.0);
    // The number beside each rectangle tells the marks apart: 1 for the unlocked item, 3 for the
    // locked one, and 4 below for the band.
    EXPECT_EQ(editor.Marks, (QList<RecordingEditor::Mark>{{QRect(100, 50, 50, 50), 1}, {QRect(200, 50, 50, 50), 3}}));
    editor.Marks.clear();
    // The press on empty space drops the selection, so the band is the one mark left. It is
    // dragged left and down, and its rectangle is still given from the top left corner with a
    // positive size.
    ASSERT_TRUE(area.CallMouseDown(500, 300));
    area.CallMouseDrag(450, 320);
    area.UpdateTop(painter, 100, 50, 600, 400, 1.0);
    EXPECT_EQ(editor.Marks, (QList<RecordingEditor::Mark>{{QRect(450, 300, 50, 20), 4}}));
}

TEST_F(AreaFixture, GuidesCrossTheCanvasAtTheirScaledPlace)
{
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(30, 0));
    area.AlignmentGuide.Append(std::make_shared<claAlignmentGuide>(40, 1));
    // The size of the canvas the guides have to cross, matching the image.
    editor.Width = 400;
    editor.Height = 300;
    QImage image(400, 300, QImage::Format_RGB32);
    // A known background, so that a pixel beside a line can be checked as untouched.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        // The scale passed here is the one that counts: the guides go to 50 + 30 * 2 = 110 and 100
        // + 40 * 2 = 180.
        area.UpdateTop(painter, 100, 50, 600, 400, 2.0);
    }
    // Columns 5 and 399 and row 5 show that the lines run over the whole canvas, also left of and
    // above the content corner. The white pixel at 181 shows that a line is one pixel wide.
    EXPECT_EQ(image.pixel(5, 110), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(399, 110), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(180, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(181, 5), qRgb(255, 255, 255));
}

}
