/*
 * Checks the palette tools of the six item kinds against one table: their order, size and help
 * text, the item a drag carries, and whether the inspector offers an edit button. The table
 * Kinds() feeds both the palette test and the tests that run once for each kind. The fixture
 * registers items and tools for the length of a suite, and gives each test a fresh project with
 * one area to build palettes and inspectors from.
 */
#include "PictureTestSupport.h"

#include "inspector/claProperties.h"
#include "inspector/claPropertyEditButtonContentPageItem.h"
#include "inspector/claPropertyEditSection.h"
#include "items/code/claItemCode.h"
#include "items/code/claToolItemCode.h"
#include "items/counter/claItemCounter.h"
#include "items/counter/claToolItemCounter.h"
#include "items/frame/claItemFrame.h"
#include "items/frame/claToolItemFrame.h"
#include "items/picture/claItemPicture.h"
#include "items/picture/claToolItemPicture.h"
#include "items/shape/claItemShape.h"
#include "items/shape/claToolItemShape.h"
#include "items/text/claItemText.h"
#include "items/text/claToolItemText.h"
#include "model/claProject.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claItemKinds.h"
#include "pages/claPageArea.h"
#include "pages/claTools.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"
#include "support/CaseNames.h"
#include "support/Languages.h"

#include <QMimeData>
#include <gtest/gtest.h>
#include <functional>

namespace {

// One kind's palette tool as the palette shows it, and the item it drags.
struct KindCase
{
    // The name the kind is registered under. It also travels as the drag data and names the test
    // case.
    QString Tag;
    QSize Size;
    // A key into the language texts, not the text itself; the tests look it up before comparing.
    const char* HelpKey;
    std::function<bool(const claPageItem*)> IsKind;
    // Item edit mode is offered through the inspector's edit button.
    bool OffersEditButton;
};

// Makes a check for one item class. A null pointer gives false, since dynamic_cast passes null
// through.
template <typename T>
std::function<bool(const claPageItem*)> Of()
{
    return [](const claPageItem* item) { return dynamic_cast<const T*>(item) != nullptr; };
}

// The kinds in palette order.
const QList<KindCase>& Kinds()
{
    // Built once, on the first call, so all callers see the same entries.
    static const QList<KindCase> kinds = {
        {QStringLiteral("Text"), {318, 170}, "TextToolText", Of<claItemText>(), true},
        {QStringLiteral("Picture"), {200, 200}, "PictureToolPicture", Of<claItemPicture>(), true},
        {QStringLiteral("Shape"), {200, 200}, "ShapeToolShape", Of<claItemShape>(), false},
        {QStringLiteral("Counter"), {81, 27}, "CounterToolCounter", Of<claItemCounter>(), false},
        {QStringLiteral("Frame"), {200, 200}, "FrameToolFrame", Of<claItemFrame>(), false},
        {QStringLiteral("Code"), {200, 200}, "CodeToolCode", Of<claItemCode>(), false},
    };
    return kinds;
}

// The six kinds with their tools, registered as the application registers them.
class ToolItemFixture : public testing::Test
{
protected:
    // The order here differs from the palette order in Kinds(), so the palette test would notice a
    // palette that simply followed registration.
    static void SetUpTestSuite()
    {
        claItemKinds::Register<claItemText>(QStringLiteral("Text"));
        claItemKinds::RegisterTool<claToolItemText>(QStringLiteral("Text"));
        claItemKinds::Register<claItemShape>(QStringLiteral("Shape"));
        claItemKinds::RegisterTool<claToolItemShape>(QStringLiteral("Shape"));
        claItemKinds::Register<claItemPicture>(QStringLiteral("Picture"));
        claItemKinds::RegisterTool<claToolItemPicture>(QStringLiteral("Picture"));
        claItemKinds::Register<claItemFrame>(QStringLiteral("Frame"));
        claItemKinds::RegisterTool<claToolItemFrame>(QStringLiteral("Frame"));
        claItemKinds::Register<claItemCode>(QStringLiteral("Code"));
        claItemKinds::RegisterTool<claToolItemCode>(QStringLiteral("Code"));
        claItemKinds::Register<claItemCounter>(QStringLiteral("Counter"));
        claItemKinds::RegisterTool<claToolItemCounter>(QStringLiteral("Counter"));
    }
    // The registrations outlast a suite, and both suites built on this fixture register the same
    // tags again, so each must remove its own.
    static void TearDownTestSuite()
    {
        for (const KindCase& kind : Kinds())
            claItemKinds::Unregister(kind.Tag);
    }
    // The help texts are looked up in the language, so it has to be loaded before any tool is
    // compared.
    void SetUp() override { LoadLanguage(); }

    // The order of these three matters: the project takes the editor's address and the area the
    // project's, and they are destroyed in reverse.
    CountingEditor editor;
    claProject project{&editor};
    claPageArea area{&project, std::make_shared<claDynamicVariables>(), 2, QString()};
};

class ToolItemTest : public ToolItemFixture, public testing::WithParamInterface<KindCase>
{
};

}

