/*
 * Drives a document window by key presses and checks where the focus goes and what the keys do
 * there. Press sends each key to the widget that has the focus at that moment, so a test first
 * gives the focus to a region and the keys after that act on it. FocusFrameTest runs once for each
 * region name and compares pictures of that region without and with the focus.
 */
#include "DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "editor/claPagesList.h"
#include "editor/claToolsCanvas.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "pages/claPage.h"

#include <QScrollBar>
#include <QTest>

namespace {

// A new document with its start page shown, in the active window: the regions a keyboard user
// moves between with Tab.
class DocumentKeyboardTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        Window = &Shell->NewFile();
        Window->show();
        QApplication::setActiveWindow(Window);
        // Selecting the start page gives the canvas its page, which the palette test dereferences;
        // a failure here keeps the test body from running.
        ASSERT_TRUE(Window->lstPages->Select({PageListRow::Page, 1}));
        QCoreApplication::processEvents();
    }

    QWidget* Control(const char* name) { return Window->findChild<QWidget*>(QLatin1String(name)); }

    static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    claProperties& Inspector() { return *Window->canProperties->Properties; }
    claPropertiesKeyboard& Keys() { return Window->canProperties->Keyboard; }

    winDocument* Window = nullptr;
};

TEST_F(DocumentKeyboardTest, TabReachesThePageListCanvasPaletteAndInspector)
{
    Window->canEditor->setFocus();
    QStringList reached;
    // The name is noted after the press, so canEditor, where the walk starts, counts only when Tab
    // comes round to it again.
    for (int i = 0; i < 20; ++i) {
        Press(Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    for (const char* region : {"lstPages", "canEditor", "canTools", "canProperties"})
        EXPECT_TRUE(reached.contains(QLatin1String(region))) << region << " not in " << reached.join(' ').toStdString();
}

class FocusFrameTest : public DocumentKeyboardTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(FocusFrameTest, TheFocusedControlShowsAFrame)
{
    QWidget* control = Control(GetParam());
    ASSERT_TRUE(control);
    // Takes the focus away from the control, so that the first picture is the one without a frame.
    Window->scrVertical->setFocus();
    const QImage without = control->grab().toImage();
    control->setFocus();
    ASSERT_TRUE(control->hasFocus());
    EXPECT_NE(control->grab().toImage(), without);
}

INSTANTIATE_TEST_SUITE_P(Regions, FocusFrameTest, testing::Values("lstPages", "canEditor", "canTools", "canProperties"));

TEST_F(DocumentKeyboardTest, TheInspectorIsWalkedWithTheArrowsAndOpenedWithReturn)
{
    Window->canProperties->setFocus();
    ASSERT_FALSE(Inspector().Section.IsEmpty());
    // Row 0 is the section's header; rows from 1 on lie inside it.
    EXPECT_EQ(Keys().Current, (claPropertiesKeyboard::Place{1, 0}));
    const bool firstOpen = Inspector().IsSectionOpen(1);
    Press(Qt::Key_Return);
    EXPECT_NE(Inspector().IsSectionOpen(1), firstOpen);
    // Return toggles the section, so one that began open is closed now and needs a second press
    // before Down can enter its rows.
    if (!Inspector().IsSectionOpen(1))
        Press(Qt::Key_Return);
    ASSERT_TRUE(Inspector().IsSectionOpen(1));
    // Down goes on to the section's first row, right below its header.
    const QRect header = Keys().CurrentPlace(Inspector(), Window->canProperties->width(), Window->canProperties->ScrollY);
    Press(Qt::Key_Down);
    EXPECT_EQ(Keys().Current.Section, 1);
    EXPECT_GE(Keys().Current.Row, 1);
    const QRect row = Keys().CurrentPlace(Inspector(), Window->canProperties->width(), Window->canProperties->ScrollY);
    EXPECT_GT(row.top(), header.top());
    Press(Qt::Key_Up);
    EXPECT_EQ(Keys().Current, (claPropertiesKeyboard::Place{1, 0}));
}

TEST_F(DocumentKeyboardTest, ReturnOnTheLitPaletteToolPlacesItsObject)
{
    claPage& page = *Window->canEditor->Page;
    // Counted beforehand because the start page may already hold areas.
    const int areas = page.Area.Count();
    Window->canTools->setFocus();
    Press(Qt::Key_Right);
    ASSERT_TRUE(Window->canTools->Tools.SelectedTool);
    EXPECT_EQ(Window->canTools->Tools.SelectedTool, Window->canTools->Tools.Tool(1));
    Press(Qt::Key_Return);
    EXPECT_EQ(page.Area.Count(), areas + 1);
}

} // namespace
