/*
 * Checks which rows and sections the inspector shows for pages and items, and what some of those
 * rows do when built or clicked. Describe turns each row into a word, so a whole section can be
 * compared with a list of strings in order. The fixture holds a project tied to a recording
 * editor; tests fill the pages' bags, build the inspector and read its sections, or create a
 * single row directly and read the bag, the messages and the editor's counters. Sections and rows
 * count from one, while the lists of words and choices count from zero.
 */
#include "RecordingEditor.h"
#include "TestItem.h"

#include "inspector/claMenuEditContentPageItem.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertiesOpen.h"
#include "inspector/claPropertyEditButtonContentPageItem.h"
#include "inspector/claPropertyEditCode.h"
#include "inspector/claPropertyEditMetaTags.h"
#include "inspector/claPropertyEditPopupAlignment.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyMessage.h"
#include "inspector/claPropertySeperator.h"
#include "model/claBackground.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPropertyEditCheckboxPageFeed.h"
#include "pages/claPropertyEditHasSubPages.h"
#include "pages/claPropertyEditPageTemplate.h"
#include "services/MessageDialog.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include <gtest/gtest.h>

namespace {

DynPtr NewBag()
{
    return std::make_shared<claDynamicVariables>();
}

// One word a row: its kind, and for text rows the key it edits.
QString Describe(const PropertyElementPtr& row)
{
    // The casts are tried in turn and the first match gives the word, so a row kind derived from
    // one tested earlier would be described as that earlier kind.
    const claPropertyElement* element = row.get();
    if (dynamic_cast<const claPropertySeperator*>(element))
        return QStringLiteral("-");
    if (const auto* text = dynamic_cast<const claPropertyEditText*>(element))
        return text->Text;
    if (dynamic_cast<const claPropertyEditHasSubPages*>(element))
        return QStringLiteral("subpages");
    if (dynamic_cast<const claPropertyEditPageTemplate*>(element))
        return QStringLiteral("template");
    if (dynamic_cast<const claPropertyEditPopupAlignment*>(element))
        return QStringLiteral("alignment");
    if (dynamic_cast<const claPropertyEditMetaTags*>(element))
        return QStringLiteral("metatags");
    if (dynamic_cast<const claPropertyEditCode*>(element))
        return QStringLiteral("code");
    if (dynamic_cast<const claPropertyEditCheckboxPageFeed*>(element))
        return QStringLiteral("feed");
    if (dynamic_cast<const claPropertyMessage*>(element))
        return QStringLiteral("message");
    // Rows without a word of their own all become "part". Two different kinds of that sort look
    // equal in a comparison, so a test that must tell them apart needs a new branch above.
    return QStringLiteral("part");
}

QStringList Describe(const claPropertyEditSection& section)
{
    QStringList rows;
    for (const PropertyElementPtr& row : section.Properties)
        rows << Describe(row);
    return rows;
}

class PageInspectorRowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // Dialogs are answered at once with the action button and their text is kept. The lambda
        // holds the fixture's address, which is why TearDown resets the runner.
        MessageDialog::SetRunner([this](const MessageDialog& dialog) {
            messages << dialog.Explanation;
            return MessageDialog::Button::Action;
        });
        // Every test starts with page 1 at the root, so pages added by a test usually take parent
        // 1.
        AddPage(1, 0);
    }
    void TearDown() override { MessageDialog::SetRunner(nullptr); }

    claPage& AddPage(int32_t id, int32_t parent)
    {
        // The new page goes to the end of the list, and as the list counts from one, Count() is
        // its position. The list shares ownership, so the returned reference holds as long as the
        // page stays in the project.
        project.Page.Append(std::make_shared<claPage>(&project, NewBag(), id, parent, QString()));
        return *project.Page(project.Page.Count());
    }

    // Template pages live in a list of their own, so they do not shift the positions in
    // project.Page.
    claPage& AddTemplatePage(int32_t id, const QString& name)
    {
        project.TemplatePage.Append(std::make_shared<claPage>(&project, NewBag(), id, 0, name));
        return *project.TemplatePage(project.TemplatePage.Count());
    }

    claProperties& Build(claPage& page)
    {
        // The inspector is shared by all builds of a test. Without clearing it first, a second
        // build could leave the old sections in front and Section(1) would be read from the wrong
        // page.
        inspector.DeleteAllRows();
        page.CallBuildProperties(inspector);
        return inspector;
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (const SectionPtr& section : inspector.Section)
            titles << section->Title;
        return titles;
    }

    // The background part's rows, as many words as it builds.
    QStringList BackgroundRows(claPage& page)
    {
        // The expected rows come from the background part itself, built into a throwaway section.
        // The tests thus check where these rows stand on the page, and keep passing when the part
        // gains or loses a row.
        claPropertyEditSection section{QString()};
        page.Background->CallBuildProperties(section);
        return Describe(section);
    }

    static QString Text(const char* key) { return Multilingual::GetString(QLatin1String(key)); }

    // The editor must stand before the project, which receives its address: members are built in
    // this order and destroyed in reverse, so the editor outlives the project.
    RecordingEditor editor;
    claProject project{&editor};
    claProperties inspector;
    QStringList messages;
};

}

