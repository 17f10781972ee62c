/*
 * Tests which sections and rows a page area puts into the property inspector, and how they change
 * with its template, its edit mode and the items selected in it. SetUp builds a project whose
 * first page holds one selected area and lets the editor report that page as shown. Tests bring
 * the area or the page into a state, call Build to refill the shared inspector, and compare
 * section titles and rows, which Describe turns into short words. Open states are compared by
 * pointer, because the question is whose object the inspector uses, not what it contains.
 */
#include "RecordingEditor.h"
#include "TestItem.h"

#include "inspector/claProperties.h"
#include "inspector/claPropertiesOpen.h"
#include "inspector/claPropertyEditAreaTemplate.h"
#include "inspector/claPropertyEditButtonContentPageArea.h"
#include "inspector/claPropertyEditButtonContentPageItem.h"
#include "inspector/claPropertyEditCode.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditTextHeightReduce.h"
#include "inspector/claPropertyEditTextWidthReduce.h"
#include "inspector/claPropertyMessage.h"
#include "inspector/claPropertySeperator.h"
#include "model/claBackground.h"
#include "model/claBorder.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include <gtest/gtest.h>

namespace {

DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// Lets a test choose which page the editor reports as shown; resetting Shown stands for an editor
// that shows none.
class ShowingEditor : public RecordingEditor
{
public:
    PagePtr Shown;
    std::shared_ptr<claPage> ShownPage() const override { return Shown; }
};

// An item that accepts item edit mode and builds one section of content rows in it.
class EditableItem : public TestItem
{
public:
    // Counts builds for a merely selected item, which tells them apart from builds in item edit
    // mode, where this stays 0.
    int SelectedBuilds = 0;

protected:
    bool Event_IsEditable() override { return true; }
    bool Event_EditActivate(int32_t, int32_t) override { return true; }
    void Event_BuildPropertiesSelected(claProperties&) override { ++SelectedBuilds; }
    void Event_BuildItemProperties(claProperties& inspector) override
    {
        inspector.Section.Append(std::make_shared<claPropertyEditSection>(QStringLiteral("content")));
    }
};

// One word a row: its kind and the key it edits.
QString Describe(const PropertyElementPtr& row)
{
    const claPropertyElement* element = row.get();
    if (dynamic_cast<const claPropertySeperator*>(element))
        return QStringLiteral("-");
    if (dynamic_cast<const claPropertyEditAreaTemplate*>(element))
        return QStringLiteral("template");
    // The margin kinds are asked for before claPropertyEditText: a margin row that also counts as
    // a text row would otherwise lose its prefix.
    if (const auto* margin = dynamic_cast<const claPropertyEditTextWidthReduce*>(element))
        return QStringLiteral("widthmargin:") + margin->Text;
    if (const auto* margin = dynamic_cast<const claPropertyEditTextHeightReduce*>(element))
        return QStringLiteral("heightmargin:") + margin->Text;
    if (const auto* text = dynamic_cast<const claPropertyEditText*>(element))
        return text->Text;
    if (const auto* code = dynamic_cast<const claPropertyEditCode*>(element))
        return QStringLiteral("code:") + code->Caption;
    if (dynamic_cast<const claPropertyEditButtonContentPageArea*>(element))
        return QStringLiteral("enterarea");
    if (dynamic_cast<const claPropertyMessage*>(element))
        return QStringLiteral("message");
    // All other kinds read the same, so a comparison sees their number and place but not their
    // type.
    return QStringLiteral("part");
}

QStringList Describe(const claPropertyEditSection& section)
{
    QStringList rows;
    for (const PropertyElementPtr& row : section.Properties)
        rows << Describe(row);
    return rows;
}

QString Text(const char* key, const QString& placeholder = QString())
{
    return Multilingual::GetString(QLatin1String(key), placeholder);
}

class PageAreaInspectorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // Made after the language: an area takes its code rows' captions when it is made.
        area = std::make_shared<claPageArea>(&project, NewBag(), 2, QString());
        // The collections count from 1, so Page(1) below is the page appended here.
        project.Page.Append(std::make_shared<claPage>(&project, NewBag(), 1, 0, QString()));
        project.Page(1)->Area.Append(area);
        // Selects by position, 1, not by the area's id, which is 2. StartEdit and the button into
        // the content act on this selection.
        project.Page(1)->ChangeSelection(1);
        editor.Shown = project.Page(1);
    }

    // Rows are deleted first because the inspector lives as long as the fixture; without that, a
    // second Build in a test would add to the sections of the first. The returned reference is
    // that same inspector.
    claProperties& Build(claPageArea& shown)
    {
        inspector.DeleteAllRows();
        shown.CallBuildProperties(inspector);
        return inspector;
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (const SectionPtr& section : inspector.Section)
            titles << section->Title;
        return titles;
    }

    // Lets the area's background or border fill a separate section, so the expected rows come from
    // the part's own builder and follow it when its rows change. The parameter is a plain function
    // pointer, so the lambdas passed in cannot capture anything.
    QStringList PartRows(void (*build)(claPageArea&, claPropertyEditSection&))
    {
        claPropertyEditSection section{QString()};
        build(*area, section);
        return Describe(section);
    }

    QStringList FullRows()
    {
        return QStringList{"template", "-", "Width", "Height", "-", "widthmargin:MarginLeft", "widthmargin:MarginRight",
                           "heightmargin:MarginTop", "heightmargin:MarginBottom", "-"}
            + PartRows([](claPageArea& a, claPropertyEditSection& s) { a.Background->CallBuildProperties(s); })
            + QStringList{"-"}
            + PartRows([](claPageArea& a, claPropertyEditSection& s) { a.Border->CallBuildProperties(s); })
            + QStringList{"-", "code:" + Text("AreaPropertyAddHtmlCode"), "code:" + Text("AreaPropertyAddCSSCode")};
    }

    // The selection is a list of its own, so the item goes into both; appended to Item alone it
    // would belong to the area but not be selected.
    std::shared_ptr<EditableItem> AddEditable()
    {
        auto item = claPageItem::New<EditableItem>(&project, NewBag());
        area->Item.Append(item);
        area->Selected.Append(item);
        return item;
    }

    // Declared before the project, which is built from its address; members are destroyed in
    // reverse order, so the editor outlives the project.
    ShowingEditor editor;
    claProject project{&editor};
    PageAreaPtr area;
    claProperties inspector;
};

}

