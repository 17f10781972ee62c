/*
 * Checks how a press on a tool becomes drag data, how a palette is emptied, and how a kind's
 * registered tool is found by its tag. The dragged object and the registry of kinds are static, so
 * they outlive a single test, and a test sets or undoes what it relies on.
 */
#include "pages/PrivateDragTypes.h"
#include "TestItem.h"
#include "pages/claItemKinds.h"
#include "pages/claTools.h"

#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// A tool that sets its size when opened and counts its presses in the drag data.
class SizedTool : public claTool
{
protected:
    void Event_Open() override
    {
        // Twice as wide as high: halving takes the width from 40 to 20 and leaves the height,
        // giving 20 x 20.
        Icon = QImage(40, 20, QImage::Format_ARGB32);
        Icon.fill(Qt::black);
        // Only the width is set, so the height keeps the default of 100.
        mWidth = 200;
    }
    void Event_Action(QMimeData& drag) override
    {
        drag.setData(PrivateDragTypes::PageItem, "Shape");
        DragItem() = 7;
    }
};

class PlainTool : public claTool
{
protected:
    void Event_Action(QMimeData&) override {}
};

TEST(ToolTest, OpeningSetsTheSizeAndHalvesTheIconIntoItsMaskedForm)
{
    const auto sized = claTool::New<SizedTool>();
    EXPECT_EQ(sized->Width(), 200);
    EXPECT_EQ(sized->Height(), 100);
    EXPECT_EQ(sized->Icon.size(), QSize(20, 20));
    const auto plain = claTool::New<PlainTool>();
    EXPECT_EQ(QSize(plain->Width(), plain->Height()), QSize(100, 100));
}

TEST(ToolTest, APressClearsTheLastDraggedObjectAndCarriesTheSize)
{
    // A leftover value, so that the press has something to clear even though PlainTool drags no
    // object.
    claTool::DragItem() = 3;
    auto plain = claTool::New<PlainTool>();
    const auto data = plain->MakeDragData();
    EXPECT_FALSE(claTool::DragItem().has_value());
    EXPECT_EQ(PrivateDragTypes::GetDropSize(data.get()), QSize(100, 100));
    const auto sized = claTool::New<SizedTool>()->MakeDragData();
    EXPECT_EQ(sized->data(PrivateDragTypes::PageItem), "Shape");
    // The 7 survives because the clearing comes before Event_Action; in the other order it would
    // be lost.
    EXPECT_EQ(std::any_cast<int>(claTool::DragItem()), 7);
}

TEST(ToolTest, ResettingEmptiesThePaletteButKeepsItsPage)
{
    claTools palette;
    palette.Page = 2;
    palette.AddTool(claTool::New<PlainTool>());
    palette.AddTool(claTool::New<SizedTool>());
    ASSERT_EQ(palette.Tool.Count(), 2);
    EXPECT_EQ(palette.Tool(2)->Parent, &palette);
    EXPECT_EQ(palette.ToolPos.Count(), 2);
    palette.ResetTools();
    EXPECT_TRUE(palette.Tool.IsEmpty() && palette.ToolPos.IsEmpty());
    EXPECT_EQ(palette.Page, 2);
}

// A tool registered with a kind drags a new item of that kind that belongs to no project.
class TestItemTool : public claTool
{
protected:
    void Event_Action(QMimeData& drag) override { DragNewItem<TestItem>(drag, QStringLiteral("Shape")); }
};

TEST(ToolTest, AKindsRegisteredToolDragsANewItemOfItsKind)
{
    EXPECT_EQ(claItemKinds::NewTool(QStringLiteral("Shape")), nullptr);
    claItemKinds::RegisterTool<TestItemTool>(QStringLiteral("Shape"));
    // The lower-case tag shows that the lookup ignores case.
    const auto tool = claItemKinds::NewTool(QStringLiteral("shape"));
    ASSERT_NE(tool, nullptr);
    const auto data = tool->MakeDragData();
    // Unregistering before the checks keeps a failing ASSERT_TRUE below from leaving the kind
    // registered for later tests.
    claItemKinds::Unregister(QStringLiteral("Shape"));
    EXPECT_EQ(data->data(PrivateDragTypes::PageItem), "Shape");
    // Given a pointer, any_cast returns null for another type instead of throwing.
    const auto* item = std::any_cast<PageItemPtr>(&claTool::DragItem());
    ASSERT_TRUE(item && *item);
    EXPECT_NE(dynamic_cast<TestItem*>(item->get()), nullptr);
    EXPECT_EQ((*item)->Base, nullptr);
    EXPECT_EQ(claItemKinds::NewTool(QStringLiteral("Shape")), nullptr);
}

}