TEST_F(PageInspectorRowsTest, TheStartPageShowsEveryPageRowAndTheFeedSection)
{
    claPage& start = *project.Page(1);
    Build(start);
    EXPECT_EQ(Titles(), (QStringList{Text("PagePropertyPage"), Text("PagePropertyRSS")}));
    const QStringList expected = QStringList{"Title", "MenuTitle", "subpages", "metatags", "template", "-", "Width",
                                             "alignment", "-", "MarginLeft", "MarginRight", "MarginTop", "MarginBottom", "-"}
        + BackgroundRows(start) + QStringList{"-", "code", "code", "code"};
    EXPECT_EQ(Describe(*inspector.Section(1)), expected);
    EXPECT_EQ(Describe(*inspector.Section(2)), QStringList{"feed"});
    // Row 3 is "subpages" and row 2 "MenuTitle" in the list just compared. A new row at the top of
    // the section moves these numbers too.
    const auto* subPages = dynamic_cast<const claPropertyEditHasSubPages*>(inspector.Section(1)->Properties(3).get());
    ASSERT_TRUE(subPages);
    // On the start page the row is shown but cannot be used; an ordinary child page has it
    // enabled, as the template page test below shows.
    EXPECT_FALSE(subPages->Enabled);
    const auto* menuTitle = dynamic_cast<const claPropertyEditText*>(inspector.Section(1)->Properties(2).get());
    EXPECT_EQ(menuTitle->Checked, QStringLiteral("HasMenuTitle"));
}

TEST_F(PageInspectorRowsTest, AnAliasPageShowsTheMenuTitleOnly)
{
    claPage& page = AddPage(2, 1);
    page.Bag().SetValue(claPage::AliasKey, QStringLiteral("alias"));
    Build(page);
    // Comparing the whole list of titles also proves that an alias page gets no feed section.
    EXPECT_EQ(Titles(), QStringList{Text("PagePropertyAlias")});
    EXPECT_EQ(Describe(*inspector.Section(1)), QStringList{"MenuTitle"});
}

TEST_F(PageInspectorRowsTest, ATemplatePageStartsWithItsLayoutAndHasNoFeedSection)
{
    // Compared with the start page, the rows from "Title" to "template" and the separator after
    // them are gone, so the section begins with "Width".
    claPage& templatePage = AddTemplatePage(5, QStringLiteral("T"));
    Build(templatePage);
    EXPECT_EQ(Titles(), QStringList{Text("PagePropertyPage")});
    const QStringList expected = QStringList{"Width", "alignment", "-", "MarginLeft", "MarginRight", "MarginTop",
                                             "MarginBottom", "-"}
        + BackgroundRows(templatePage) + QStringList{"-", "code", "code", "code"};
    EXPECT_EQ(Describe(*inspector.Section(1)), expected);
}

