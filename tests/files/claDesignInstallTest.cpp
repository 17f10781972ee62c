/*
 * Moves design files into a designs folder under a free name and checks when a file counts as
 * being in that folder already. Most tests work on two temporary folders, one as the source and
 * one as the target, and need only small dummy files. The last test goes through App::ReadFile
 * with a real saved design and the program's own Designs folder, where opening a file from
 * elsewhere leads to a question, the move and a new window.
 */
#include "FilesTestSupport.h"

#include "services/MainTypes.h"
#include "files/claDesignInstall.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class DesignInstallTest : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        ASSERT_TRUE(mOutside.isValid());
        ASSERT_TRUE(mDesigns.isValid());
    }

    void TearDown() override
    {
        // The temporary folders delete themselves, but a design put into the program's Designs
        // folder would stay and disturb later runs.
        for (const QString& file : mInstalled)
            QFile::remove(file);
        WindowsFixture::TearDown();
    }

    void Touch(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes = "x")
    {
        WriteAll(folder.filePath(name), bytes);
    }

    QTemporaryDir mOutside;
    QTemporaryDir mDesigns;
    QStringList mInstalled;
};

TEST_F(DesignInstallTest, NewNamesAvoidEveryDesignThere)
{
    Touch(mDesigns, QStringLiteral("Blue.pvd"));
    Touch(mDesigns, QStringLiteral("Blue 1.pvd"));
    Touch(mDesigns, QStringLiteral("Holiday.old.pvd"));
    // The number goes after the part before the first dot, so "Holiday.old.pvd" loses ".old" when
    // its name is taken. Blue skips 1 because "Blue 1.pvd" exists. A number already in the name is
    // not counted up: "Blue 1" becomes "Blue 1 1".
    const std::pair<const char*, const char*> cases[] = {
        {"Green.pvd", "Green.pvd"},
        {"Blue.pvd", "Blue 2.pvd"},
        {"Holiday.old.pvd", "Holiday 1.pvd"},
        {"Blue 1.pvd", "Blue 1 1.pvd"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(claDesignInstall::NewName(mDesigns.path(), QLatin1String(name)), QLatin1String(expected)) << name;
}

TEST_F(DesignInstallTest, InstallMovesTheFileAndNeverReplacesADesign)
{
    // The two files share a name but differ in content, which shows afterwards which one lies
    // under which name.
    Touch(mDesigns, QStringLiteral("Blue.pvd"), "installed before");
    Touch(mOutside, QStringLiteral("Blue.pvd"), "new design");
    const QString installed = claDesignInstall::Install(mOutside.filePath(QStringLiteral("Blue.pvd")), mDesigns.path());
    EXPECT_EQ(installed, mDesigns.filePath(QStringLiteral("Blue 1.pvd")));
    EXPECT_EQ(ReadAll(installed), QByteArray("new design"));
    EXPECT_EQ(ReadAll(mDesigns.filePath(QStringLiteral("Blue.pvd"))), QByteArray("installed before"));
    EXPECT_FALSE(QFile::exists(mOutside.filePath(QStringLiteral("Blue.pvd"))));
}

TEST_F(DesignInstallTest, AFailedInstallLeavesTheFileWhereItWas)
{
    Touch(mOutside, QStringLiteral("Blue.pvd"));
    // This folder is never created, and a failed install must not create it either.
    const QString missingFolder = mDesigns.filePath(QStringLiteral("gone"));
    EXPECT_EQ(claDesignInstall::Install(mOutside.filePath(QStringLiteral("Blue.pvd")), missingFolder), QString());
    EXPECT_TRUE(QFile::exists(mOutside.filePath(QStringLiteral("Blue.pvd"))));
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
}

TEST_F(DesignInstallTest, TheFolderTestIgnoresHowThePathsAreSpelled)
{
    const QString designs = mDesigns.path();
    // A link to the folder, and a folder whose name differs only in letter case.
    const QString linked = mOutside.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(designs, linked));
    const QString otherCase = mOutside.filePath(QStringLiteral("Designs"));
    ASSERT_TRUE(QDir().mkpath(otherCase));
    const QString lowerCase = mOutside.filePath(QStringLiteral("designs"));
    // The two spellings are separate folders only on a file system that tells upper and lower case
    // apart.
    ASSERT_TRUE(QDir().mkpath(lowerCase));
    // Only files directly in the folder count, so "sub/a.pvd" is outside while "sub/../a.pvd" is
    // inside. None of the files exists, nor does "sub", so the answer cannot depend on finding
    // them.
    const struct
    {
        QString file;
        QString folder;
        bool inside;
    } cases[] = {
        {designs + "/a.pvd", designs + "/", true},
        {designs + "//a.pvd", designs + "//", true},
        {designs + "/./a.pvd", designs + "/.", true},
        {designs + "/sub/../a.pvd", designs, true},
        {designs + "/sub/a.pvd", designs + "/", false},
        {mOutside.filePath("a.pvd"), designs + "/", false},
        {linked + "/a.pvd", designs, true},
        {designs + "/a.pvd", linked, true},
        {otherCase + "/a.pvd", lowerCase, false},
        {lowerCase + "/a.pvd", lowerCase, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(claDesignInstall::IsInFolder(c.file, c.folder), c.inside)
            << c.file.toStdString() << " in " << c.folder.toStdString();
}

TEST_F(DesignInstallTest, OpeningADesignFromElsewhereInstallsItOnOk)
{
    // The process id keeps test runs going on at the same time from using the same name in the
    // shared Designs folder.
    const QString name = QStringLiteral("Install Test %1.pvd").arg(QCoreApplication::applicationPid());
    const QString outside = mOutside.filePath(name);
    {
        TestWindow writer;
        FillProject(*writer.Project);
        QString file = outside;
        ASSERT_TRUE(writer.Save(file, true, QString(), MainTypes::Design(), false));
    }
    const QString target = QDir(App::DesignsFolder()).filePath(name);
    ASSERT_FALSE(QFile::exists(target));
    // Noted after the check that the name is free, so TearDown cannot delete a design that was
    // there before, and ahead of the install, so cleanup happens even if a later check fails.
    mInstalled << target;

    App::ReadFile(outside, false, nullptr);
    FinishJobs();

    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].startsWith("Do you want to install the design \"" + name + "\"?")) << Shown[0].toStdString();
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_TRUE(QFile::exists(target));
    ASSERT_EQ(Created.size(), 1u);
    // The new window has no file of its own, although its pages were read from the design.
    EXPECT_TRUE(Created.front()->File.isEmpty());
    EXPECT_EQ(Created.front()->Project->Page.Count(), 2);

    // From the Designs folder it opens without a question.
    Shown.clear();
    // Shown was emptied first, so the earlier install question cannot be mistaken for a new one.
    App::ReadFile(target, false, nullptr);
    FinishJobs();
    EXPECT_TRUE(Shown.isEmpty());
}

} // namespace
