/*
 * Checks the layout, hit test, focus order and open state of the inspector's sections. The
 * sections are filled with recording rows of chosen heights, so a test can tell which row a
 * position led to and what coordinates it received. The first tests address one section directly;
 * those on InspectorContent stack several in claProperties, which finds the section under a click
 * and either toggles it or passes the click on. Which sections are open is kept in a separate
 * claPropertiesOpen object, so that it can outlast the sections when they are rebuilt.
 */
#include "InspectorDoubles.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertySeperator.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Builds an open-ended section with one recording row for each height. The rows are also added to
// the caller's list if one is given; over several calls that list keeps growing, so rows of later
// sections follow those of earlier ones.
SectionPtr SectionWithRows(std::initializer_list<int32_t> heights, QList<std::shared_ptr<RecordingRow>>* rows = nullptr)
{
    auto section = std::make_shared<claPropertyEditSection>(QStringLiteral("Title"));
    for (int32_t h : heights) {
        auto row = std::make_shared<RecordingRow>(h);
        section->Properties.Append(row);
        if (rows)
            rows->append(row);
    }
    return section;
}

}

TEST(InspectorSection, HeightsOpenAndClosed)
{
    // A closed section is 21 high whatever it holds. An open one takes 26 plus its rows: 26 + 22 +
    // 7 + 22 = 77.
    EXPECT_EQ(SectionWithRows({22, 7, 22})->GetHeight(false), 21);
    EXPECT_EQ(SectionWithRows({})->GetHeight(true), 26);
    EXPECT_EQ(SectionWithRows({22, 7, 22})->GetHeight(true), 77);
}

TEST(InspectorSection, DrawnHeightEqualsCountedHeight)
{
    auto section = SectionWithRows({22, 7, 22});
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter g(&image);
    // Drawing returns the height it used. If that differed from the counted height, clicks would
    // land on other rows than the ones seen.
    EXPECT_EQ(section->Update(g, 10, 200, true), 77);
    EXPECT_EQ(section->Update(g, 10, 200, false), 21);
}

TEST(InspectorSection, HitTestFindsRowsBetweenExcludedBounds)
{
    QList<std::shared_ptr<RecordingRow>> rows;
    // The rows' hit areas are bounded by 21, 43, 50 and 72: each starts where the one before ends,
    // 21 + 22 = 43, 43 + 7 = 50, 50 + 22 = 72. The bounds themselves belong to no row, so row 1
    // answers from 22 to 42, row 2 from 44 to 49 and row 3 from 51 to 71.
    auto section = SectionWithRows({22, 7, 22}, &rows);
    // y below the section's top -> row number (0: none)
    const struct {
        int32_t y;
        int row;
    } cases[] = {{21, 0}, {22, 1}, {42, 1}, {43, 0}, {44, 2}, {49, 2}, {50, 0}, {51, 3}, {71, 3}, {72, 0}, {76, 0}};
    for (const auto& c : cases) {
        // Cleared for each position, so the counts below tell of this click alone.
        for (const auto& row : rows)
            row->Clicks.clear();
        EXPECT_FALSE(section->Action(30, c.y, 200, 100)) << c.y;
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i]->Clicks.size(), i + 1 == c.row ? 1 : 0) << "y " << c.y << " row " << i + 1;
    }
    section->Action(30, 44, 200, 100);
    ASSERT_EQ(rows[1]->Clicks.size(), 1);
    const auto click = rows[1]->Clicks.first();
    EXPECT_EQ(click.x, 30);
    // The row gets y relative to its own hit top, here 1, while top is its place on the canvas:
    // the section's 100 plus 43.
    EXPECT_EQ(click.y, 44 - 43);
    EXPECT_EQ(click.width, 200);
    EXPECT_EQ(click.top, 100 + 43);
}

TEST(InspectorSection, SeperatorHeightsAndClicks)
{
    // Without a text the separator is only a thin line; with one it is as high as the 22 used for
    // ordinary rows here.
    EXPECT_EQ(claPropertySeperator(QString()).CallGetHeight(), 7);
    EXPECT_EQ(claPropertySeperator(QStringLiteral("Hover")).CallGetHeight(), 22);
    auto section = std::make_shared<claPropertyEditSection>(QStringLiteral("T"));
    section->AddSeperator();
    // 26 for the open section plus 7 for the separator. The click at 24 falls between 21 and 28,
    // on the separator, and changes nothing.
    EXPECT_EQ(section->GetHeight(true), 33);
    EXPECT_FALSE(section->Action(10, 24, 200, 0));
}

TEST(InspectorSection, SeperatorDrawsGreyLineThreeBelowItsTop)
{
    QImage image(50, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    claPropertySeperator line{QString()};
    // Drawn with its top at 5, so the line lies at y 8. It is grey from the image's left edge
    // through x 41, and the row above it stays white.
    EXPECT_EQ(line.CallUpdate(g, 4, 5, 40), 7);
    // Ends the painting before the pixels are read.
    g.end();
    EXPECT_EQ(image.pixel(0, 8), qRgb(140, 140, 140));
    EXPECT_EQ(image.pixel(41, 8), qRgb(140, 140, 140));
    EXPECT_EQ(image.pixel(42, 8), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 7), qRgb(255, 255, 255));
}

