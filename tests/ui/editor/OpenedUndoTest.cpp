#include "DocumentWindowFixture.h"

#include "editor/claPageOperations.h"
#include "editor/claUndoManager.h"
#include "support/MediaEntries.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A site saved to a file and opened in a window of its own: the start page and page 2, whose
// area shows a picture of the media library.
class OpenedUndoTest : public DocumentWindowFixture
{
protected:
    winDocument& OpenSite()
    {
        winDocument& source = Shell->NewFile();
        claProject& project = source.Project();
        AddMediaEntries(*project.Media, {{1, RedPng(3, 2)}});
        auto page = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), project.GetId(), 1,
                                              QStringLiteral("second"));
        project.Page.Append(page);
        auto area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), project.GetId(),
                                                  QString());
        area->Bag().SetValue(QStringLiteral("HasBackgroundImage"), true);
        area->Bag().SetValue(QStringLiteral("BackgroundImage"), 1);
        page->Area.Append(area);
        SaveAnswer = mFolder.filePath(QStringLiteral("site.pvp"));
        source.FileSaveAs_Action();
        source.close();
        App::ReadFile(SaveAnswer, false, nullptr);
        FinishJobs();
        auto* opened = dynamic_cast<winDocument*>(App::DocumentWindow()(App::DocumentWindow().Count()));
        if (!opened)
            throw std::runtime_error("the site did not open");
        return *opened;
    }

    // The bytes the window's project saves as now.
    QByteArray Saved(winDocument& window)
    {
        const QString path = mFolder.filePath(QStringLiteral("state.pvp"));
        EXPECT_EQ(DocumentWindowBase::WriteProjectFile(window.Project(), path), QString());
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Changes the title of a page and records the change as the canvas does.
    static void EditPage(winDocument& window, int32_t id, const QString& title)
    {
        const PagePtr page = window.Project().GetPage(id);
        page->Bag().SetValue(claPage::TitleKey, title);
        claUndoManager::Of(window.Project()).SavePageForUndo(page.get(), nullptr);
    }

    static void StepAll(winDocument& window, bool (winDocument::*step)(), bool (claUndoManager::*can)() const)
    {
        while ((claUndoManager::Of(window.Project()).*can)())
            (window.*step)();
    }

private:
    QTemporaryDir mFolder;
};

// The picture comes back from the library read with the opened project: the step that took it
// away kept no copy of it.
TEST_F(OpenedUndoTest, UndoingTheRemovalOfAPictureRightAfterOpeningBringsItBack)
{
    winDocument& window = OpenSite();
    const QByteArray opened = Saved(window);
    const PagePtr page = window.Project().GetPage(2);
    page->Area(1)->Bag().SetValue(QStringLiteral("HasBackgroundImage"), false);
    page->Area(1)->Bag().SetValue(QStringLiteral("BackgroundImage"), 0);
    claUndoManager::Of(window.Project()).SavePageForUndo(page.get(), nullptr);
    window.EditUndo_Action();
    EXPECT_EQ(Saved(window), opened);
}

TEST_F(OpenedUndoTest, UndoBackToTheOpenedStateGivesTheOpenedProjectEveryTime)
{
    winDocument& window = OpenSite();
    const QByteArray opened = Saved(window);
    EditPage(window, 2, QStringLiteral("First"));
    ASSERT_TRUE(window.lstPages->Select({PageListRow::Page, 1}));
    ASSERT_TRUE(claPageOperations::Add(*window.lstPages));
    EditPage(window, 1, QStringLiteral("Second"));
    const QByteArray edited = Saved(window);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        StepAll(window, &winDocument::EditUndo_Action, &claUndoManager::CanUndo);
        EXPECT_EQ(Saved(window), opened);
        StepAll(window, &winDocument::EditRedo_Action, &claUndoManager::CanRedo);
        EXPECT_EQ(Saved(window), edited);
    }
}

} // namespace
