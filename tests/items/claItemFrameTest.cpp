/*
 * Checks how a frame item exports, measures, copies and draws itself and which rows it offers in
 * the inspector. The export tests run on the shared fixture: they fill the item's bag, export it
 * into the page body, then compare that body and the size rule the export left in the store. The
 * store outlives a single export, which is what lets two frames be checked for a common class. The
 * remaining tests build a frame without the fixture, so the one that compares an English title
 * loads the language itself.
 */
#include "claItemFrameCodeCounterSupport.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditText.h"
#include "items/frame/claItemFrame.h"

namespace {

// Lifts the event into public access, so that a test can fill an inspector directly.
class InspectableFrame : public claItemFrame
{
public:
    using claItemFrame::Event_BuildPropertiesSelected;
};

// One row of the export table: the bag values to set, then the two texts the export must produce.
struct FrameCase
{
    const char* Name;
    int Width;
    int Height;
    // Set on all four sides alike, as is Padding, so each takes twice its value off the width and
    // off the height.
    int Border;
    int Padding;
    bool Scrollbars;
    const char* Url;
    // Holds the inner size: 300 wide with border 2 and padding 5 gives 300 - 2 * (2 + 5) = 286.
    const char* Rule;
    // Only the part inside the item's div, which the test puts around it.
    const char* Iframe;
};

// A relative or empty address goes out as it stands; ampersand, quotes and angle brackets turn
// into entities. Lines end in a bare carriage return, and the comparison is exact about that.
const FrameCase kFrameCases[] = {
    {"Plain", 300, 200, 0, 0, true, "http://www.example.com/",
     "width:300px;\rheight:200px;\rborder-width:0px;\r",
     "<iframe src=\"http://www.example.com/\" class=\"rectangle_2\" scrolling=\"auto\">\r</iframe>\r"},
    {"BorderAndPadding", 300, 200, 2, 5, true, "http://www.example.com/",
     "width:286px;\rheight:186px;\rborder-width:0px;\r",
     "<iframe src=\"http://www.example.com/\" class=\"rectangle_2\" scrolling=\"auto\">\r</iframe>\r"},
    {"NoScrollbars", 150, 120, 0, 0, false, "news/index.htm",
     "width:150px;\rheight:120px;\rborder-width:0px;\r",
     "<iframe src=\"news/index.htm\" class=\"rectangle_2\" scrolling=\"no\">\r</iframe>\r"},
    {"EmptyAddress", 300, 200, 0, 0, true, "", "width:300px;\rheight:200px;\rborder-width:0px;\r",
     "<iframe src=\"\" class=\"rectangle_2\" scrolling=\"auto\">\r</iframe>\r"},
    {"AddressEscaped", 300, 200, 0, 0, true, "http://example.org/?a=1&b=\"<x>\"",
     "width:300px;\rheight:200px;\rborder-width:0px;\r",
     "<iframe src=\"http://example.org/?a=1&amp;b=&quot;&lt;x&gt;&quot;\" class=\"rectangle_2\" scrolling=\"auto\">\r"
     "</iframe>\r"},
};

class FrameExport : public FccExportFixture, public testing::WithParamInterface<FrameCase>
{
};

}

TEST_P(FrameExport, WritesTheIframeAndItsSizeRule)
{
    const FrameCase& c = GetParam();
    auto frame = NewItem<claItemFrame>(c.Width, c.Height);
    for (const char* side : {"Left", "Right", "Top", "Bottom"}) {
        frame->Bag().SetValue(QStringLiteral("Border%1Width").arg(QLatin1String(side)), c.Border);
        frame->Bag().SetValue(QStringLiteral("Padding%1").arg(QLatin1String(side)), c.Padding);
    }
    frame->Bag().SetValue(claItemFrame::ShowScrollbarsKey, c.Scrollbars);
    frame->Bag().SetValue(claItemFrame::FrameUrlKey, QString::fromUtf8(c.Url));
    EXPECT_EQ(Export(*frame), QStringLiteral("<div class=\"page_item_1\">") + QString::fromUtf8(c.Iframe)
                                  + QStringLiteral("</div>\r"));
    // The export above fills the store, so the rule can only be looked up after it.
    EXPECT_EQ(RuleOf(QStringLiteral("rectangle")), QString::fromUtf8(c.Rule));
}

// These names become part of the test names, so googletest needs them unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FrameExport, testing::ValuesIn(kFrameCases),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.Name); });

// The frames differ only in their address, which is not part of the size rule, so the second must
// get the class of the first instead of a new number.
TEST_F(FccExportFixture, FramesOfEqualInnerSizeShareOneClass)
{
    auto first = NewItem<claItemFrame>(300, 200);
    auto second = NewItem<claItemFrame>(300, 200);
    second->Bag().SetValue(claItemFrame::FrameUrlKey, QStringLiteral("http://example.org/"));
    Export(*first);
    EXPECT_TRUE(Export(*second).contains(QStringLiteral("class=\"rectangle_2\"")));
}