TEST_F(PageInspectorRowsTest, APageWithATemplatePageHasNoLayoutRows)
{
    AddTemplatePage(5, QStringLiteral("T"));
    claPage& page = AddPage(2, 1);
    // The key stores the template page's id, 5, and not its position in the list, which is 1.
    page.Bag().SetValue(claPage::TemplatePageKey, 5);
    Build(page);
    // The layout and background rows drop out together with their separators, so only one "-" is
    // left, between "template" and the three code rows.
    EXPECT_EQ(Describe(*inspector.Section(1)),
              (QStringList{"Title", "MenuTitle", "subpages", "metatags", "template", "-", "code", "code", "code"}));
    const auto* subPages = dynamic_cast<const claPropertyEditHasSubPages*>(inspector.Section(1)->Properties(3).get());
    EXPECT_TRUE(subPages->Enabled);
}

TEST_F(PageInspectorRowsTest, AParentWithAFeedLeavesOnlyTheWarning)
{
    // The flag is set on the parent while the child is the page being built. The child's feed
    // section stays, but a message replaces its check box.
    project.Page(1)->Bag().SetValue(claPage::HasNewsFeedKey, true);
    Build(AddPage(2, 1));
    EXPECT_EQ(Describe(*inspector.Section(2)), QStringList{"message"});
}

TEST_F(PageInspectorRowsTest, TheFeedDescriptionFollowsTheCheckBoxWhileTheFeedIsOn)
{
    claPage& start = *project.Page(1);
    start.Bag().SetValue(claPage::HasNewsFeedKey, true);
    Build(start);
    EXPECT_EQ(Describe(*inspector.Section(2)), (QStringList{"feed", "FeedDescription"}));
}

TEST_F(PageInspectorRowsTest, ASelectedAreaBuildsTheInspectorInsteadOfThePage)
{
    claPage& start = *project.Page(1);
    start.Area.Append(std::make_shared<claPageArea>(&project, NewBag(), 2, QString()));
    // The selection is a position counted from one: 1 picks the area just appended, although its
    // id is 2.
    start.SelectedArea = 1;
    Build(start);
    EXPECT_FALSE(Titles().contains(Text("PagePropertyPage")));
    EXPECT_EQ(Titles().value(0), Text("AreaPropertyPageArea"));
}

TEST_F(PageInspectorRowsTest, ThePageRemembersItsOpenSections)
{
    claPage& start = *project.Page(1);
    // The open state is changed through the inspector, then all rows are deleted and built again.
    // Section 2 can only still be open if the page hands the same state to the second build.
    Build(start).Open->SetOpen(2, true);
    Build(start);
    EXPECT_TRUE(inspector.Open->IsOpen(2));
}

TEST_F(PageInspectorRowsTest, TemplateChoicesAreNoneASeparatorAndTheTemplatePagesInListOrder)
{
    // Id 40 is added before id 12 on purpose: sorting by id or by name would not give the same
    // order as the list, or could not be told from it.
    AddTemplatePage(40, QStringLiteral("Forty"));
    AddTemplatePage(12, QStringLiteral("Twelve"));
    claPage& page = AddPage(2, 1);
    claPropertyEditPageTemplate row(page.Dyn, QStringLiteral("T"), claPage::TemplatePageKey, &project, QString());
    const auto& choices = row.Choices();
    // The four choices are "none" with tag 0, the separator and two template pages. The assertion
    // guards the indexing below.
    ASSERT_EQ(choices.size(), 4);
    EXPECT_EQ(choices[0].Tag.toInt(), 0);
    EXPECT_EQ(choices[0].Text, Text("PagePropertyNone"));
    EXPECT_TRUE(choices[1].IsSeperator);
    EXPECT_EQ(choices[2].Tag.toInt(), 40);
    EXPECT_EQ(choices[2].Text, QStringLiteral("Forty"));
    EXPECT_EQ(choices[3].Tag.toInt(), 12);
    EXPECT_EQ(choices[3].Text, QStringLiteral("Twelve"));
}