TEST_F(PageAreaInspectorTest, AnAreaWithoutTemplateShowsAllItsRowsAndTheButtonIntoItsContent)
{
    Build(*area);
    ASSERT_EQ(Titles(), (QStringList{Text("AreaPropertyPageArea"), Text("AreaPropertyContent")}));
    EXPECT_EQ(Describe(*inspector.Section(1)), FullRows());
    EXPECT_EQ(Describe(*inspector.Section(2)), QStringList{"enterarea"});
    EXPECT_EQ(inspector.Open, area->PropertiesOpen);
    EXPECT_EQ(inspector.Open->Default, 1);
}

TEST_F(PageAreaInspectorTest, TheButtonIntoTheContentPutsThePageIntoAreaEditMode)
{
    Build(*area);
    // The action returns false even though it succeeds; its effect shows only in the two flags,
    // one on the page and one on the area.
    EXPECT_FALSE(inspector.Section(2)->Properties(1)->CallAction(200, 5, 231, 0));
    EXPECT_TRUE(project.Page(1)->EditSeletedArea);
    EXPECT_TRUE(area->Edit);
}

TEST_F(PageAreaInspectorTest, AnAreaWithATemplateAreaShowsTheTemplateAndCodeRowsOnly)
{
    project.TemplateArea.Append(std::make_shared<claPageArea>(&project, NewBag(), 7, QStringLiteral("T")));
    // The link is the template area's id, 7, not its position in TemplateArea, which is 1.
    area->Bag().SetValue(claPageArea::TemplateAreaKey, 7);
    Build(*area);
    EXPECT_EQ(Describe(*inspector.Section(1)),
              (QStringList{"template", "-", "code:" + Text("AreaPropertyAddHtmlCode"), "code:" + Text("AreaPropertyAddCSSCode")}));
}

TEST_F(PageAreaInspectorTest, ATemplateIdNamingNoTemplateAreaIsResetAndAllRowsFollow)
{
    area->Bag().SetValue(claPageArea::TemplateAreaKey, 42);
    Build(*area);
    // Building the rows writes to the model here: 42 matches no template area, so the stored id
    // becomes 0 and the area counts as one without a template.
    EXPECT_EQ(area->Bag().IntegerValue(claPageArea::TemplateAreaKey), 0);
    EXPECT_EQ(Describe(*inspector.Section(1)), FullRows());
}

