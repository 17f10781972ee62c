/*
 * Checks how the parts of a document window work together: the page list, the canvas, the scroll
 * bars, the inspector and undo. Most tests act on one part, by selecting a row, emitting a signal
 * or clicking, and read the result in another. Others open, save and reopen projects and look at
 * which windows and inspector rows result. Reading a file runs as a job, so those tests call
 * FinishJobs before they look.
 */
#include "DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "editor/claPagesList.h"
#include "editor/claUndoManager.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "pages/claPage.h"

#include "inspector/claProperties.h"
#include "inspector/claPropertyEdit.h"
#include "inspector/claPropertyEditSection.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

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
    // Clearing the list's selection must also empty the canvas.
    Window->lstPages->clearSelection();
    EXPECT_FALSE(Window->canEditor->Page);
}

// The same signal is sent twice, with the lock on and then off. Locked, it marks the window
// changed but records no undo step; unlocked, it records one.
TEST_F(DocumentPanelsTest, AnInspectorChangeRecordsAPageStepUnlessATextEditLocksUndo)
{
    ASSERT_TRUE(Window->lstPages->Select({PageListRow::Page, 1}));
    Window->canEditor->SetLockUndo(true);
    emit Window->canProperties->PropertyChanged();
    EXPECT_TRUE(Window->SaveChanged);
    EXPECT_FALSE(claUndoManager::Of(Window->Project()).CanUndo());

    Window->canEditor->SetLockUndo(false);
    emit Window->canProperties->PropertyChanged();
    EXPECT_TRUE(claUndoManager::Of(Window->Project()).CanUndo());
}

TEST_F(DocumentPanelsTest, TheCanvasSetsTheScrollRangesAndAWheelTurnScrollsItByItsRawDelta)
{
    // The control's name is spelled this way in the window; a corrected spelling would not find
    // it.
    auto* horizontal = qobject_cast<QScrollBar*>(Window->Control(QStringLiteral("scrHorizotal")));
    auto* vertical = qobject_cast<QScrollBar*>(Window->Control(QStringLiteral("scrVertical")));
    emit Window->canEditor->SetScrollMaximum(50, 60);
    EXPECT_EQ(horizontal->maximum(), 50);
    EXPECT_EQ(vertical->maximum(), 60);
    // The start page is wider than the canvas, so the canvas reports a horizontal range.
    ASSERT_TRUE(Window->lstPages->Select({PageListRow::Page, 1}));
    Window->canEditor->Refresh();
    // A scroll bar clamps its value to its range: with a maximum of 5, the turn by 7 below would
    // end at 5 and the test would fail for the wrong reason.
    ASSERT_GE(horizontal->maximum(), 7);
    emit Window->canEditor->MouseWheel(0, 0, 7, 0);
    EXPECT_EQ(horizontal->value(), 7);
    // The canvas must follow the bar, so its own offset is checked as well.
    EXPECT_EQ(Window->canEditor->ScrollX, 7);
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
    // Compares addresses: the canvas shows the project's own page object, not a copy of it.
    EXPECT_EQ(window->canEditor->Page.get(), window->Project().GetPage(1).get());
}

} // namespace

namespace {

// The inspector of a window that shows nothing holds the rows of the window's own project.
void ExpectProjectRows(winDocument& window)
{
    const claProperties& inspector = *window.canProperties->Properties;
    // Section(1) is read next, so an empty inspector has to end the helper here.
    ASSERT_FALSE(inspector.Section.IsEmpty());
    EXPECT_EQ(inspector.Section(1)->Title, Multilingual::GetString(QStringLiteral("ProjectPropertyProject")));
    int rows = 0;
    for (const PropertyElementPtr& row : inspector.Section(1)->Properties)
        if (const auto* edit = dynamic_cast<const claPropertyEdit*>(row.get()); edit && edit->Dyn) {
            // The address ties each row to this window's project; rows left from another project
            // could have equal values and still fail here.
            EXPECT_EQ(edit->Dyn.get(), &window.Project().Bag());
            ++rows;
        }
    // Without this, an inspector whose rows hold no values would pass, since the loop would
    // compare nothing.
    EXPECT_GT(rows, 0);
}

// Covers three ways to get a window: OpenNew, the shell's NewFile, and a file saved and opened
// again.
TEST_F(DocumentWindowFixture, ANewOrOpenedWindowShowsTheProjectsRows)
{
    ExpectProjectRows(*winDocument::OpenNew());
    winDocument& created = Shell->NewFile();
    ExpectProjectRows(created);
    QTemporaryDir folder;
    winDocument* opened = SavedAndReopened(created, folder.filePath(QStringLiteral("Rows.pvp")));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->File, SaveAnswer);
    ExpectProjectRows(*opened);
}