TEST_F(PageInspectorRowsTest, ADeletedTemplatePageIsResetToNoneWhenTheRowIsBuilt)
{
    claPage& page = AddPage(2, 1);
    // The project has no template page at all, so id 12 leads nowhere. Constructing the row is
    // enough to set the stored value to 0; no click is needed.
    page.Bag().SetValue(claPage::TemplatePageKey, 12);
    claPropertyEditPageTemplate row(page.Dyn, QStringLiteral("T"), claPage::TemplatePageKey, &project, QString());
    EXPECT_EQ(page.Bag().IntegerValue(claPage::TemplatePageKey), 0);
    ASSERT_TRUE(row.CurrentChoice());
    EXPECT_EQ(row.CurrentChoice()->Text, Text("PagePropertyNone"));
    // The repair must stay silent: merely showing the row may neither add an undo step nor mark
    // the project as changed.
    EXPECT_EQ(editor.UndoSteps + editor.SaveChanges, 0);
}

namespace {

// One click on the row: the first two flags describe page 2 before it, the next two the bag after
// it. A refused case repeats its starting values as the expected ones.
struct SubPagesCase
{
    const char* name;
    bool hasSubPages;
    bool hasChild;
    bool expectedSubPages;
    bool expectedFeed;
    bool refused;
};

class HasSubPagesRowTest : public PageInspectorRowsTest, public testing::WithParamInterface<SubPagesCase>
{
};

}

TEST_P(HasSubPagesRowTest, Toggle)
{
    const SubPagesCase& c = GetParam();
    claPage& page = AddPage(2, 1);
    page.Bag().SetValue(claPage::HasSubPagesKey, c.hasSubPages);
    // The feed is on in each case, so a false afterwards can only come from the click. That
    // happens when sub pages are cleared without a child: true becomes false and the feed ends
    // with it.
    page.Bag().SetValue(claPage::HasNewsFeedKey, true);
    if (c.hasChild)
        AddPage(3, 2);
    claPropertyEditHasSubPages row(page.Dyn, QStringLiteral("Sub"), claPage::HasSubPagesKey, &project, &page);
    row.CallAction(10, 5, 200, 0);
    EXPECT_EQ(page.Bag().BooleanValue(claPage::HasSubPagesKey), c.expectedSubPages);
    EXPECT_EQ(page.Bag().BooleanValue(claPage::HasNewsFeedKey), c.expectedFeed);
    EXPECT_EQ(messages, c.refused ? QStringList{Text("PageDeleteAllSubPages")} : QStringList());
    // An accepted click refreshes the pages list exactly once; a refused one must leave it alone.
    EXPECT_EQ(editor.PagesListUpdates, c.refused ? 0 : 1);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PageInspectorRows, HasSubPagesRowTest,
                         testing::Values(SubPagesCase{"ClearingWithoutChildrenEndsTheFeed", true, false, false, false, false},
                                         SubPagesCase{"SettingKeepsTheFeed", false, false, true, true, false},
                                         SubPagesCase{"ClearingWithAChildIsRefused", true, true, true, true, true},
                                         SubPagesCase{"SettingWithAChildIsRefused", false, true, false, true, true}),
                         [](const testing::TestParamInfo<SubPagesCase>& info) { return std::string(info.param.name); });

// The common rows of a selected item.

TEST_F(PageInspectorRowsTest, ASelectedItemShowsTheCommonSectionThenItsKindsSections)
{
    auto item = claPageItem::New<TestItem>(&project, NewBag());
    item->CallBuildPropertiesSelected(inspector);
    ASSERT_EQ(inspector.Section.Count(), 1);
    EXPECT_EQ(inspector.Section(1)->Title, Text("ItemPropertyItem"));
    const QStringList rows = Describe(*inspector.Section(1));
    // Only the fixed start, the fixed end and the number of separators are compared, so the rows
    // between them may change without breaking the test.
    EXPECT_EQ(rows.mid(0, 5), (QStringList{"Left", "Top", "Width", "Height", "-"}));
    EXPECT_EQ(rows.mid(rows.size() - 3), (QStringList{"code", "code", "HtmlId"}));
    EXPECT_EQ(rows.count(QStringLiteral("-")), 4);
    // The inspector takes over the item's own open state, so sections opened by the user stay with
    // the item. The edit mode test below expects the opposite.
    EXPECT_EQ(inspector.Open, item->PropertiesOpen);
    EXPECT_EQ(inspector.Open->Default, 2);
}