TEST_F(PageAreaInspectorTest, NoContentSectionInAreaEditModeOrForATemplateAreaShownAlone)
{
    project.Page(1)->StartEdit();
    Build(*area);
    EXPECT_EQ(Titles(), QStringList{Text("AreaPropertyPageArea")});
    editor.Shown.reset();
    claPageArea templateArea(&project, NewBag(), 9, QStringLiteral("T"));
    Build(templateArea);
    EXPECT_EQ(Titles(), QStringList{Text("AreaPropertyPageArea")});
}

TEST_F(PageAreaInspectorTest, TheAreaKeepsItsOpenSectionsFromOneBuildToTheNext)
{
    Build(*area);
    inspector.Open->SetOpen(2, true);
    const auto kept = inspector.Open;
    // Build deletes the rows, but the open state belongs to the area, so section 2 is still open
    // in the new rows.
    Build(*area);
    EXPECT_EQ(inspector.Open, kept);
    EXPECT_TRUE(inspector.IsSectionOpen(2));
}

TEST_F(PageAreaInspectorTest, SeveralSelectedItemsShowOnlyTheirCountAndANote)
{
    for (int i = 0; i < 3; ++i) {
        auto item = claPageItem::New<TestItem>(&project, NewBag());
        area->Item.Append(item);
        area->Selected.Append(item);
    }
    Build(*area);
    ASSERT_EQ(Titles(), QStringList{Text("AreaPropertyMultipleItemsSelected", QStringLiteral("3"))});
    // The check above uses the same lookup on both sides and would also hold if the placeholder
    // were never filled in; this one proves that the count reaches the title.
    EXPECT_TRUE(Titles().first().contains(QLatin1Char('3')));
    EXPECT_EQ(Describe(*inspector.Section(1)), QStringList{"message"});
    EXPECT_EQ(dynamic_cast<claPropertyMessage&>(*inspector.Section(1)->Properties(1)).Message,
              Text("AreaPropertyMultipleItemsSelectedMessage"));
    // The note gets an open state apart from the area's, so opening its section leaves the area's
    // remembered sections alone.
    EXPECT_NE(inspector.Open, area->PropertiesOpen);
    inspector.OpenDefaultWhenNoneOpen();
    EXPECT_TRUE(inspector.IsSectionOpen(1));
}

TEST_F(PageAreaInspectorTest, OneEditableItemGetsAFreshEditButtonBoundToTheArea)
{
    const auto item = AddEditable();
    Build(*area);
    const auto first = item->EditStartButton;
    ASSERT_NE(dynamic_cast<claPropertyEditButtonContentPageItem*>(first.get()), nullptr);
    EXPECT_EQ(item->SelectedBuilds, 1);
    EXPECT_EQ(inspector.Open, item->PropertiesOpen);
    Build(*area);
    // Holding the first button keeps it alive, so the new one cannot reuse its address and the
    // comparison is meaningful.
    EXPECT_NE(item->EditStartButton, first);
    EXPECT_FALSE(item->EditStartButton->CallAction(190, 5, 200, 0));
    EXPECT_TRUE(area->EditSelectedItem);
}

TEST_F(PageAreaInspectorTest, AnItemThatCannotBeEditedGetsNoEditButton)
{
    auto item = claPageItem::New<TestItem>(&project, NewBag());
    area->Item.Append(item);
    area->Selected.Append(item);
    Build(*area);
    EXPECT_EQ(item->EditStartButton, nullptr);
    EXPECT_EQ(Titles().first(), Text("ItemPropertyItem"));
}

TEST_F(PageAreaInspectorTest, InItemEditModeTheItemShowsItsContentRowsWithAFreshOpenState)
{
    const auto item = AddEditable();
    area->EditSelectedItem = true;
    Build(*area);
    // This title comes from EditableItem's Event_BuildItemProperties; the sections for a selected
    // item are absent.
    EXPECT_EQ(Titles(), QStringList{"content"});
    EXPECT_EQ(item->SelectedBuilds, 0);
    EXPECT_EQ(inspector.Open->Default, 1);
    EXPECT_NE(inspector.Open, item->PropertiesOpen);
}
