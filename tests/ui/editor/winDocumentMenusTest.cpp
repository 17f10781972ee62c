/*
 * Compares the main menu with tables of expected values. One table gives items their caption and
 * shortcut, a plain test fixes the order of the File menu, and a second table lists which items
 * are enabled in each window state. The enabling cases make a window, bring it into its state,
 * call Update on the menu and then read the actions, so the state has to be complete before that
 * call. A last test triggers commands through the menu to see that a disabled one has no effect.
 */
#include "DocumentWindowFixture.h"

#include "services/Multilingual.h"
#include "support/CaseNames.h"

#include <QMenu>
#include <QTemporaryDir>

namespace {

// Menu model: each item with its caption key and its shortcut as it works here.
struct ItemCase
{
    // The name the item is looked up by, which also labels the case in the test output through
    // CaseNames.
    const char* Name;
    // Can't be derived from Name: EditClear takes its caption from MenuEditDelete and
    // FormatPreview from MenuPreviewInBrowser.
    const char* Key;
    // Written as QKeySequence's portable text, which stays the same whatever the platform or
    // language, for example Ctrl+Shift+N.
    const char* Shortcut;
};

class MenuModelTest : public DocumentWindowFixture, public testing::WithParamInterface<ItemCase>
{
};

// The expected caption is looked up when the test runs, so the table holds for whichever language
// is loaded. It must not be empty, or an item without a caption would match a key that has no
// text.
TEST_P(MenuModelTest, ItemHasItsCaptionAndShortcut)
{
    QAction* item = Item(GetParam().Name);
    const QString expected = Multilingual::GetString(QLatin1String(GetParam().Key));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(item->text(), expected);
    EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), QLatin1String(GetParam().Shortcut));
}

// Keys have to be spelled as the caption table spells them, MenuEditDublicate included. EditUndo,
// EditRedo and FormatLockAlignmentGuides have no row here: the tests below check their shortcuts
// or captions, and the guides item changes its caption with the window's state.
INSTANTIATE_TEST_SUITE_P(
    Items, MenuModelTest,
    testing::Values(
        ItemCase{"FileMenu", "MenuFile", ""}, ItemCase{"FileNew", "MenuFileNew", "Ctrl+N"},
        ItemCase{"FileDesigns", "MenuFileDesigns", "Ctrl+Shift+N"}, ItemCase{"FileOpen", "MenuFileOpen", "Ctrl+O"},
        ItemCase{"FileOpenRecent", "MenuFileOpenRecent", ""},
        ItemCase{"OpenRecentClearMenu", "MenuOpenRecentClearMenu", ""}, ItemCase{"FileClose", "MenuFileClose", "Ctrl+W"},
        ItemCase{"FileSave", "MenuFileSave", "Ctrl+S"}, ItemCase{"FileSaveAs", "MenuFileSaveAs", "Ctrl+Shift+S"},
        ItemCase{"FileRevertToSaved", "MenuFileRevertToSaved", ""},
        ItemCase{"FileBuildWebsite", "MenuFileBuildWebsite", "Ctrl+E"},
        ItemCase{"FilePublishWebsite", "MenuFilePublishWebsite", "Ctrl+Shift+E"},
        ItemCase{"FileExport", "MenuFileExport", ""}, ItemCase{"ExportDesign", "MenuExportDesign", ""},
        ItemCase{"FilePageSetup", "MenuFilePageSetup", "Ctrl+Shift+P"}, ItemCase{"FilePrint", "MenuFilePrint", "Ctrl+P"},
        ItemCase{"FileQuit", "MenuFileQuit", "Ctrl+Q"}, ItemCase{"EditMenu", "MenuEdit", ""},
        ItemCase{"EditCut", "MenuEditCut", "Ctrl+X"}, ItemCase{"EditCopy", "MenuEditCopy", "Ctrl+C"},
        ItemCase{"EditPaste", "MenuEditPaste", "Ctrl+V"}, ItemCase{"EditClear", "MenuEditDelete", "Del"},
        ItemCase{"EditDuplicate", "MenuEditDublicate", "Ctrl+D"}, ItemCase{"EditSelectAll", "MenuEditSelectAll", "Ctrl+A"},
        ItemCase{"EditDeselectAll", "MenuEditDeSelectAll", "Ctrl+Shift+A"},
        ItemCase{"EditPreferences", "MenuAppPreferences", ""}, ItemCase{"FormatMenu", "MenuFormat", ""},
        ItemCase{"FormatPreview", "MenuPreviewInBrowser", "Ctrl+B"},
        ItemCase{"FormatBringForward", "MenuBringForward", "Ctrl+Alt+F"},
        ItemCase{"FormatBringToFront", "MenuBringToFront", "Ctrl+Alt+Shift+F"},
        ItemCase{"FormatSendBackward", "MenuSendBackward", "Ctrl+Alt+B"},
        ItemCase{"FormatSendToBack", "MenuSendToBack", "Ctrl+Alt+Shift+B"}, ItemCase{"FormatLock", "MenuFormatLock", "Ctrl+L"},
        ItemCase{"FormatUnlock", "MenuFormatUnlock", "Ctrl+Alt+Shift+L"}, ItemCase{"WindowMenu", "MenuWindow", ""},
        ItemCase{"WindowProject", "MenuWindowProject", ""}, ItemCase{"WindowProperties", "MenuWindowProperties", ""},
        ItemCase{"HelpMenu", "MenuHelp", ""}, ItemCase{"HelpPavluneHelp", "MenuHelpPavluneHelp", "Ctrl+?"},
        ItemCase{"HelpLookForUpdates", "MenuHelpSearchForUpdates", ""}, ItemCase{"HelpInternet", "MenuHelpInternet", ""},
        ItemCase{"HelpSurvey", "MenuHelpPavluneSurvey", ""}, ItemCase{"HelpAboutPavlune", "MenuAppAbout", ""}),
    CaseNames<ItemCase>([](const ItemCase& c) { return QString::fromLatin1(c.Name); }));