TEST_F(DocumentWindowFixture, ARefusedDamagedFileLeavesNoWindowMadeForIt)
{
    QTemporaryDir folder;
    winDocument& source = Shell->NewFile();
    SaveAnswer = folder.filePath(QStringLiteral("Damaged.pvp"));
    source.FileSaveAs_Action();
    // With the source closed, the count is zero before the read, so a window found afterwards can
    // only come from the refused file.
    source.close();
    QFile file(SaveAnswer);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Cuts the last three bytes, which leaves a project file that begins properly but ends too
    // early.
    file.resize(file.size() - 3);
    file.close();
    ASSERT_EQ(App::DocumentWindow().Count(), 0);
    App::ReadFile(SaveAnswer, false, nullptr);
    FinishJobs();
    EXPECT_EQ(Messages.size(), 1) << "the refusal is told";
    EXPECT_EQ(App::DocumentWindow().Count(), 0);
    // The application's list might omit a window that is nevertheless on the screen, so the
    // visible top-level widgets are searched too.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<winDocument*>(widget) && widget->isVisible()) << widget->windowTitle().toStdString();
}

} // namespace

namespace {

// Looks for the very same row object by address, in every section.
bool Shows(const claProperties& inspector, const claPropertyElement* row)
{
    for (const SectionPtr& section : inspector.Section)
        for (const PropertyElementPtr& shown : section->Properties)
            if (shown.get() == row)
                return true;
    return false;
}

// A row whose click asks for the inspector's rebuild, as a changed value does, and then looks
// whether it is still among the rows.
class RebuildingRow : public claPropertyElement
{
public:
    // Keeps references, so the project and the inspector must outlive the row.
    RebuildingRow(claProject& project, const claProperties& inspector) : mProject(project), mInspector(inspector) {}

    int Actions = 0;
    bool ShownAfterAsking = false;

protected:
    int32_t Event_GetHeight() override { return claPropertyEdit::RowHeight; }
    bool Event_Action(int32_t, int32_t, int32_t, int32_t) override
    {
        ++Actions;
        // Asks for the rebuild in the middle of the action. If the rows were rebuilt right here,
        // this row would already be gone when the next line looks for it.
        mProject.UpdateSelection();
        ShownAfterAsking = Shows(mInspector, this);
        return true;
    }

private:
    claProject& mProject;
    const claProperties& mInspector;
};

TEST_F(DocumentWindowFixture, ARowThatAsksForARebuildFinishesBeforeTheRowsAreBuiltAgain)
{
    winDocument& window = NewWindowWithArea();
    claProperties& inspector = *window.canProperties->Properties;
    // Finds the first open section and adds up the heights of the closed ones above it. With two
    // closed sections of 20 each and the third open, open is 3 and top is 40.
    int open = 0;
    int32_t top = 0;
    for (int i = 1; i <= inspector.Section.Count() && open == 0; ++i) {
        if (inspector.IsSectionOpen(i))
            open = i;
        else
            top += inspector.Section(i)->GetHeight(false);
    }
    ASSERT_GT(open, 0);
    // The test holds its own share of the row, so its counters can still be read after the
    // inspector has dropped it.
    auto row = std::make_shared<RebuildingRow>(window.Project(), inspector);
    // Inserted as the first row, which puts it directly where the section's rows begin.
    inspector.Section(open)->Properties.Insert(1, row);
    // Half a row height below the start of the rows is the middle of the first one, as this row
    // reports RowHeight for its height.
    const QPoint onRow(window.canProperties->width() * 3 / 4, top + claPropertyEditSection::RowsHitTop + claPropertyEdit::RowHeight / 2);
    QTest::mouseClick(window.canProperties, Qt::LeftButton, {}, onRow);
    EXPECT_EQ(row->Actions, 1);
    EXPECT_TRUE(row->ShownAfterAsking) << "the rows were built again while the row acted";
    // The row was put in by hand, so a rebuild does not make it again; its absence shows that the
    // rebuild took place.
    EXPECT_FALSE(Shows(inspector, row.get())) << "the rows are built again once it has returned";
}

} // namespace