TEST(InspectorSection, FocusNextWrapsWithinTheSection)
{
    auto section = std::make_shared<claPropertyEditSection>(QStringLiteral("T"));
    auto first = std::make_shared<RecordingRow>(22, true);
    auto message = std::make_shared<RecordingRow>(22, false);
    auto last = std::make_shared<RecordingRow>(22, true);
    section->Properties.Append(first);
    section->Properties.Append(message);
    section->Properties.Append(last);
    // The third row's hit area starts at 21 + 2 * 22 = 65, so y 67 lies inside it.
    section->Action(300, 23 + 44, 200, 0); // click the last row: it becomes the active one
    section->FocusNext();
    EXPECT_EQ(first->FocusOffers, 1);
    // The search goes on from the first row, which took the focus. The message row is asked and
    // declines, so the offer passes to the last row. Its count of one also shows that the earlier
    // click was not a focus offer.
    section->FocusNext();
    EXPECT_EQ(message->FocusOffers, 1);
    EXPECT_EQ(last->FocusOffers, 1);
}

TEST(InspectorSection, FocusNextStopsAfterOneCycleWhenNoRowTakesIt)
{
    auto section = std::make_shared<claPropertyEditSection>(QStringLiteral("T"));
    auto a = std::make_shared<RecordingRow>(22);
    auto b = std::make_shared<RecordingRow>(22);
    section->Properties.Append(a);
    section->Properties.Append(b);
    // Each row is asked once and then the search gives up; without that limit it would go round
    // for ever. An empty section has no row to come back to and must return at once.
    section->FocusNext();
    EXPECT_EQ(a->FocusOffers, 1);
    EXPECT_EQ(b->FocusOffers, 1);
    std::make_shared<claPropertyEditSection>(QStringLiteral("empty"))->FocusNext();
}

TEST(InspectorSection, SingleFocusRowTakesTheFocusAgain)
{
    auto section = std::make_shared<claPropertyEditSection>(QStringLiteral("T"));
    auto only = std::make_shared<RecordingRow>(22, true);
    section->Properties.Append(only);
    // The click makes the only row active, so the next row after it is the same one again, and it
    // is offered the focus once.
    section->Action(300, 30, 200, 0);
    section->FocusNext();
    EXPECT_EQ(only->FocusOffers, 1);
}

// Three equal sections of two rows, with section 1 open: 26 + 2 * 22 = 70 high, the closed ones 21
// each. The list holds the rows in order, so rows[0] and rows[1] belong to section 1.
class InspectorContent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        content.Open = std::make_shared<claPropertiesOpen>(1);
        for (int i = 0; i < 3; ++i)
            content.Section.Append(SectionWithRows({22, 22}, &rows));
    }

    claProperties content;
    QList<std::shared_ptr<RecordingRow>> rows;
};

TEST_F(InspectorContent, HeaderClickTogglesAndBodyClickReachesTheRow)
{
    // Section 1 open (70 high), sections 2 and 3 closed (21 each).
    EXPECT_EQ(content.ContentHeight(), 70 + 21 + 21);
    EXPECT_EQ(content.Click(10, 0, 200, 0, false), claProperties::ClickResult::SectionToggled);
    EXPECT_FALSE(content.IsSectionOpen(1));
    // Opens section 1 again, because the positions below count on its open height.
    content.Click(10, 0, 200, 0, false);
    ASSERT_TRUE(content.IsSectionOpen(1));

    // y 30 in section 1: 9 below the row's hit top at 21, which lies at canvas y 21.
    EXPECT_EQ(content.Click(150, 30, 200, 0, false), claProperties::ClickResult::Nothing);
    ASSERT_EQ(rows[0]->Clicks.size(), 1);
    EXPECT_EQ(rows[0]->Clicks[0].y, 9);
    EXPECT_EQ(rows[0]->Clicks[0].top, 21);
    EXPECT_EQ(rows[0]->Clicks[0].width, 200);

    // A click exactly 21 below an open section's top reaches no row and does not toggle.
    EXPECT_EQ(content.Click(150, 21, 200, 0, false), claProperties::ClickResult::Nothing);
    EXPECT_TRUE(content.IsSectionOpen(1));

    // Section 2 starts at y 70: its top line hits it, anywhere on it toggles while closed.
    EXPECT_EQ(content.Click(10, 70 + 15, 200, 0, false), claProperties::ClickResult::SectionToggled);
    EXPECT_TRUE(content.IsSectionOpen(2));
    // Below the last section nothing happens.
    EXPECT_EQ(content.Click(10, 1000, 200, 0, false), claProperties::ClickResult::Nothing);
}