TEST_F(ToolItemFixture, AnAreaOffersTheSixKindsInPaletteOrder)
{
    claTools palette;
    area.CallBuildTools(palette);
    // Asserted, because the loop indexes the table by the palette's count. The palette counts from
    // 1 and the table from 0, hence i - 1.
    ASSERT_EQ(palette.Tool.Count(), Kinds().size());
    for (int i = 1; i <= palette.Tool.Count(); ++i) {
        const KindCase& kind = Kinds().at(i - 1);
        EXPECT_EQ(palette.Tool(i)->HelpTag, Multilingual::GetString(QLatin1String(kind.HelpKey))) << i;
        EXPECT_EQ(QSize(palette.Tool(i)->Width(), palette.Tool(i)->Height()), kind.Size) << i;
    }
}

TEST_P(ToolItemTest, TheToolDragsANewItemOfItsKindAtItsSize)
{
    const KindCase& kind = GetParam();
    const auto tool = claItemKinds::NewTool(kind.Tag);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->HelpTag, Multilingual::GetString(QLatin1String(kind.HelpKey)));
    // The masked icon fills one button cell of the palette.
    EXPECT_EQ(tool->Icon.size(), QSize(picTools()->width(), picTools()->height() / 2));
    const auto data = tool->MakeDragData();
    EXPECT_EQ(data->data(PrivateDragTypes::PageItem), kind.Tag.toUtf8());
    EXPECT_EQ(PrivateDragTypes::GetDropSize(data.get()), kind.Size);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // drag item fails the next line cleanly.
    const auto* item = std::any_cast<PageItemPtr>(&claTool::DragItem());
    ASSERT_TRUE(item && *item);
    EXPECT_TRUE(kind.IsKind(item->get()));
    EXPECT_EQ((*item)->Base, nullptr);
    // A copy, since item points into the shared drag slot that the next MakeDragData fills anew.
    // Holding it also keeps the first item alive, so the second cannot turn up at the same address
    // and look equal.
    const auto first = *item;
    tool->MakeDragData();
    EXPECT_NE(std::any_cast<PageItemPtr>(claTool::DragItem()), first) << "every drag carries an item of its own";
}

TEST_P(ToolItemTest, TheInspectorOffersTheEditButtonWhereTheKindCanBeEdited)
{
    const KindCase& kind = GetParam();
    PageItemPtr item = claItemKinds::Create(kind.Tag, &project, std::make_shared<claDynamicVariables>());
    // A picture can be cropped once it shows a picture.
    item->Bag().SetValue(claItemPicture::FileIdKey, 1);
    area.Item.Append(item);
    // The inspector is built for the selection, so being in the area is not enough.
    area.Selected.Append(item);
    claProperties inspector;
    area.CallBuildProperties(inspector);
    // Counted rather than just found, so a button offered twice fails as well.
    int buttons = 0;
    for (const SectionPtr& section : inspector.Section)
        for (const PropertyElementPtr& row : section->Properties)
            if (row == item->EditStartButton && dynamic_cast<claPropertyEditButtonContentPageItem*>(row.get()))
                ++buttons;
    EXPECT_EQ(buttons, kind.OffersEditButton ? 1 : 0);
    if (!kind.OffersEditButton)
        return;
    // Using the button switches the area into editing the selected item, although the call itself
    // returns false.
    EXPECT_FALSE(item->EditStartButton->CallAction(190, 5, 200, 0));
    EXPECT_TRUE(area.EditSelectedItem);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ToolItemTest, testing::ValuesIn(Kinds().toVector()),
                         CaseNames<KindCase>([](const KindCase& kind) { return kind.Tag; }));

TEST_F(ToolItemFixture, APictureWithoutAPictureOrNotProcessedOffersNoEditButton)
{
    // Each pair breaks one condition and keeps the other: no picture with processing on, then a
    // picture with processing off. Either alone must hide the button.
    for (const auto& [fileId, calculate] : {std::pair{0, true}, std::pair{1, false}}) {
        auto picture = claPageItem::New<claItemPicture>(&project, std::make_shared<claDynamicVariables>());
        picture->Bag().SetValue(claItemPicture::FileIdKey, fileId);
        picture->Bag().SetValue(claItemPicture::CalculatePictureKey, calculate);
        // Earlier pictures stay in the area, so the selection is emptied to have the inspector
        // describe the new one alone.
        area.Selected.Clear();
        area.Item.Append(picture);
        area.Selected.Append(picture);
        claProperties inspector;
        area.CallBuildProperties(inspector);
        bool shown = false;
        for (const PropertyElementPtr& row : inspector.Section(2)->Properties)
            shown = shown || dynamic_cast<claPropertyEditButtonContentPageItem*>(row.get());
        EXPECT_FALSE(shown) << fileId << calculate;
    }
}
