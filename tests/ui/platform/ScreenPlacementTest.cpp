/*
 * Checks ScreenPlacement::Place(), which takes a stored window rectangle and the present screens
 * and returns the rectangle to open with.
 */
#include "platform/ui/ScreenPlacement.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase
{
    const char* Name;
    QRect Stored;
    QList<QRect> Screens;
    QRect Expected;
};

// Defined above kCases, which copies them: constants of one file are initialised in order.
const QRect Laptop(0, 0, 1280, 800);
const QRect RightMonitor(1280, 0, 1920, 1080);

class ScreenPlacementTest : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(ScreenPlacementTest, KeepsAReachableWindowAndBringsBackALostOne)
{
    EXPECT_EQ(ScreenPlacement::Place(GetParam().Stored, GetParam().Screens), GetParam().Expected);
}

// At x 1000 the window keeps 280 pixels on the 1280 wide screen and stays; at x 1260 only 20
// remain and it moves to 0, 0. At y -300 its lower 100 pixels still show, but its top edge does
// not, so it moves too.
const PlacementCase kCases[] = {
    {"OnTheScreen", {100, 100, 600, 400}, {Laptop}, {100, 100, 600, 400}},
    {"HangingOverTheRightEdge", {1000, 100, 600, 400}, {Laptop}, {1000, 100, 600, 400}},
    {"OnASecondScreenStillThere", {1500, 200, 600, 400}, {Laptop, RightMonitor}, {1500, 200, 600, 400}},
    {"OnAScreenRemovedSince", {1500, 200, 600, 400}, {Laptop}, {0, 0, 600, 400}},
    {"TitleBarAboveTheTop", {100, -300, 600, 400}, {Laptop}, {0, 0, 600, 400}},
    {"OnlyACornerLeftOfTheScreen", {1260, 100, 600, 400}, {Laptop}, {0, 0, 600, 400}},
    {"LargerThanTheScreenLeft", {3000, 0, 1900, 1000}, {Laptop}, {0, 0, 1280, 800}},
    {"NoScreensKnown", {3000, 0, 600, 400}, {}, {3000, 0, 600, 400}},
};

INSTANTIATE_TEST_SUITE_P(Placements, ScreenPlacementTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

}
