/*
 * Checks the check box row that switches a page's news feed, and the inspector section of an item
 * kind that is not supported. SetUp builds a start page with three children and replaces the
 * dialog runner, so that a refusal lands as text in a list. The feed tests set flags in the pages'
 * bags, click the row once and compare the stored flag with the collected messages.
 */
#include "services/App.h"
#include "services/MessageDialog.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyMessage.h"
#include "model/claProject.h"
#include "pages/claItemNotSupported.h"
#include "pages/claPage.h"
#include "pages/claPropertyEditCheckboxPageFeed.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include <gtest/gtest.h>

namespace {

class PageFeedRowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // The runner captures the fixture, so TearDown has to take it out again; a dialog shown
        // later would otherwise write into a destroyed list.
        MessageDialog::SetRunner([this](const MessageDialog& dialog) {
            messages << dialog.Explanation;
            return MessageDialog::Button::Action;
        });
        // Page 1 gets parent 0, the others parent 1. Lists count from one, so here position and id
        // agree: Page(3) has id 3.
        for (int32_t id : {1, 2, 3, 4})
            AddPage(id, id == 1 ? 0 : 1);
    }
    void TearDown() override { MessageDialog::SetRunner(nullptr); }

    claPage& AddPage(int32_t id, int32_t parent)
    {
        project.Page.Append(std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), id, parent, QString()));
        return *project.Page(project.Page.Count());
    }

    // Clicks the row's check box of page 1 and answers the stored value.
    bool ClickFeedOfStartPage()
    {
        claPage& page = *project.Page(1);
        claPropertyEditCheckboxPageFeed row(page.Dyn, QStringLiteral("Feed"), QStringLiteral("HasNewsFeed"), &project, &page);
        row.CallAction(10, 5, 200, 0);
        return page.Bag().BooleanValue(QStringLiteral("HasNewsFeed"));
    }

    claProject project;
    QStringList messages;
};

}

TEST_F(PageFeedRowTest, TurnsOnWithoutChildFeeds)
{
    EXPECT_TRUE(ClickFeedOfStartPage());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PageFeedRowTest, RefusesWhileAChildHasAFeed)
{
    project.Page(3)->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
    // Two children have feeds, yet the refusal is expected once, not once per child.
    project.Page(4)->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
    EXPECT_FALSE(ClickFeedOfStartPage());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), Multilingual::GetString(QStringLiteral("PageDeleteAllNewsfeed")));
}

TEST_F(PageFeedRowTest, GrandchildrenDoNotCount)
{
    // Page 5 hangs below page 2, so the start page has a feed beneath it but none in a direct
    // child.
    AddPage(5, 2).Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
    EXPECT_TRUE(ClickFeedOfStartPage());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PageFeedRowTest, TurningOffIsNeverRefused)
{
    // The flag starts as true, so the false expected below means that the click worked, unlike in
    // the refusal test.
    project.Page(1)->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
    project.Page(2)->Bag().SetValue(QStringLiteral("HasNewsFeed"), true);
    EXPECT_FALSE(ClickFeedOfStartPage());
    EXPECT_TRUE(messages.isEmpty());
}

namespace {

class OpenInspector : public claItemNotSupported
{
public:
    void Build(claProperties& inspector) { Event_BuildPropertiesSelected(inspector); }
};

}

TEST_F(PageFeedRowTest, PlaceholderNamesItsKindInTheInspector)
{
    auto item = claPageItem::New<OpenInspector>(&project, std::make_shared<claDynamicVariables>());
    item->Bag().SetValue(QStringLiteral("Type"), QStringLiteral("Video"));
    claProperties inspector;
    item->Build(inspector);
    ASSERT_EQ(inspector.Section.Count(), 1);
    EXPECT_EQ(inspector.Section(1)->Title, QStringLiteral("Item not supported"));
    auto message = std::dynamic_pointer_cast<claPropertyMessage>(inspector.Section(1)->Properties(1));
    // The cast gives null for a row of another kind; the assertion stops the test before the
    // pointer is used.
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->Message.contains(QStringLiteral("\"Video\"")));
    EXPECT_TRUE(message->Message.contains(App::LongVersion()));
}
