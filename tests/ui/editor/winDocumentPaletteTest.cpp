/*
 * Drives the tool palette of a document window as the shown page changes between selecting and
 * editing. The fixture opens a window, selects page 1 and makes sure it has an area, then the
 * tests start or stop editing that area and read the tools the canvas offers. Mouse behaviour is
 * checked with simulated moves.
 */
#include "DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "editor/claPagesList.h"
#include "editor/claToolsCanvas.h"
#include "pages/claItemKinds.h"
#include "pages/claPage.h"
#include "pages/claToolPageArea.h"

#include <QDir>
#include <QTest>

namespace {

class DocumentPaletteTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        Window = &Shell->NewFile();
        ASSERT_TRUE(Window->lstPages->Select({PageListRow::Page, 1}));
        // A bare pointer into the page the editor holds, good for as long as the editor shows it.
        Page = Window->canEditor->Page.get();
        // The tests select area 1 and edit it, so a page that comes without areas is given one.
        if (Page->Area.IsEmpty())
            Page->Area.Append(std::make_shared<claPageArea>(&Window->Project(), std::make_shared<claDynamicVariables>(),
                                                            Window->Project().GetId(), QString()));
    }

    claTools& Palette() { return Window->canTools->Tools; }

    QStringList HelpTags()
    {
        QStringList tags;
        for (const auto& tool : Palette().Tool)
            tags << tool->HelpTag;
        return tags;
    }

    static QString Text(const char* key) { return Multilingual::GetString(QLatin1String(key)); }

    // Keeps the palette's look in the folder PAVLUNE_SCREENSHOTS names.
    void Keep(const QString& name)
    {
        // With the variable unset the folder is empty and no picture is written.
        const QString folder = qEnvironmentVariable("PAVLUNE_SCREENSHOTS");
        if (!folder.isEmpty())
            Window->canTools->grab().save(QDir(folder).filePath(name));
    }

    winDocument* Window = nullptr;
    claPage* Page = nullptr;
};

TEST_F(DocumentPaletteTest, AShownPageOffersThePageAreaTool)
{
    ASSERT_EQ(Palette().Tool.Count(), 1);
    EXPECT_NE(dynamic_cast<claToolPageArea*>(Palette().Tool(1).get()), nullptr);
    EXPECT_EQ(Palette().Editor, Window->canEditor);
    Keep(QStringLiteral("palette-page.png"));
}

TEST_F(DocumentPaletteTest, AnAreaInEditModeOffersTheItemToolsOfTheRegisteredKinds)
{
    Page->ChangeSelection(1);
    Page->StartEdit();
    QStringList expected;
    // The caption key repeats the tag: Picture gives PictureToolPicture, the key the tooltip test
    // below expects for tool 2.
    for (const QString& tag : claItemKinds::PaletteOrder())
        expected << Multilingual::GetString(tag + QStringLiteral("Tool") + tag);
    EXPECT_EQ(HelpTags(), expected);
    Keep(QStringLiteral("palette-area.png"));
    // Leaving edit mode must bring back the single page area tool.
    Page->StopEdit();
    EXPECT_EQ(Palette().Tool.Count(), 1);
}

TEST_F(DocumentPaletteTest, PointingAtAToolLightsItAndMovesTheTooltipOverIt)
{
    Page->ChangeSelection(1);
    Page->StartEdit();
    // Paints at once instead of queuing it, so the tools are drawn before their positions are
    // read.
    Window->canTools->repaint();
    // Ten pixels inside the left edge of the second tool; tools count from 1.
    const int x = Palette().ToolPos(2) + 10;
    QTest::mouseMove(Window->canTools, QPoint(x, 20));
    EXPECT_EQ(Palette().SelectedTool, Palette().Tool(2));
    EXPECT_EQ(Window->canTools->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(Window->canHelpTag->toolTip(), Text("PictureToolPicture"));
    EXPECT_EQ(Window->canHelpTag->geometry().left(), Palette().ToolPos(2));
    // The tooltip lies over the tool, so it has to let mouse events through to the palette
    // beneath.
    EXPECT_TRUE(Window->canHelpTag->testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
