#include "DocumentWindowFixture.h"

#include "editor/claPageOperations.h"
#include "editor/claUndoManager.h"
#include "services/MainTypes.h"
#include "services/Multilingual.h"
#include "pages/claItemKinds.h"
#include "support/BytesRead.h"
#include "support/CaseNames.h"
#include "support/MediaEntries.h"
#include "support/ReplacedFiles.h"
#include "support/Shell.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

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
        winDocument* opened = SavedAndReopened(source, mFolder.filePath(QStringLiteral("site.pvp")));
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
protected:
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

// The pictures are read from the opened file, and from each save on from the file it wrote: the
// files before it go, but for the one the first undo step reads, and another program writing into
// the file changes none of them.
TEST_F(OpenedUndoTest, PicturesAreReadFromTheFileLastOpenedOrSaved)
{
    winDocument& window = OpenSite();
    const QByteArray opened = Saved(window);
    QString file = window.File;
    for (int save = 1; save <= 2; ++save) {
        ASSERT_TRUE(window.Save(file, false, QStringLiteral("site"), MainTypes::Project(), false)) << save;
        EXPECT_TRUE(ReplacedFilesLetGo(mFolder.path(), 1)) << save;
    }
    RunShell(QStringLiteral("printf other > \"$0\""), file);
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

// A large site: pages holding an item of every kind, a template page and a template area. An
// Undo back to the opened state of one of them reads that one again from the opened file, not
// the whole project: in a project of 100,000 items that held the Undo up for seconds.
TEST_F(OpenedUndoTest, AnUndoBackToTheOpenedStateReadsOnlyWhatItPutsBack)
{
    winDocument& source = Shell->NewFile();
    claProject& project = source.Project();
    AddMediaEntries(*project.Media, {{1, RedPng(3, 2)}});
    const auto newArea = [&project] {
        auto area = std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), project.GetId(),
                                                  QString());
        area->Bag().SetValue(QStringLiteral("HasBackgroundImage"), true);
        area->Bag().SetValue(QStringLiteral("BackgroundImage"), 1);
        for (const QString& kind : claItemKinds::PaletteOrder()) {
            const PageItemPtr item = claItemKinds::Create(kind, &project, std::make_shared<claDynamicVariables>());
            // Room for what each kind shows: a gallery, a form or a menu shown smaller grows to it.
            item->Bag().SetValue(claPageItem::LeftKey, 10 * area->Item.Count());
            item->Bag().SetValue(claPageItem::WidthKey, 400);
            item->Bag().SetValue(claPageItem::HeightKey, 600);
            area->Item.Append(item);
        }
        return area;
    };
    for (int32_t n = 1; n <= 30; ++n) {
        auto page = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), project.GetId(), 1,
                                              QStringLiteral("page%1").arg(n));
        page->Bag().SetValue(claPage::FeedDescriptionKey, QString(100000, QLatin1Char('a' + n % 26)));
        page->Area.Append(newArea());
        project.Page.Append(page);
    }
    auto layout = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), project.GetId(), 0,
                                            QStringLiteral("Layout"));
    layout->Area.Append(newArea());
    project.TemplatePage.Append(layout);
    auto header = newArea();
    header->Bag().SetValue(claPageArea::NameKey, QStringLiteral("Header"));
    project.TemplateArea.Append(header);
    const QString path = mFolder.filePath(QStringLiteral("large.pvp"));
    winDocument* reopened = SavedAndReopened(source, path);
    ASSERT_TRUE(reopened);
    winDocument& window = *reopened;
    const qint64 fileSize = QFileInfo(path).size();
    ASSERT_GT(fileSize, 3'000'000);
    const QByteArray opened = Saved(window);
    const PagePtr page = window.Project().Page(20);
    const PagePtr templatePage = window.Project().TemplatePage(1);
    const PageAreaPtr templateArea = window.Project().TemplateArea(1);
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a page",
         [&] {
             page->Area(1)->Item.RemoveAt(1);
             claUndoManager::Of(window.Project()).SavePageForUndo(page.get(), nullptr);
         }},
        {"a template page",
         [&] {
             templatePage->Bag().SetValue(claPage::TitleKey, QStringLiteral("Changed"));
             claUndoManager::Of(window.Project()).SavePageForUndo(templatePage.get(), nullptr);
         }},
        {"a template area",
         [&] {
             templateArea->Item.RemoveAt(2);
             claUndoManager::Of(window.Project()).SavePageForUndo(nullptr, templateArea.get());
         }},
    };
    for (const auto& c : cases) {
        c.change();
        const qint64 before = BytesReadSoFar();
        ASSERT_GE(before, 0);
        window.EditUndo_Action();
        EXPECT_LT(BytesReadSoFar() - before, fileSize / 4) << c.what;
        EXPECT_TRUE(Saved(window) == opened) << c.what;
    }
}

