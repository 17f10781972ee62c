/*
 * Checks which folder a file dialog starts in, taking the preferred choices away one by one until
 * home is left. Each test gets three real folders in a temporary root and an empty list of recent
 * files. A folder must exist to be chosen, while the Site.pvp files named in the paths are never
 * created.
 */
#include "services/FileDialogFolder.h"

#include "services/App.h"
#include "services/claPreferences.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Folders to start in, and the recent files as the test leaves them.
class FileDialogFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The preferences outlive the test, so the list is kept here and put back in TearDown.
        mRecentBefore = App::Preferences().RecentFiles;
        App::Preferences().RecentFiles.Clear();
        for (const char* name : {"project", "chosen", "recent"})
            ASSERT_TRUE(QDir(Root.path()).mkdir(QLatin1String(name)));
    }
    void TearDown() override { App::Preferences().RecentFiles = mRecentBefore; }

    QString Folder(const char* name) const { return Root.filePath(QLatin1String(name)); }
    QString FileIn(const char* name) const { return QDir(Folder(name)).filePath(QStringLiteral("Site.pvp")); }

    QTemporaryDir Root;

private:
    OneBasedList<QString> mRecentBefore;
};

} // namespace

// The project's own folder first, then the folder chosen last, then the newest recent file's,
// then home.
TEST_F(FileDialogFolderTest, StartsInTheProjectsFolderElseTheOneLastChosenElseTheNewestRecentFilesElseHome)
{
    App::Preferences().RecentFiles.Append(FileIn("recent"));
    FileDialogFolder::Remember(FileIn("chosen"));

    EXPECT_EQ(FileDialogFolder::For(FileIn("project")), Folder("project"));
    EXPECT_EQ(FileDialogFolder::For(QString()), Folder("chosen")) << "an untitled project";
    EXPECT_EQ(FileDialogFolder::For(Root.filePath(QStringLiteral("gone/Site.pvp"))), Folder("chosen"))
        << "a project whose folder went away";

    // A remembered folder that no longer exists is passed over, which lets the recent file's
    // folder through.
    ASSERT_TRUE(QDir(Folder("chosen")).removeRecursively());
    EXPECT_EQ(FileDialogFolder::For(QString()), Folder("recent"));
    App::Preferences().RecentFiles.Clear();
    EXPECT_EQ(FileDialogFolder::For(QString()), QDir::homePath());
}

TEST_F(FileDialogFolderTest, ACancelledDialogLeavesTheFolderChosenLast)
{
    FileDialogFolder::Remember(FileIn("chosen"));
    // An empty path stands for the cancelled dialog and must not replace what was remembered.
    FileDialogFolder::Remember(QString());
    EXPECT_EQ(FileDialogFolder::For(QString()), Folder("chosen"));
}
