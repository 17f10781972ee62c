/*
 * Tests which tools a page, an area or an edited item puts into the tool palette, and what the
 * page area tool hands over when it is dragged. Build empties the shared palette and lets one
 * editor part fill it; HelpTags then reads the tools in order. Item tools come from the static
 * registry claItemKinds, which tests fill through RegisterFourKinds and TearDown clears again. The
 * size of a dragged area is taken from the shown page at the moment the drag data is made.
 */
#include "RecordingEditor.h"
#include "TestItem.h"

#include "model/claProject.h"
#include "pages/PrivateDragTypes.h"
#include "pages/claItemKinds.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "pages/claToolPageArea.h"
#include "pages/claTools.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "support/CaseNames.h"
#include "support/Languages.h"

#include <QMimeData>
#include <gtest/gtest.h>

namespace {

DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// An editor canvas that shows a page.
class ShowingEditor : public RecordingEditor
{
public:
    PagePtr Shown;
    std::shared_ptr<claPage> ShownPage() const override { return Shown; }
};

// A tool standing for one item kind, named by its help text.
template <int Number>
class KindTool : public claTool
{
protected:
    void Event_Open() override
    {
        mWidth = Number;
        HelpTag = QString::number(Number);
    }
    void Event_Action(QMimeData&) override {}
};

// An item in item edit mode that offers a tool of its own.
class ToolOfferingItem : public TestItem
{
protected:
    void Event_BuildTools(claTools& palette) override { palette.AddTool(claTool::New<KindTool<7>>()); }
};

// Keeps palette order, so one list comparison checks both which tools are there and how they are
// sorted.
QStringList HelpTags(const claTools& palette)
{
    QStringList tags;
    for (const auto& tool : palette.Tool)
        tags << tool->HelpTag;
    return tags;
}

class PageAreaPaletteTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        project.Page.Append(std::make_shared<claPage>(&project, NewBag(), 1, 0, QString()));
        // The area is added but not selected; tests that need it selected call ChangeSelection(1)
        // themselves.
        start().Area.Append(area);
        palette.Editor = &editor;
        editor.Shown = project.Page(1);
    }

    // The registry outlives the fixture, so kinds left in it would show up in later tests. This
    // also runs after tests that registered nothing, so Unregister has to accept names it does not
    // know.
    void TearDown() override
    {
        for (const char* kind : {"Text", "Shape", "Counter", "Code"})
            claItemKinds::Unregister(QLatin1String(kind));
    }

    claPage& start() { return *project.Page(1); }

    // Takes any editor part, so pages and areas go through the same path. The result is the shared
    // palette, so it has to be checked before the next Build resets it.
    claTools& Build(claEditorPart& part)
    {
        palette.ResetTools();
        part.CallBuildTools(palette);
        return palette;
    }

    // Registers tools for four kinds in an order of its own, to show that the palette's order wins.
    static void RegisterFourKinds()
    {
        claItemKinds::RegisterTool<KindTool<4>>(QStringLiteral("Code"));
        claItemKinds::RegisterTool<KindTool<3>>(QStringLiteral("Counter"));
        claItemKinds::RegisterTool<KindTool<1>>(QStringLiteral("Text"));
        claItemKinds::RegisterTool<KindTool<2>>(QStringLiteral("Shape"));
    }

    ShowingEditor editor;
    claProject project{&editor};
    // Made before SetUp loads the language, which is enough here because no test reads the
    // captions of its code rows.
    PageAreaPtr area = std::make_shared<claPageArea>(&project, NewBag(), 2, QString());
    claTools palette;
};

}

TEST_F(PageAreaPaletteTest, APageOfTheTreeOffersThePageAreaToolOnly)
{
    Build(start());
    ASSERT_EQ(palette.Tool.Count(), 1);
    EXPECT_NE(dynamic_cast<claToolPageArea*>(palette.Tool(1).get()), nullptr);
    EXPECT_EQ(palette.Tool(1)->HelpTag, Multilingual::GetString(QStringLiteral("AreaToolPageArea")));
    EXPECT_FALSE(palette.Tool(1)->Icon.isNull());
    EXPECT_EQ(palette.Tool(1)->Parent, &palette);
    start().ChangeSelection(1);
    Build(start());
    EXPECT_EQ(palette.Tool.Count(), 1) << "a selected area outside area edit mode keeps the page's tool";
}

TEST_F(PageAreaPaletteTest, TemplatePagesAndAliasPagesOfferNoTool)
{
    claPage templatePage(&project, NewBag(), 5, 0, QStringLiteral("T"));
    EXPECT_TRUE(Build(templatePage).Tool.IsEmpty());
    claPage alias(&project, NewBag(), 6, 1, QStringLiteral("a"));
    alias.Bag().SetValue(claPage::AliasKey, QStringLiteral("file.pdf"));
    EXPECT_TRUE(Build(alias).Tool.IsEmpty());
}