TEST_F(PageInspectorRowsTest, ALockedItemShowsTheLockedMessageOnly)
{
    auto item = claPageItem::New<TestItem>(&project, NewBag());
    item->Bag().SetValue(QStringLiteral("Locked"), true);
    item->CallBuildPropertiesSelected(inspector);
    ASSERT_EQ(inspector.Section.Count(), 1);
    EXPECT_EQ(Describe(*inspector.Section(1)), QStringList{"message"});
}

TEST_F(PageInspectorRowsTest, TheEditModeInspectorOpensOnlyItsFirstSectionEachTime)
{
    auto item = claPageItem::New<TestItem>(&project, NewBag());
    // Edit mode gets a fresh open state on each call, with section 1 as default, where the
    // selected item has 2. Comparing the pointers shows that nothing is carried over from the item
    // or from the call before.
    item->CallBuildProperties(inspector);
    ASSERT_TRUE(inspector.Open);
    EXPECT_EQ(inspector.Open->Default, 1);
    EXPECT_NE(inspector.Open, item->PropertiesOpen);
    const auto first = inspector.Open;
    item->CallBuildProperties(inspector);
    EXPECT_NE(inspector.Open, first);
}

// The two commands that put the selected item into item edit mode.

namespace {

// Answers the request to enter edit mode with a preset value and notes each point it was asked
// with, so a test can see both the question and the effect of the answer.
class ActivatedItem : public TestItem
{
public:
    bool Accepts = true;
    QList<QPoint> Asked;

protected:
    bool Event_EditActivate(int32_t x, int32_t y) override
    {
        Asked << QPoint(x, y);
        return Accepts;
    }
};

struct ContentCommandCase
{
    const char* name;
    bool accepts;
    bool viaMenu;
};

class ContentCommandTest : public PageInspectorRowsTest, public testing::WithParamInterface<ContentCommandCase>
{
};

}

TEST_P(ContentCommandTest, EntersItemEditModeOnlyWhenTheItemAccepts)
{
    claPageArea area(&project, NewBag(), 2, QString());
    auto item = claPageItem::New<ActivatedItem>(&project, NewBag());
    item->Accepts = GetParam().accepts;
    // The item is entered in both lists: the area owns it through Item, and Selected marks it as
    // the one the commands act on.
    area.Item.Append(item);
    area.Selected.Append(item);
    if (GetParam().viaMenu) {
        claMenuEditContentPageItem entry(&area);
        EXPECT_EQ(entry.text(), Text("ContexualMenuEditContent"));
        entry.trigger();
    } else {
        claPropertyEditButtonContentPageItem button(&area);
        // The button's action answers false whether or not the item accepts, so this result says
        // nothing about edit mode; EditSelectedItem does.
        EXPECT_FALSE(button.CallAction(190, 5, 200, 0));
    }
    // Menu entry and button must ask with the same point. Comparing the whole list also catches an
    // item that is asked twice or not at all.
    EXPECT_EQ(item->Asked, QList<QPoint>{QPoint(-32000, -32000)});
    EXPECT_EQ(area.EditSelectedItem, GetParam().accepts);
    // A refusal leaves the editor untouched: no edit mode and no selection update.
    EXPECT_EQ(editor.SelectionUpdates, GetParam().accepts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(PageInspectorRows, ContentCommandTest,
                         testing::Values(ContentCommandCase{"MenuEntryAccepted", true, true},
                                         ContentCommandCase{"MenuEntryRefused", false, true},
                                         ContentCommandCase{"ButtonAccepted", true, false},
                                         ContentCommandCase{"ButtonRefused", false, false}),
                         [](const testing::TestParamInfo<ContentCommandCase>& info) { return std::string(info.param.name); });
