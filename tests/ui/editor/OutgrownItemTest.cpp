#include "DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "support/TextItems.h"

#include <QTest>

namespace {

// A page of two areas whose first holds a text in a box shorter than its lines, as on a page not
// shown since its text or a menu's folder grew: only drawing the text tells its height.
class OutgrownItemTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        Window = &NewWindowWithArea();
        claPage& page = *Window->canEditor->Page;
        page.Area.Append(std::make_shared<claPageArea>(&Window->Project(), std::make_shared<claDynamicVariables>(),
                                                       Window->Project().GetId(), QString()));
        // As wide as the page, so the second area stands below the first.
        for (const PageAreaPtr& area : page.Area)
            area->Bag().SetValue(claPageArea::WidthKey, page.Bag().IntegerValue(claPage::WidthKey));
        const auto text = NewTextItem(Window->Project(), QRect(10, 10, 200, 20),
                                      QStringLiteral("A line\rof a text\rthat takes\rmore room\rthan its box\rgives it"));
        page.Area(1)->Item.Append(text);
        Window->canEditor->resize(700, 600);
    }

    // Waits until the shown page's text has a box as high as its lines and the second area
    // stands below it, with nothing else painting meanwhile: the canvas must fit it on its own.
    void ExpectFitted() const
    {
        const claPage& page = *Window->canEditor->Page;
        const claPageItem& text = *page.Area(1)->Item(1);
        const claPageArea& below = *page.Area(2);
        const auto fitted = [&] {
            const int32_t bottom = text.DrawContentY + text.MinHeight;
            return text.MinHeight > 20 && text.Bag().IntegerValue(claPageItem::HeightKey) >= text.MinHeight
                && below.DrawY >= bottom;
        };
        EXPECT_TRUE(QTest::qWaitFor(fitted, 3000)) << "text " << text.MinHeight << " high, box "
                                                   << text.Bag().IntegerValue(claPageItem::HeightKey)
                                                   << ", area below at " << below.DrawY;
        EXPECT_FALSE(page.HasOutgrownItem());
    }

    winDocument* Window = nullptr;
};

TEST_F(OutgrownItemTest, AnItemThatItsFirstDrawingFindsTooSmallIsFittedAndTheAreasBelowMoveDown)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    Window->canEditor->repaint();
    ExpectFitted();
}

// The Undo lays the page out by a drawing of its own to keep the view, so the painting that
// follows already knows the text's height and raises its box while placing it.
TEST_F(OutgrownItemTest, AnUndoThatPutsTheItemBackInItsSmallBoxFitsItAgain)
{
    Window->SavePageForUndo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    Window->canEditor->repaint();
    ExpectFitted();
    Window->canEditor->Page->Bag().SetValue(claPage::TitleKey, QStringLiteral("Changed"));
    Window->SavePageForUndo();
    MainMenu::Instance().Trigger(QStringLiteral("EditUndo"));
    ASSERT_EQ(Window->canEditor->Page->Area(1)->Item(1)->Bag().IntegerValue(claPageItem::HeightKey), 20);
    ExpectFitted();
}

}