// Separators and submenus count as entries too. A submenu shows up under the name of its action,
// so the menu found as FileOpenRecent in the table above is FileOpenRecentAction in this list. A
// new File item must be added here at its exact place.
TEST(MenuTable, ItemsAreInMenuOrderUnderTheirMenus)
{
    QStringList file;
    for (QAction* action : MainMenu::Instance().Menu(QStringLiteral("FileMenu"))->actions())
        file << action->objectName();
    EXPECT_EQ(file, (QStringList{"FileNew", "FileDesigns", "FileOpen", "FileOpenRecentAction", "UntitledSeparator0",
                                 "FileClose", "FileSave", "FileSaveAs", "FileRevertToSaved", "UntitledSeparator",
                                 "FileBuildWebsite", "FilePublishWebsite", "FileExportAction", "UntitledSeparator2",
                                 "FilePageSetup", "FilePrint", "UntitledSeparator1", "FileQuit"}));
    EXPECT_EQ(MainMenu::Instance().Item(QStringLiteral("EditUndo"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(MainMenu::Instance().Item(QStringLiteral("EditRedo"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    EXPECT_TRUE(MainMenu::Instance().Item(QStringLiteral("UntitledMenu0"))->isSeparator());
}

// Enabling rules as a table of window states.
enum class State { Untitled, UntitledChanged, Saved, SavedChanged, JobRunning, GuidesLocked, ColumnsHidden, NoWindow };

// One row of the enabling table: the state to set up and what the menu must then show. Items in
// neither list go unchecked for that row, apart from those in NeverOn and the checks the test
// makes for all rows.
struct EnablingCase
{
    const char* Name;
    State WindowState;
    QStringList Enabled;
    QStringList Disabled;
    // Read only when the row has a window, as is ColumnsChecked, so the values in the NoWindow row
    // are fillers.
    const char* GuideCaptionKey;
    bool ColumnsChecked;
};

const QStringList AlwaysOn = {"FileNew", "FileDesigns", "FileOpen", "EditPreferences", "HelpAboutPavlune", "FileQuit"};
// Enabled as soon as a window is open and no job runs. The NoWindow row expects the same list
// disabled, and the job row splits it: FileClose, WindowProject and WindowProperties stay enabled,
// the other six do not.
const QStringList WindowAutoOn = {"FileClose", "FileSaveAs", "FileBuildWebsite", "FilePublishWebsite", "FormatPreview",
                                  "FormatLockAlignmentGuides", "WindowProject", "WindowProperties", "ExportDesign"};
// Nothing to undo in these states, and no canvas command without a selection.
const QStringList NeverOn = {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste",
                             "EditClear", "EditSelectAll", "FormatLock"};
// These need both a file and unsaved changes, so a single row, "saved with changes", has them
// enabled.
const QStringList SaveItems = {"FileSave", "FileRevertToSaved"};

class MenuEnablingTest : public DocumentWindowFixture, public testing::WithParamInterface<EnablingCase>
{
protected:
    // Brings a new, untitled window into the wanted state through the window's own commands. Where
    // a state needs both, the save comes before SetSaveChanged, because a save clears the changed
    // mark.
    void Prepare(winDocument& window, State state)
    {
        switch (state) {
        case State::UntitledChanged:
            window.SetSaveChanged();
            break;
        case State::SavedChanged:
            Save(window);
            window.SetSaveChanged();
            break;
        case State::Saved:
            Save(window);
            break;
        // Saved and changed, just as in SavedChanged, where the save items are enabled. The job is
        // the one difference, so it alone accounts for the items this row expects disabled.
        case State::JobRunning:
            Save(window);
            window.SetSaveChanged();
            // A job of the window that has not yet ended.
            mJob = new claPerformThread(&window, QString());
            mJob->Run();
            break;
        case State::GuidesLocked:
            window.FormatLockAlignmentGuides_Action();
            break;
        // Both commands toggle. A new window has its two columns checked, as the other rows
        // expect, so one call each hides them.
        case State::ColumnsHidden:
            window.WindowProject_Action();
            window.WindowProperties_Action();
            break;
        case State::Untitled:
        case State::NoWindow:
            break;
        }
    }
    void Save(winDocument& window)
    {
        // The answer the file dialog will give, so it must be set before the command runs. The
        // path lies in the temporary folder, which is removed together with the test object.
        SaveAnswer = mFolder.filePath(QStringLiteral("Site.pvp"));
        // The command returns false here even though the save worked, so the file name the window
        // now holds is what proves it.
        ASSERT_TRUE(window.FileSaveAs_Action() == false && !Base(window).File.isEmpty());
    }

    QTemporaryDir mFolder;
    claPerformThread* mJob = nullptr;
};

// Runs once for each row. The job of the JobRunning state must still be going while the items are
// read, which is why FinishJobs comes last.
TEST_P(MenuEnablingTest, ItemsFollowTheWindowState)
{
    const EnablingCase& c = GetParam();
    if (c.WindowState != State::NoWindow) {
        winDocument& window = Shell->NewFile();
        // The window is made the active one before the menu is updated, so that the items are
        // judged for it.
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        Prepare(window, c.WindowState);
    }
    MainMenu::Instance().Update();
    for (const QString& name : c.Enabled)
        EXPECT_TRUE(Item(name.toLatin1().constData())->isEnabled()) << name.toStdString();
    // NeverOn is added to what each row lists as disabled, so a row need not repeat it.
    for (const QString& name : c.Disabled + NeverOn)
        EXPECT_FALSE(Item(name.toLatin1().constData())->isEnabled()) << name.toStdString();
    // Hidden in every state, with or without a window, though the first table still checks their
    // captions and shortcuts.
    EXPECT_FALSE(Item("FilePageSetup")->isVisible());
    EXPECT_FALSE(Item("FilePrint")->isVisible());
    EXPECT_FALSE(Item("HelpSurvey")->isVisible());
    if (c.WindowState != State::NoWindow) {
        EXPECT_EQ(Item("FormatLockAlignmentGuides")->text(), Multilingual::GetString(QLatin1String(c.GuideCaptionKey)));
        // With nothing to undo, the caption is the plain one.
        EXPECT_EQ(Item("EditUndo")->text(), Multilingual::GetString(QStringLiteral("MenuEditUndo")));
        EXPECT_EQ(Item("WindowProject")->isChecked(), c.ColumnsChecked);
        EXPECT_EQ(Item("WindowProperties")->isChecked(), c.ColumnsChecked);
    }
    FinishJobs();
}

// Read the rows against each other: "untitled with changes" keeps FileSave disabled because there
// is no file yet, "saved" because nothing has changed, and "saved with changes" enables it.
// OpenRecentClearMenu is checked in the first row alone, before a row has saved a file.
INSTANTIATE_TEST_SUITE_P(
    States, MenuEnablingTest,
    testing::Values(
        EnablingCase{"untitled", State::Untitled, AlwaysOn + WindowAutoOn, SaveItems + QStringList{"OpenRecentClearMenu"},
                     "MenuFormatLockAlignmentGuides", true},
        EnablingCase{"untitled with changes", State::UntitledChanged, AlwaysOn + WindowAutoOn, SaveItems,
                     "MenuFormatLockAlignmentGuides", true},
        EnablingCase{"saved", State::Saved, AlwaysOn + WindowAutoOn, SaveItems, "MenuFormatLockAlignmentGuides", true},
        EnablingCase{"saved with changes", State::SavedChanged, AlwaysOn + WindowAutoOn + SaveItems, {},
                     "MenuFormatLockAlignmentGuides", true},
        EnablingCase{"job running", State::JobRunning,
                     AlwaysOn + QStringList{"FileClose", "WindowProject", "WindowProperties"},
                     SaveItems + QStringList{"FileSaveAs", "FileBuildWebsite", "FilePublishWebsite", "FormatPreview",
                                             "FormatLockAlignmentGuides", "ExportDesign"},
                     "MenuFormatLockAlignmentGuides", true},
        EnablingCase{"guides locked", State::GuidesLocked, AlwaysOn + WindowAutoOn, SaveItems,
                     "MenuFormatUnlockAlignmentGuides", true},
        EnablingCase{"columns hidden", State::ColumnsHidden, AlwaysOn + WindowAutoOn, SaveItems,
                     "MenuFormatLockAlignmentGuides", false},
        EnablingCase{"no window", State::NoWindow, AlwaysOn, WindowAutoOn + SaveItems, "", false}),
    CaseNames<EnablingCase>([](const EnablingCase& c) { return QString::fromLatin1(c.Name); }));

// FileSave is disabled in an untitled window, so Trigger must return false and no file dialog may
// have been asked for a path.
TEST_F(DocumentWindowFixture, ADisabledCommandDoesNothingWhenTriggered)
{
    winDocument& window = Shell->NewFile();
    QApplication::setActiveWindow(&window);
    MainMenu::Instance().Update();
    EXPECT_FALSE(MainMenu::Instance().Trigger(QStringLiteral("FileSave")));
    EXPECT_TRUE(Proposed.isEmpty());
    // Save As is enabled in the same window and gives the counterpart: its one recorded proposal
    // shows that a command which is allowed does reach the dialog. The null answer leaves the
    // project unsaved.
    SaveAnswer = QString();
    MainMenu::Instance().Trigger(QStringLiteral("FileSaveAs"));
    EXPECT_EQ(Proposed.size(), 1);
}

} // namespace