// What happens to the opened file before the Undo back to the opened state.
struct FileFate
{
    const char* name;
    std::function<void(winDocument& window, const QString& path)> happen;
    // The file the window read is gone, not changed: the Undo still gives the opened project.
    bool readBack;
};

class OpenedFileFate : public OpenedUndoTest, public testing::WithParamInterface<FileFate>
{
};

void WriteFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(mode));
    ASSERT_EQ(file.write(bytes), bytes.size());
    // A clock coarser than the test could leave the time the file had when it was opened.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
}

TEST_P(OpenedFileFate, UndoReadsTheOpenedFileOrChangesNothing)
{
    winDocument& window = OpenSite();
    const QByteArray opened = Saved(window);
    EditPage(window, 2, QStringLiteral("Edited"));
    const QByteArray edited = Saved(window);
    GetParam().happen(window, SaveAnswer);
    Explanations.clear();
    window.EditUndo_Action();
    if (GetParam().readBack) {
        EXPECT_EQ(Saved(window), opened);
        EXPECT_TRUE(Explanations.isEmpty()) << Explanations.join("\n").toStdString();
        return;
    }
    EXPECT_EQ(Saved(window), edited);
    EXPECT_EQ(Explanations, QStringList{Multilingual::GetString(QStringLiteral("DocumentUndoOpenedChanged"))});
    EXPECT_TRUE(claUndoManager::Of(window.Project()).CanUndo());
    EXPECT_FALSE(claUndoManager::Of(window.Project()).CanRedo());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenedFileFate,
    testing::Values(
        FileFate{"Untouched", [](winDocument&, const QString&) {}, true},
        FileFate{"SavedHere", [](winDocument& window, const QString&) { window.FileSave_Action(); }, true},
        FileFate{"ReplacedByAnotherProgram",
                 [](winDocument&, const QString& path) {
                     WriteFile(path + QStringLiteral(".new"), "other", QIODevice::WriteOnly);
                     ASSERT_TRUE(QFile::remove(path));
                     ASSERT_TRUE(QFile::rename(path + QStringLiteral(".new"), path));
                 },
                 true},
        FileFate{"Deleted", [](winDocument&, const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, true},
        // Read whole, it would give another program's project in place of the opened one.
        FileFate{"CopiedOverByAnotherProgram",
                 [](winDocument& window, const QString& path) {
                     const PagePtr page = window.Project().GetPage(2);
                     const QString title = page->Bag().StringValue(claPage::TitleKey);
                     page->Bag().SetValue(claPage::TitleKey, QStringLiteral("Another program's"));
                     const QString other = path + QStringLiteral(".other");
                     ASSERT_EQ(DocumentWindowBase::WriteProjectFile(window.Project(), other), QString());
                     page->Bag().SetValue(claPage::TitleKey, title);
                     QFile copy(other);
                     ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
                     WriteFile(path, copy.readAll(), QIODevice::WriteOnly | QIODevice::Truncate);
                 },
                 false},
        FileFate{"DamagedByAnotherProgram",
                 [](winDocument&, const QString& path) {
                     WriteFile(path, QByteArray(64, 'x'), QIODevice::ReadWrite);
                 },
                 false}),
    CaseNames<FileFate>([](const FileFate& fate) { return QString::fromLatin1(fate.name); }));

} // namespace
