#include "DocumentWindowFixture.h"

#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class SavePromptTest : public DocumentWindowFixture
{
protected:
    // A window whose project was saved to Site.pvp and changed since.
    winDocument& ChangedSavedWindow()
    {
        winDocument& window = Shell->NewFile();
        SaveAnswer = Path;
        window.FileSaveAs_Action();
        Saved = ReadAll(Path);
        window.Project().Bag().SetValue(claProject::PageUrlKey, QStringLiteral("http://example.org/changed"));
        window.SetSaveChanged();
        return window;
    }
    bool IsOpen(winDocument* window) const { return App::DocumentWindow().IndexOf(window) > 0; }

    QTemporaryDir Folder;
    QString Path = Folder.filePath(QStringLiteral("Site.pvp"));
    QByteArray Saved;
};

TEST_F(SavePromptTest, AnUnchangedWindowClosesWithoutAQuestion)
{
    winDocument* window = &Shell->NewFile();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(IsOpen(window));
}

TEST_F(SavePromptTest, SaveWritesTheFileAndCloses)
{
    winDocument* window = &ChangedSavedWindow();
    Answers = {MessageDialog::Button::Action};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Do you want to save the changes you made in \"Site\"?"));
    EXPECT_NE(ReadAll(Path), Saved);
    EXPECT_FALSE(IsOpen(window));
}

TEST_F(SavePromptTest, DontSaveClosesWithoutWriting)
{
    winDocument* window = &ChangedSavedWindow();
    Answers = {MessageDialog::Button::Alternate};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadAll(Path), Saved);
    EXPECT_FALSE(IsOpen(window));
}

TEST_F(SavePromptTest, CancelKeepsTheWindowOpenAndChanged)
{
    winDocument* window = &ChangedSavedWindow();
    Answers = {MessageDialog::Button::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(ReadAll(Path), Saved);
    EXPECT_TRUE(IsOpen(window));
    EXPECT_TRUE(Base(*window).SaveChanged);
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(SavePromptTest, AnUntitledWindowAsksForAFileAndStaysOpenWhenThatIsCancelled)
{
    winDocument* window = &Shell->NewFile();
    window->SetSaveChanged();
    Answers = {MessageDialog::Button::Action};
    SaveAnswer = QString();
    EXPECT_FALSE(window->close());
    ASSERT_EQ(Proposed.size(), 1);
    EXPECT_TRUE(Proposed[0].endsWith(Base(*window).SuggestionName + QStringLiteral(".pvp")));
    EXPECT_TRUE(IsOpen(window));
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(SavePromptTest, AFailedSaveKeepsTheWindowAndTheOldFile)
{
    winDocument* window = &ChangedSavedWindow();
    const int stillOpen = RunOnFullDisk(16, [&] {
        Answers = {MessageDialog::Button::Action};
        const bool closed = window->close();
        return !closed && IsOpen(window) && Base(*window).SaveChanged && window->isWindowModified() ? 0 : 1;
    });
    EXPECT_EQ(stillOpen, 0);
    EXPECT_EQ(ReadAll(Path), Saved);
}

TEST_F(SavePromptTest, ASecondSaveWritesTheSameBytes)
{
    winDocument& window = ChangedSavedWindow();
    window.FileSave_Action();
    const QByteArray first = ReadAll(Path);
    window.SetSaveChanged();
    window.FileSave_Action();
    EXPECT_EQ(ReadAll(Path), first);
    EXPECT_FALSE(Base(window).SaveChanged);
    EXPECT_EQ(App::Preferences().RecentFiles(1), Path);
}

TEST_F(SavePromptTest, FileSaveReturnsWithTheNewFileInPlace)
{
    winDocument& window = ChangedSavedWindow();
    window.FileSave_Action();
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Site.pvp[*]"));
    EXPECT_NE(ReadAll(Path), Saved);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Site.pvp")});
    // What File > Save wrote is what a revert reads, even at once.
    window.Project().Bag().SetValue(claProject::PageUrlKey, QStringLiteral("http://example.org/unsaved"));
    window.FileRevertToSaved_Action();
    FinishJobs();
    EXPECT_EQ(window.Project().Bag().StringValue(claProject::PageUrlKey), QStringLiteral("http://example.org/changed"));
}

TEST_F(SavePromptTest, FileSaveWhoseSyncFailsLeavesTheWindowChangedAndTheOldFileWhole)
{
    winDocument* window = &ChangedSavedWindow();
    const int answer = RunWithFailingSync([&] {
        window->FileSave_Action();
        // The failure is reported (its reason as the document save tests check it).
        if (!window->isWindowModified() || Messages.size() != 1)
            return 1;
        Answers = {MessageDialog::Button::Cancel};
        // The changes are still unsaved, so closing asks about them.
        return !window->close() && Messages.size() == 2 && Messages[1].startsWith(QStringLiteral("Do you want to save")) ? 0 : 2;
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(ReadAll(Path), Saved);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Site.pvp")});
}

TEST_F(SavePromptTest, RevertLoadsTheSavedFileIntoTheSameWindow)
{
    winDocument& window = ChangedSavedWindow();
    window.FileRevertToSaved_Action();
    FinishJobs();
    EXPECT_EQ(window.Project().Bag().StringValue(claProject::PageUrlKey), QString());
    EXPECT_FALSE(Base(window).SaveChanged);
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(App::DocumentWindow().Count(), 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Site.pvp[*]"));
}

TEST_F(SavePromptTest, QuittingAsksForEveryChangedWindowAndStopsAtCancel)
{
    winDocument* first = &ChangedSavedWindow();
    winDocument* second = &Shell->NewFile();
    second->SetSaveChanged();
    Answers = {MessageDialog::Button::Alternate, MessageDialog::Button::Cancel};
    EXPECT_FALSE(Shell->Quit());
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_FALSE(IsOpen(first));
    EXPECT_TRUE(IsOpen(second));
    Answers = {MessageDialog::Button::Alternate};
    EXPECT_TRUE(Shell->Quit());
    EXPECT_EQ(App::DocumentWindow().Count(), 0);
}

} // namespace