TEST_F(InspectorContent, ScrollOffsetMovesTheHitTest)
{
    // Scrolled by 30: section 1's second row (hit top 43) lies at canvas y 13.
    content.Click(150, 20, 200, 30, false);
    ASSERT_EQ(rows[1]->Clicks.size(), 1);
    EXPECT_EQ(rows[1]->Clicks[0].y, 7);
    EXPECT_EQ(rows[1]->Clicks[0].top, 13);
}

TEST_F(InspectorContent, ChangedValueIsReported)
{
    auto section = std::make_shared<claPropertyEditSection>(QStringLiteral("T"));
    // The only row in this fixture that reports a change, placed in a fourth section.
    section->Properties.Append(std::make_shared<RecordingRow>(22, false, true));
    content.Section.Append(section);
    // Closing section 1 makes all three sections above 21 high, so section 4 starts at 63 and the
    // click lands 30 below its top, on the row.
    content.Open->SetOpen(1, false);
    content.Open->SetOpen(4, true);
    EXPECT_EQ(content.Click(150, 3 * 21 + 30, 200, 0, false), claProperties::ClickResult::ValueChanged);
}

TEST_F(InspectorContent, AccordionRuleWithPropertiesCloseOn)
{
    // With true, opening a section closes the others: 2 closes 1, then 3 closes 2.
    content.ChangeSelected(2, true);
    content.ChangeSelected(3, true);
    EXPECT_FALSE(content.IsSectionOpen(1));
    EXPECT_FALSE(content.IsSectionOpen(2));
    EXPECT_TRUE(content.IsSectionOpen(3));
    // Choosing the open section again closes it. Now none is open, which is the one case where
    // OpenDefaultWhenNoneOpen steps in.
    content.ChangeSelected(3, true);
    EXPECT_FALSE(content.IsSectionOpen(3));
    content.OpenDefaultWhenNoneOpen();
    EXPECT_TRUE(content.IsSectionOpen(1));
}

TEST_F(InspectorContent, SectionsIndependentWithPropertiesCloseOff)
{
    // With false, each call toggles its own section and leaves the others as they are.
    content.ChangeSelected(2, false);
    content.ChangeSelected(3, false);
    EXPECT_TRUE(content.IsSectionOpen(1));
    EXPECT_TRUE(content.IsSectionOpen(2));
    EXPECT_TRUE(content.IsSectionOpen(3));
    content.ChangeSelected(1, false);
    EXPECT_FALSE(content.IsSectionOpen(1));
    EXPECT_TRUE(content.IsSectionOpen(2));
    // Sections 2 and 3 are still open, so the default is not applied and section 1 stays closed.
    content.OpenDefaultWhenNoneOpen();
    EXPECT_FALSE(content.IsSectionOpen(1));
}

TEST_F(InspectorContent, RememberedOpenStateSurvivesARebuild)
{
    auto itemOpen = std::make_shared<claPropertiesOpen>(2);
    // Drops the sections and the content's hold on the open state. The state itself lives on
    // through itemOpen and can be set again after the rebuild.
    content.DeleteAllRows();
    EXPECT_EQ(content.Section.Count(), 0);
    EXPECT_EQ(content.Open, nullptr);
    content.Open = itemOpen;
    for (int i = 0; i < 3; ++i)
        content.Section.Append(SectionWithRows({}));
    // Section 2 starts open, so this call closes it and the next opens section 3. That is the
    // state the second rebuild has to bring back.
    content.ChangeSelected(2, true);
    content.ChangeSelected(3, true);
    content.DeleteAllRows();
    content.Open = itemOpen;
    for (int i = 0; i < 3; ++i)
        content.Section.Append(SectionWithRows({}));
    content.OpenDefaultWhenNoneOpen();
    EXPECT_FALSE(content.IsSectionOpen(2));
    EXPECT_TRUE(content.IsSectionOpen(3));
}

TEST(InspectorOpenState, SectionsBeyondTenCountAsClosed)
{
    claPropertiesOpen open(11);
    EXPECT_FALSE(open.IsOpen(11));
    // Open states are kept for sections 1 to 10. For 11, neither the constructor nor SetOpen has
    // an effect, and 0 also reads as closed.
    open.SetOpen(11, true);
    EXPECT_FALSE(open.IsOpen(11));
    EXPECT_FALSE(open.IsOpen(0));
    claProperties content;
    content.Open = std::make_shared<claPropertiesOpen>(1);
    for (int i = 0; i < 11; ++i)
        content.Section.Append(SectionWithRows({22}));
    // Section 1 is open with one row, 26 + 22 = 48, and the other ten are closed.
    EXPECT_EQ(content.ContentHeight(), 48 + 10 * 21);
    // Section 11 cannot be opened, and the attempt must not close section 1 either, or nothing
    // would be left open.
    content.ChangeSelected(11, true);
    EXPECT_TRUE(content.IsSectionOpen(1));
    EXPECT_FALSE(content.IsSectionOpen(11));
}
