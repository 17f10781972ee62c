#include "DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "editor/claPagesList.h"
#include "pages/claPage.h"

#include <QScrollBar>

namespace {

class DocumentPanelsTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        Window = &Shell->NewFile();
    }

    winDocument* Window = nullptr;
};

TEST_F(DocumentPanelsTest, SelectingAPageRowShowsThePageInTheCanvasAndTitlesTheWindow)
{
    ASSERT_TRUE(Window->lstPages->Select({PageListRow::Page, 1}));
    ASSERT_TRUE(Window->canEditor->Page);
    EXPECT_EQ(Window->canEditor->Page->Id(), 1);
    EXPECT_EQ(Window->ShownPage(), Window->canEditor->Page);
    EXPECT_TRUE(Window->windowTitle().contains(Window->canEditor->Page->Bag().StringValue(claPage::TitleKey)));
    Window->lstPages->clearSelection();
    EXPECT_FALSE(Window->canEditor->Page);
}

} // namespace

namespace {

// The shipped designs hang their pages from page 1, as every project does.
TEST_F(DocumentWindowFixture, TheStartPageOfAShippedDesignIsShownWhenItsRowIsSelected)
{
    App::ReadFile(QStringLiteral(PAVLUNE_SOURCE_DATA "/Designs/Forest.pvd"), true, nullptr);
    FinishJobs();
    ASSERT_EQ(App::DocumentWindow().Count(), 1);
    auto* window = dynamic_cast<winDocument*>(App::DocumentWindow()(1));
    ASSERT_TRUE(window->lstPages->Select({PageListRow::Page, 1}));
    ASSERT_TRUE(window->canEditor->Page);
    EXPECT_EQ(window->canEditor->Page.get(), window->Project().GetPage(1).get());
}

} // namespace