TEST_F(PageAreaPaletteTest, ThePageAreaToolDragsAnAreaAsWideAsTheShownPage)
{
    start().Bag().SetValue(claPage::WidthKey, 760);
    Build(start());
    // Stands for a value left by an earlier drag; making the data for a new area has to clear it.
    claTool::DragItem() = 3;
    auto data = palette.Tool(1)->MakeDragData();
    EXPECT_EQ(PrivateDragTypes::GetDropSize(data.get()), QSize(760, 600));
    EXPECT_EQ(data->data(PrivateDragTypes::PageArea), QByteArray("Pagearea"));
    EXPECT_FALSE(claTool::DragItem().has_value());
    // The palette is not rebuilt, so the same tool yields first 760 and then 900: the width is
    // read for each drag, while the height stays 600.
    start().Bag().SetValue(claPage::WidthKey, 900);
    data = palette.Tool(1)->MakeDragData();
    EXPECT_EQ(PrivateDragTypes::GetDropSize(data.get()), QSize(900, 600));
}

TEST_F(PageAreaPaletteTest, APageWithATemplatePageDragsAnAreaAsWideAsItsTemplatePage)
{
    project.TemplatePage.Append(std::make_shared<claPage>(&project, NewBag(), 5, 0, QStringLiteral("T")));
    project.TemplatePage(1)->Bag().SetValue(claPage::WidthKey, 760);
    start().Bag().SetValue(claPage::WidthKey, 600);
    // Refers to the template page by its id, 5. Its width of 760 then wins over the page's own
    // 600.
    start().Bag().SetValue(claPage::TemplatePageKey, 5);
    Build(start());
    EXPECT_EQ(PrivateDragTypes::GetDropSize(palette.Tool(1)->MakeDragData().get()), QSize(760, 600));
}

TEST_F(PageAreaPaletteTest, ThePageAreaToolKeepsTheBaseSizeUntilPressed)
{
    const auto tool = claTool::New<claToolPageArea>();
    EXPECT_EQ(QSize(tool->Width(), tool->Height()), QSize(100, 100));
}

TEST_F(PageAreaPaletteTest, ThePageAreaToolWithoutAShownPageFailsLoudly)
{
    Build(start());
    // The page goes away after the tool was built, so the exception comes from making the drag
    // data and not from filling the palette.
    editor.Shown.reset();
    EXPECT_THROW(palette.Tool(1)->MakeDragData(), NilObjectException);
}

TEST_F(PageAreaPaletteTest, AnAreaOffersTheRegisteredItemToolsInPaletteOrder)
{
    RegisterFourKinds();
    // Registered as 4, 3, 1, 2 but listed as 1, 2, 3, 4, that is Text, Shape, Counter, Code.
    EXPECT_EQ(HelpTags(Build(*area)), (QStringList{"1", "2", "3", "4"}));
    auto item = claPageItem::New<TestItem>(&project, NewBag());
    area->Item.Append(item);
    area->Selected.Append(item);
    EXPECT_EQ(HelpTags(Build(*area)), (QStringList{"1", "2", "3", "4"})) << "also with a selection";
    claPageArea templateArea(&project, NewBag(), 9, QStringLiteral("T"));
    EXPECT_EQ(HelpTags(Build(templateArea)), (QStringList{"1", "2", "3", "4"})) << "also for a template area";
}

TEST_F(PageAreaPaletteTest, APageInAreaEditModeHandsThePaletteToItsArea)
{
    RegisterFourKinds();
    // The selection has to come first, since StartEdit opens the selected area.
    start().ChangeSelection(1);
    start().StartEdit();
    EXPECT_EQ(HelpTags(Build(start())), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(PageAreaPaletteTest, InItemEditModeTheEditedItemFillsThePalette)
{
    RegisterFourKinds();
    auto offering = claPageItem::New<ToolOfferingItem>(&project, NewBag());
    area->Item.Append(offering);
    area->Selected.Append(offering);
    area->EditSelectedItem = true;
    EXPECT_EQ(HelpTags(Build(*area)), QStringList{"7"});
    auto plain = claPageItem::New<TestItem>(&project, NewBag());
    // Replaces the item in the selection only; area->Item still holds the offering one, so an
    // empty palette shows that the selected item decides.
    area->Selected(1) = plain;
    EXPECT_TRUE(Build(*area).Tool.IsEmpty()) << "a kind without tools leaves the palette empty";
}
