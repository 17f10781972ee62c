/*
 * Tests what happens to the file on disk and to the window when a changed project is saved,
 * closed, reverted or quit. The fixture saves a project to Site.pvp, keeps those bytes and then
 * changes the project, so each test can tell an untouched file from a rewritten one. Dialog
 * answers are queued in Answers and SaveAnswer before a command runs, and the questions it asked
 * are read from Messages afterwards. The second half repeats its tests for three ways in which
 * another program may change the file, before or during a save.
 */
#include "DocumentWindowFixture.h"

#include "support/FullDisk.h"
#include "support/WriteWhileSaving.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A file that can't be opened yields a marker text instead of empty bytes, so a lost file shows up
// plainly in a failed comparison.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The default mode empties an existing file first, so the given bytes become its whole content.
void WriteAll(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    ASSERT_TRUE(file.open(mode));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Another program's project: shorter than the window's.
const QByteArray OtherProject = "another program's project";

// Another program saves as a careful program does: a new file renamed over the old one.
void RenamedOver(const QString& path)
{
    const QString written = path + QStringLiteral(".new");
    WriteAll(written, OtherProject);
    // The rename replaces the old file in one step, and the path then leads to a different file on
    // the disk.
    ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()), 0);
}

// Another program empties the file and writes it again.
void RewrittenInPlace(const QString& path)
{
    // The path still leads to the same file, but its size and content are new.
    WriteAll(path, OtherProject);
}

// Another program changes bytes in place a little later, leaving the size as it was.
void ChangedInPlaceLater(const QString& path)
{
    const QDateTime written = QFileInfo(path).lastModified();
    QByteArray bytes = ReadAll(path);
    // Inverts every bit of the last byte, so 0x0A becomes 0xF5: the content surely differs while
    // the size stays. The file must not be empty.
    bytes.back() = static_cast<char>(~bytes.back());
    QFile file(path);
    // ReadWrite keeps the content and starts at the beginning, so the bytes are written over the
    // old ones without the file being emptied first.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.setFileTime(written.addSecs(2), QFileDevice::FileModificationTime));
}

struct OtherSave
{
    const char* Name;
    // Called with the path of the saved project; it has to leave a readable file there that
    // differs from the saved one.
    void (*Write)(const QString& path);
};

class SavePromptTest : public DocumentWindowFixture
{
protected:
    // A window whose project was saved to Site.pvp and changed since.
    winDocument& ChangedSavedWindow()
    {
        winDocument& window = Shell->NewFile();
        SaveAnswer = Path;
        window.FileSaveAs_Action();
        // Taken before the project is changed, so these are the bytes a test expects when nothing
        // may have been written.
        Saved = ReadAll(Path);
        // A real change in the project, not just the changed mark: the tests rely on a new save
        // giving other bytes than Saved.
        window.Project().Bag().SetValue(claProject::PageUrlKey, QStringLiteral("http://example.org/changed"));
        window.SetSaveChanged();
        return window;
    }
    // The list counts from 1, so an index above zero means that the window is still listed.
    bool IsOpen(winDocument* window) const { return App::DocumentWindow().IndexOf(window) > 0; }
    // The project saved, its window closed and the file opened again as File > Open does.
    winDocument* ReopenedWindow()
    {
        winDocument& saved = ChangedSavedWindow();
        // Once saved, the window closes without a question, so no answer is queued for it.
        saved.FileSave_Action();
        saved.close();
        return Opened(Path);
    }

    // Must stay declared before Path, whose initializer uses it; members are initialized in the
    // order of their declaration.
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

// In the prompt on closing, Action saves, Alternate closes without saving and Cancel keeps the
// window. The question names the project without its extension.
TEST_F(SavePromptTest, SaveWritesTheFileAndCloses)
{
    winDocument* window = &ChangedSavedWindow();
    Answers = {MessageDialog::Button::Action};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Do you want to save the changes you made in \"Site\"?"));
    // The URL set after the first save is now in the file, so its bytes must differ.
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
    // The changed state is kept in two places, the document's own flag and the mark on the Qt
    // window, and both must survive the cancel.
    EXPECT_TRUE(Base(*window).SaveChanged);
    EXPECT_TRUE(window->isWindowModified());
}

// Choosing to save a project without a file leads on to the file dialog. Its null answer counts as
// a cancel, which must stop the closing too, or the changes would be lost.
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
    // The callback reports through its return value: 0 if the window stayed open and changed in
    // both places, otherwise 1.
    const int stillOpen = RunOnFullDisk(16, [&] {
        Answers = {MessageDialog::Button::Action};
        const bool closed = window->close();
        return !closed && IsOpen(window) && Base(*window).SaveChanged && window->isWindowModified() ? 0 : 1;
    });
    EXPECT_EQ(stillOpen, 0);
    EXPECT_EQ(ReadAll(Path), Saved);
}

// Saving an unchanged project must give identical bytes, so nothing that varies from one save to
// the next may get into the file.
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