// The minimum of 100 applies to the inner size, with border and padding added on top. Each
// direction gets 5 on both its sides, so the stored 40 is raised to 100 + 5 + 5 = 110.
TEST(claItemFrame, NewFrameHasTheDefaultsAndAMinimumOf100)
{
    auto frame = claPageItem::New<claItemFrame>(nullptr, std::make_shared<claDynamicVariables>());
    EXPECT_EQ(frame->Type, QStringLiteral("Frame"));
    EXPECT_EQ(frame->Bag().StringValue(claItemFrame::FrameUrlKey), claItemFrame::DefaultUrl);
    EXPECT_TRUE(frame->Bag().BooleanValue(claItemFrame::ShowScrollbarsKey));
    EXPECT_FALSE(frame->CallIsEditable());
    for (const char* key : {"BorderLeftWidth", "BorderRightWidth", "PaddingTop", "PaddingBottom"})
        frame->Bag().SetValue(QLatin1String(key), 5);
    frame->Bag().SetValue(QStringLiteral("Width"), 40);
    frame->Bag().SetValue(QStringLiteral("Height"), 40);
    frame->CallCalculateMinMax();
    EXPECT_EQ(frame->Bag().IntegerValue(QStringLiteral("Width")), 110);
    EXPECT_EQ(frame->Bag().IntegerValue(QStringLiteral("Height")), 110);
}

// Defaults fill only what the given bag lacks: the address set beforehand stays, while the
// scrollbar flag, not set here, still comes up true.
TEST(claItemFrame, StoredValuesWinOverTheDefaults)
{
    auto bag = std::make_shared<claDynamicVariables>();
    bag->SetValue(claItemFrame::FrameUrlKey, QStringLiteral("http://example.org/"));
    auto frame = claPageItem::New<claItemFrame>(nullptr, bag);
    EXPECT_EQ(frame->Bag().StringValue(claItemFrame::FrameUrlKey), QStringLiteral("http://example.org/"));
    EXPECT_TRUE(frame->Bag().BooleanValue(claItemFrame::ShowScrollbarsKey));
}

// Scrollbars are switched off because true is the default and would not show whether the flag was
// copied. Emptying the copy's address at the end shows that the two items do not share a bag.
TEST(claItemFrame, ADuplicateKeepsAddressAndScrollbars)
{
    claProject project;
    auto frame = claPageItem::New<claItemFrame>(&project, std::make_shared<claDynamicVariables>());
    frame->Bag().SetValue(claItemFrame::FrameUrlKey, QStringLiteral("http://example.org/a"));
    frame->Bag().SetValue(claItemFrame::ShowScrollbarsKey, false);
    PageItemPtr copy = frame->CallDuplicate(&project, project.Media.get(), project.Media.get());
    ASSERT_TRUE(std::dynamic_pointer_cast<claItemFrame>(copy));
    EXPECT_EQ(copy->Bag().StringValue(claItemFrame::FrameUrlKey), QStringLiteral("http://example.org/a"));
    EXPECT_FALSE(copy->Bag().BooleanValue(claItemFrame::ShowScrollbarsKey));
    copy->Bag().SetValue(claItemFrame::FrameUrlKey, QString());
    EXPECT_EQ(frame->Bag().StringValue(claItemFrame::FrameUrlKey), QStringLiteral("http://example.org/a"));
}

// Sections and rows count from 1. The rows hold the bag key they edit, not its value, so the keys
// are what is compared.
TEST(claItemFrame, TheInspectorHasTheAddressAndTheScrollbarRows)
{
    LoadEnglish();
    auto frame = claPageItem::New<InspectableFrame>(nullptr, std::make_shared<claDynamicVariables>());
    claProperties inspector;
    frame->Event_BuildPropertiesSelected(inspector);
    ASSERT_EQ(inspector.Section.Count(), 1);
    const SectionPtr& section = inspector.Section(1);
    EXPECT_EQ(section->Title, QStringLiteral("Frame"));
    ASSERT_EQ(section->Properties.Count(), 2);
    auto address = std::dynamic_pointer_cast<claPropertyEditText>(section->Properties(1));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->Text, claItemFrame::FrameUrlKey);
    EXPECT_EQ(address->Type, claPropertyEditText::TypeText);
    EXPECT_EQ(address->Base, nullptr);
    auto scrollbars = std::dynamic_pointer_cast<claPropertyEditCheckbox>(section->Properties(2));
    ASSERT_TRUE(scrollbars);
    EXPECT_EQ(scrollbars->Checked, claItemFrame::ShowScrollbarsKey);
}

TEST(claItemFrame, DrawsTheTranslucentBoxWithTheIconWhereItFits)
{
    auto frame = claPageItem::New<claItemFrame>(nullptr, std::make_shared<claDynamicVariables>());
    // The rectangle covers x 20 to 219 and y 10 to 189, so the pixels below lie just inside and
    // just outside two opposite corners.
    const QImage large = FccDrawn(*frame, QSize(240, 200), QRect(20, 10, 200, 180), 1.0);
    EXPECT_TRUE(FccIsWashOverWhite(large.pixelColor(21, 11)));
    EXPECT_TRUE(FccIsWashOverWhite(large.pixelColor(219, 189)));
    EXPECT_EQ(large.pixelColor(19, 9), QColor(Qt::white));
    EXPECT_EQ(large.pixelColor(220, 190), QColor(Qt::white));
    EXPECT_GT(FccNonWashPixels(large, QRect(20, 10, 200, 180)), 100);

    // At this size and zoom the icon is left out altogether, so the whole rectangle must be plain
    // wash.
    const QImage small = FccDrawn(*frame, QSize(60, 40), QRect(5, 5, 40, 30), 0.25);
    EXPECT_EQ(FccNonWashPixels(small, QRect(5, 5, 40, 30)), 0);
}
