#include "DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "items/text/claItemText.h"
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
        Text = text.get();
        Window->canEditor->resize(700, 600);
    }

    winDocument* Window = nullptr;
    claItemText* Text = nullptr;
};

TEST_F(OutgrownItemTest, AnItemThatItsFirstDrawingFindsTooSmallIsFittedAndTheAreasBelowMoveDown)
{
    claEditor& editor = *Window->canEditor;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    editor.repaint();
    const claPageArea& below = *editor.Page->Area(2);
    const auto fitted = [&] {
        const int32_t bottom = Text->DrawContentY + Text->MinHeight;
        return Text->MinHeight > 20 && Text->Bag().IntegerValue(claPageItem::HeightKey) >= Text->MinHeight
            && below.DrawY >= bottom;
    };
    // Nothing else paints meanwhile: the canvas must fit the text on its own.
    EXPECT_TRUE(QTest::qWaitFor(fitted, 3000)) << "text " << Text->MinHeight << " high, box "
                                               << Text->Bag().IntegerValue(claPageItem::HeightKey)
                                               << ", area below at " << below.DrawY;
    EXPECT_FALSE(editor.Page->HasOutgrownItem());
}

}