// No FinishJobs follows the save: the file has to be complete when the command returns.
TEST_F(SavePromptTest, FileSaveReturnsWithTheNewFileInPlace)
{
    winDocument& window = ChangedSavedWindow();
    window.FileSave_Action();
    EXPECT_FALSE(window.isWindowModified());
    // The [*] is Qt's placeholder for the modified mark; windowTitle returns it as it was set,
    // whether the mark shows or not.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Site.pvp[*]"));
    EXPECT_NE(ReadAll(Path), Saved);
    // The folder must hold the project alone, with no temporary file of the save left beside it.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Site.pvp")});
    // What File > Save wrote is what a revert reads, even at once.
    window.Project().Bag().SetValue(claProject::PageUrlKey, QStringLiteral("http://example.org/unsaved"));
    // Unlike the save, the revert loads the file as a job, so the project may be read only after
    // FinishJobs.
    window.FileRevertToSaved_Action();
    FinishJobs();
    EXPECT_EQ(window.Project().Bag().StringValue(claProject::PageUrlKey), QStringLiteral("http://example.org/changed"));
}

TEST_F(SavePromptTest, FileSaveWhoseSyncFailsLeavesTheWindowChangedAndTheOldFileWhole)
{
    winDocument* window = &ChangedSavedWindow();
    // The answer tells which part failed: 1 if the failure was not reported or the window lost its
    // changed mark, 2 if closing did not ask again or did not stop at Cancel.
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
    // Site.pvp was first saved before the URL was set, so the revert brings back the project
    // without it.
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
    // One answer for each changed window, in the order they are asked. The first is closed without
    // saving, the second cancels, and the quit stops with the first window already gone.
    Answers = {MessageDialog::Button::Alternate, MessageDialog::Button::Cancel};
    EXPECT_FALSE(Shell->Quit());
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_FALSE(IsOpen(first));
    EXPECT_TRUE(IsOpen(second));
    // Just the second window is left to ask about, so one answer is enough.
    Answers = {MessageDialog::Button::Alternate};
    EXPECT_TRUE(Shell->Quit());
    EXPECT_EQ(App::DocumentWindow().Count(), 0);
}

TEST_F(SavePromptTest, FileSaveUnderAFileSizeLimitSaysWhyAndKeepsTheWindowChanged)
{
    winDocument* window = &ChangedSavedWindow();
    // The limit's signal would end the child without the program's own setting.
    const int answer = RunOnFullDisk(16, [&] {
        window->FileSave_Action();
        // The expected reason comes from the system's own text for the error, so the test does not
        // depend on its wording or language.
        const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
        return window->isWindowModified() && Explanations.size() == 1 && Explanations[0].contains(reason) ? 0 : 1;
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(ReadAll(Path), Saved);
}

// A missing file holds nobody's work that a save could overwrite, so there is nothing to ask.
TEST_F(SavePromptTest, AFileGoneFromTheDiskIsSavedAgainWithoutAQuestion)
{
    winDocument& window = ChangedSavedWindow();
    ASSERT_TRUE(QFile::remove(Path));
    window.FileSave_Action();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Path));
    EXPECT_FALSE(window.isWindowModified());
}

// The counterpart to the tests below: opening a file must itself record how it looks on disk, or
// the first save would take it for changed by another program.
TEST_F(SavePromptTest, AnOpenedFileNobodyChangedIsSavedWithoutAQuestion)
{
    winDocument* window = ReopenedWindow();
    ASSERT_TRUE(window);
    window->SetSaveChanged();
    window->FileSave_Action();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(window->isWindowModified());
}

class ChangedOnDiskTest : public SavePromptTest, public testing::WithParamInterface<OtherSave>
{
protected:
    // The window's project was saved, then changed in the window and, by another program, on disk.
    winDocument& WindowWhoseFileWasChanged()
    {
        winDocument& window = ChangedSavedWindow();
        GetParam().Write(Path);
        // Read back after the write, so the tests compare with what is really on disk, whichever
        // writer ran.
        Theirs = ReadAll(Path);
        return window;
    }
    static QString Question()
    {
        return Multilingual::GetString(QStringLiteral("DocumentChangedOnDiskMessage"), QStringLiteral("Site.pvp"));
    }

    QByteArray Theirs;
};

// Goes through two answers to the question about the changed file: Cancel writes nothing,
// Alternate replaces the file. The text is spelled out here once; the other tests build it with
// Question().
TEST_P(ChangedOnDiskTest, SaveAsksAndReplacesTheFileOnlyWhenTheUserSaysSo)
{
    winDocument& window = WindowWhoseFileWasChanged();
    Answers = {MessageDialog::Button::Cancel};
    window.FileSave_Action();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("\"Site.pvp\" was changed by another program since you opened or saved it here. "
                                                   "Do you want to replace it?")});
    EXPECT_EQ(ReadAll(Path), Theirs);
    EXPECT_TRUE(window.isWindowModified());

    Answers = {MessageDialog::Button::Alternate};
    window.FileSave_Action();
    EXPECT_NE(ReadAll(Path), Theirs);
    EXPECT_FALSE(window.isWindowModified());
    // What the window wrote itself is no change by another program.
    window.SetSaveChanged();
    window.FileSave_Action();
    // Two questions in all, one for each of the first two saves; the third save must not add
    // another.
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_FALSE(window.isWindowModified());
}

// Here Action, the default, means saving under another name. The window then belongs to the new
// file, and the other program's file stays as it is.
TEST_P(ChangedOnDiskTest, TheDefaultAnswerSavesUnderAnotherNameAndKeepsTheirFile)
{
    winDocument& window = WindowWhoseFileWasChanged();
    // Takes the first free name, so the proposal has to go on to Site 2.pvp. The list's first
    // proposal came from the fixture's own Save As, which is why the test reads the one at index
    // 1.
    WriteAll(Folder.filePath(QStringLiteral("Site 1.pvp")), "an older copy");
    Answers = {MessageDialog::Button::Action};
    SaveAnswer = Folder.filePath(QStringLiteral("Mine.pvp"));
    window.FileSave_Action();
    EXPECT_EQ(Messages, QStringList{Question()});
    // Save As keeps their file: it proposes a name that nothing beside it has.
    EXPECT_EQ(Proposed.value(1), Folder.filePath(QStringLiteral("Site 2.pvp")));
    EXPECT_EQ(ReadAll(Path), Theirs);
    EXPECT_EQ(Base(window).File, SaveAnswer);
    EXPECT_TRUE(ReadAll(SaveAnswer).contains("http://example.org/changed"));
    EXPECT_FALSE(window.isWindowModified());
}

TEST_P(ChangedOnDiskTest, ClosingAndQuittingAskBeforeReplacingAndStopAtCancel)
{
    winDocument* window = &WindowWhoseFileWasChanged();
    // Action agrees to save, which raises the question about the changed file, and Cancel there
    // must stop the closing. Each attempt thus asks twice: two messages after close, four after
    // Quit.
    Answers = {MessageDialog::Button::Action, MessageDialog::Button::Cancel};
    EXPECT_FALSE(window->close());
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Do you want to save")));
    EXPECT_EQ(Messages[1], Question());
    Answers = {MessageDialog::Button::Action, MessageDialog::Button::Cancel};
    EXPECT_FALSE(Shell->Quit());
    EXPECT_EQ(Messages.size(), 4);
    EXPECT_EQ(Messages.value(3), Question());
    EXPECT_EQ(ReadAll(Path), Theirs);
    EXPECT_TRUE(IsOpen(window));
    EXPECT_TRUE(window->isWindowModified());
}

// As above, but the window got its project by opening the file, so the comparison starts from the
// file as it was read.
TEST_P(ChangedOnDiskTest, AFileChangedSinceItWasOpenedIsNotReplacedSilently)
{
    winDocument* window = ReopenedWindow();
    ASSERT_TRUE(window);
    ASSERT_EQ(Base(*window).File, Path);
    window->SetSaveChanged();
    GetParam().Write(Path);
    const QByteArray theirs = ReadAll(Path);
    Answers = {MessageDialog::Button::Cancel};
    window->FileSave_Action();
    EXPECT_EQ(Messages, QStringList{Question()});
    EXPECT_EQ(ReadAll(Path), theirs);
}

TEST_P(ChangedOnDiskTest, AFileWrittenWhileTheSaveWritesIsKeptAndTheWindowStaysChanged)
{
    winDocument& window = ChangedSavedWindow();
    QByteArray theirs;
    // Runs the other program's write in the middle of the save. The bytes are caught by reference,
    // so theirs must be declared before this object and outlive it.
    const WriteWhileSaving other([&theirs](const QString& path) {
        GetParam().Write(path);
        theirs = ReadAll(path);
    });
    Answers = {MessageDialog::Button::Cancel};
    window.FileSave_Action();
    EXPECT_EQ(Messages, QStringList{Multilingual::GetString(QStringLiteral("DocumentChangedWhileSavingMessage"),
                                                            QStringLiteral("Site.pvp"))});
    EXPECT_EQ(ReadAll(Path), theirs);
    // Neither the save's temporary file nor the one RenamedOver writes first may be left behind.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Site.pvp")});
    EXPECT_TRUE(window.isWindowModified());
    // Their file is now the one on disk: the next save asks before replacing it.
    Answers = {MessageDialog::Button::Cancel};
    window.FileSave_Action();
    // This second question is the usual one, not the message about a change during saving, since
    // the file now differs before the save begins.
    EXPECT_EQ(Messages.value(1), Question());
    EXPECT_EQ(ReadAll(Path), theirs);
}

// The names go to the test framework as they are, so they may contain only letters, digits and
// underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(OtherPrograms, ChangedOnDiskTest,
                         testing::Values(OtherSave{"RenamedOver", &RenamedOver}, OtherSave{"RewrittenInPlace", &RewrittenInPlace},
                                         OtherSave{"ChangedInPlaceLater", &ChangedInPlaceLater}),
                         [](const testing::TestParamInfo<OtherSave>& info) { return std::string(info.param.Name); });

} // namespace
