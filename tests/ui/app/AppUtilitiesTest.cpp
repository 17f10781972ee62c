/*
 * These tests drive the static helpers of App: size texts, message boxes, copying and deleting of
 * file trees, the protocol, sounds, the font offer and the translated texts. No dialog waits for a
 * user here: the base fixture installs a runner that records each MessageDialog in mShown and
 * answers with mAnswer. A test therefore sets mAnswer first, calls App, and then reads mShown and
 * the disk. File work happens below a temporary folder that goes away with the fixture. The font
 * tests add a redirected data folder and a user font folder that is emptied before and after each
 * test.
 */
#include "SoundLoading.h"
#include "services/App.h"
#include "services/MessageDialog.h"
#include "app/Sounds.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include "support/CaseNames.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

class AppUtilitiesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // The preferences belong to the whole process, so the full copy taken here lets a test
        // change a setting freely; TearDown assigns it back.
        mSavedPreferences = App::Preferences();
        // The runner stores a copy of the dialog, so a test can look at it after the App call that
        // built it has returned. mAnswer is read when the dialog is shown, not when the runner is
        // installed, so a test may change it between two calls.
        MessageDialog::SetRunner([this](const MessageDialog& dialog) {
            mShown.push_back(dialog);
            return mAnswer;
        });
        // A fatal failure in SetUp makes googletest skip the test body, so no test writes to a
        // path below an invalid folder. TearDown still runs.
        ASSERT_TRUE(mTemp.isValid());
    }

    void TearDown() override
    {
        // The runner holds this fixture's pointer. It must go before the fixture is destroyed, or
        // the next dialog would write into freed memory.
        MessageDialog::SetRunner({});
        // The protocol test's listener refers to a list that is local to its body, so it must not
        // stay registered for later tests.
        App::SetProtocolListener({});
        App::Preferences() = mSavedPreferences;
    }

    QString Path(const QString& relative) const { return mTemp.filePath(relative); }

    // Creates the missing parent folders first, so "tree/sub/deeper/b.txt" needs no preparation.
    // The file is closed on return, so the bytes are on disk for the next step. The ASSERT leaves
    // only this helper; the calling test records the failure and goes on.
    void Write(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(Path(relative)).path());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Takes a full path, unlike Write, because the font tests also read outside the temporary
    // folder. A file that cannot be opened gives "<missing>", so it is not mistaken for an empty
    // one.
    QByteArray Read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir mTemp;
    claPreferences mSavedPreferences;
    std::vector<MessageDialog> mShown;
    // A test that sets no answer confirms its dialogs.
    MessageDialog::Button mAnswer = MessageDialog::Button::Action;
};

TEST_F(AppUtilitiesTest, FormatByteStringPicksTheUnitAndRounds)
{
    // The unit is chosen from the unrounded size and the value is rounded afterwards. 1535 / 1024
    // is just under 1.5 and gives 1 KB, 1536 is exactly 1.5 and gives 2 KB. 1048575 is one byte
    // short of a megabyte, so it stays in KB and rounds up to 1024 KB. The limits differ: 1024
    // itself is still shown in bytes, while 1048576 is already 1 MB. Negative sizes stay in bytes.
    const struct
    {
        int32_t size;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},           {-5, "-5 bytes"},        {1024, "1024 bytes"},
        {1025, "1 KB"},           {1535, "1 KB"},          {1536, "2 KB"},
        {1048575, "1024 KB"},     {1048576, "1 MB"},       {5242880, "5 MB"},
        {1572864, "2 MB"},        {INT32_MAX, "2048 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(App::FormatByteString(c.size), QString::fromUtf8(c.text)) << c.size;
}

TEST_F(AppUtilitiesTest, UntitledNamesCountUpForTheWholeRun)
{
    // The counter is static and keeps its value between tests, so it is reset here; otherwise the
    // first number would depend on what ran before.
    App::NewFileCounter = 0;
    EXPECT_EQ(App::GetNewFilenameSuggestion(), QStringLiteral("Untitled 1"));
    EXPECT_EQ(App::GetNewFilenameSuggestion(), QStringLiteral("Untitled 2"));
    EXPECT_EQ(App::GetNewFilenameSuggestion(), QStringLiteral("Untitled 3"));
    EXPECT_EQ(App::NewFileCounter, 3);
}

// The caller's text becomes the explanation, while the message line is a fixed general sentence.
TEST_F(AppUtilitiesTest, ErrorShowsTheStopDialogWithOneButton)
{
    App::Error(QStringLiteral("The disk is full."));
    // This has to be an ASSERT, since front() on an empty vector is undefined.
    ASSERT_EQ(mShown.size(), 1u);
    const MessageDialog& dialog = mShown.front();
    EXPECT_EQ(dialog.Title, QStringLiteral("Pavlune"));
    EXPECT_EQ(dialog.IconKind, MessageDialog::Kind::Stop);
    EXPECT_EQ(dialog.Message, QStringLiteral("The operation could not be completed."));
    EXPECT_EQ(dialog.Explanation, QStringLiteral("The disk is full."));
    EXPECT_EQ(dialog.ActionCaption, QStringLiteral("OK"));
    EXPECT_FALSE(dialog.CancelButtonVisible);
    EXPECT_FALSE(dialog.AlternateButtonVisible);
}

TEST_F(AppUtilitiesTest, QuestionIsTrueOnlyForTheActionButton)
{
    mAnswer = MessageDialog::Button::Action;
    EXPECT_TRUE(App::Question(QStringLiteral("Move it?"), QStringLiteral("It goes to the designs.")));
    mAnswer = MessageDialog::Button::Cancel;
    EXPECT_FALSE(App::Question(QStringLiteral("Move it?"), QString()));
    ASSERT_EQ(mShown.size(), 2u);
    // This is the first of the two dialogs, the one with an explanation. The second call only
    // shows that Cancel gives false and that an empty explanation is accepted.
    const MessageDialog& dialog = mShown.front();
    EXPECT_EQ(dialog.Title, QStringLiteral("Pavlune"));
    EXPECT_EQ(dialog.IconKind, MessageDialog::Kind::Question);
    EXPECT_EQ(dialog.Message, QStringLiteral("Move it?"));
    EXPECT_EQ(dialog.Explanation, QStringLiteral("It goes to the designs."));
    EXPECT_EQ(dialog.ActionCaption, QStringLiteral("OK"));
    EXPECT_TRUE(dialog.CancelButtonVisible);
    EXPECT_EQ(dialog.CancelCaption, QStringLiteral("Cancel"));
}

TEST_F(AppUtilitiesTest, DeleteFolderRemovesTheTreeButNotWhatLinksPointTo)
{
    Write(QStringLiteral("outside/keep.txt"), "keep");
    Write(QStringLiteral("tree/a.txt"), "a");
    Write(QStringLiteral("tree/.hidden"), "h");
    Write(QStringLiteral("tree/sub/deeper/b.txt"), "b");
    // The tree holds three kinds of link: to a folder, to a file and to nothing. A delete that
    // descended into the first would remove outside/keep.txt.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside")), Path(QStringLiteral("tree/sub/link"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside/keep.txt")), Path(QStringLiteral("tree/filelink"))));
    // QFileInfo::exists() follows links and is false for a broken one. A delete that relied on it
    // would leave this link behind, and the folder could then not be removed.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("nowhere")), Path(QStringLiteral("tree/broken"))));

    App::DeleteFolder(Path(QStringLiteral("tree")));

    EXPECT_FALSE(QFileInfo(Path(QStringLiteral("tree"))).exists());
    EXPECT_EQ(Read(Path(QStringLiteral("outside/keep.txt"))), QByteArray("keep"));
}

TEST_F(AppUtilitiesTest, DeleteFolderGivenALinkRemovesOnlyTheLink)
{
    Write(QStringLiteral("outside/keep.txt"), "keep");
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside")), Path(QStringLiteral("link"))));
    App::DeleteFolder(Path(QStringLiteral("link")));
    // isSymLink() looks at the link itself. exists() would look at the target, and so could not
    // tell a removed link from one whose target had been deleted.
    EXPECT_FALSE(QFileInfo(Path(QStringLiteral("link"))).isSymLink());
    EXPECT_EQ(Read(Path(QStringLiteral("outside/keep.txt"))), QByteArray("keep"));
}

TEST_F(AppUtilitiesTest, DeleteFolderOfNothingDoesNothing)
{
    // QDir reads an empty path as the current folder, which is why the empty string is a case of
    // its own beside the missing path.
    EXPECT_NO_THROW(App::DeleteFolder(QString()));
    EXPECT_NO_THROW(App::DeleteFolder(Path(QStringLiteral("missing"))));
}

TEST_F(AppUtilitiesTest, CopyFilePutsAFileIntoTheTargetUnderItsOwnOrNewName)
{
    Write(QStringLiteral("page.htm"), "<p>page</p>");
    QDir().mkpath(Path(QStringLiteral("site")));
    // An empty third argument keeps the source's own name.
    EXPECT_TRUE(App::CopyFile(Path(QStringLiteral("page.htm")), Path(QStringLiteral("site")), QString()));
    EXPECT_EQ(Read(Path(QStringLiteral("site/page.htm"))), QByteArray("<p>page</p>"));

    QDir().mkpath(Path(QStringLiteral("other")));
    EXPECT_TRUE(App::CopyFile(Path(QStringLiteral("page.htm")), Path(QStringLiteral("other")), QStringLiteral("alias.htm")));
    EXPECT_EQ(Read(Path(QStringLiteral("other/alias.htm"))), QByteArray("<p>page</p>"));
    // The copy goes straight to its new name, and no second file under the old name is left in the
    // target.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("other/page.htm"))));
}

TEST_F(AppUtilitiesTest, CopyFileNeverReplacesAnExistingFile)
{
    Write(QStringLiteral("page.htm"), "new");
    Write(QStringLiteral("site/alias.htm"), "old");
    // The bystander has the source's own name. A copy that first wrote site/page.htm and renamed
    // it afterwards would damage this file, even though the name asked for is alias.htm.
    Write(QStringLiteral("site/page.htm"), "bystander");
    EXPECT_FALSE(App::CopyFile(Path(QStringLiteral("page.htm")), Path(QStringLiteral("site")), QStringLiteral("alias.htm")));
    EXPECT_EQ(Read(Path(QStringLiteral("site/alias.htm"))), QByteArray("old"));
    EXPECT_EQ(Read(Path(QStringLiteral("site/page.htm"))), QByteArray("bystander"));
}

TEST_F(AppUtilitiesTest, CopyFileCopiesAFolderIntoAnExistingTarget)
{
    Write(QStringLiteral("docs/a.txt"), "a");
    Write(QStringLiteral("docs/sub/b.txt"), "b");
    QDir().mkpath(Path(QStringLiteral("site")));
    // An existing target is the parent of the copy, so docs arrives as site/docs. With a new name
    // it arrives as site/manual.
    EXPECT_TRUE(App::CopyFile(Path(QStringLiteral("docs")), Path(QStringLiteral("site")), QString()));
    EXPECT_EQ(Read(Path(QStringLiteral("site/docs/a.txt"))), QByteArray("a"));
    EXPECT_EQ(Read(Path(QStringLiteral("site/docs/sub/b.txt"))), QByteArray("b"));

    EXPECT_TRUE(App::CopyFile(Path(QStringLiteral("docs")), Path(QStringLiteral("site")), QStringLiteral("manual")));
    EXPECT_EQ(Read(Path(QStringLiteral("site/manual/sub/b.txt"))), QByteArray("b"));
}

TEST_F(AppUtilitiesTest, CopyFileMakesAMissingTargetTheFolderCopy)
{
    Write(QStringLiteral("docs/a.txt"), "a");
    Write(QStringLiteral("docs/sub/b.txt"), "b");
    // A target that does not exist yet becomes the copy itself: the result is copy/a.txt, not
    // copy/docs/a.txt.
    EXPECT_TRUE(App::CopyFile(Path(QStringLiteral("docs")), Path(QStringLiteral("copy")), QString()));
    EXPECT_EQ(Read(Path(QStringLiteral("copy/a.txt"))), QByteArray("a"));
    EXPECT_EQ(Read(Path(QStringLiteral("copy/sub/b.txt"))), QByteArray("b"));

    // With a missing target and a name, the name replaces the last part of the target path. The
    // copy lands beside "unused" as "renamed", and "unused" is never created.
    EXPECT_TRUE(App::CopyFile(Path(QStringLiteral("docs")), Path(QStringLiteral("unused")), QStringLiteral("renamed")));
    EXPECT_EQ(Read(Path(QStringLiteral("renamed/a.txt"))), QByteArray("a"));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("unused"))));
}

TEST_F(AppUtilitiesTest, CopyFileKeepsLinksInsideAFolderAsLinks)
{
    Write(QStringLiteral("outside/secret.txt"), "secret");
    Write(QStringLiteral("docs/a.txt"), "a");
    // The link leads out of the copied folder. Following it would pull the contents of outside
    // into the copy, so the link has to be recreated, with the same target.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside")), Path(QStringLiteral("docs/link"))));
    EXPECT_TRUE(App::CopyFile(Path(QStringLiteral("docs")), Path(QStringLiteral("copy")), QString()));
    const QFileInfo link(Path(QStringLiteral("copy/link")));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), QFileInfo(Path(QStringLiteral("outside"))).canonicalFilePath());
}

TEST_F(AppUtilitiesTest, CopyFileRefusesToCopyAFolderIntoItself)
{
    Write(QStringLiteral("docs/a.txt"), "a");
    QDir().mkpath(Path(QStringLiteral("docs/inner")));
    // Three ways into the source itself: an existing subfolder, a subfolder that would first have
    // to be created, and a path that only leads back when resolved. For the last, docs/inner/../..
    // is the temporary folder, and with the name "docs" the destination is the source. Comparing
    // the path texts would miss it.
    EXPECT_FALSE(App::CopyFile(Path(QStringLiteral("docs")), Path(QStringLiteral("docs/inner")), QString()));
    EXPECT_FALSE(App::CopyFile(Path(QStringLiteral("docs")), Path(QStringLiteral("docs/new")), QString()));
    EXPECT_FALSE(App::CopyFile(Path(QStringLiteral("docs")), Path(QStringLiteral("docs/inner/../..")), QStringLiteral("docs")));
    // The listing shows that the refusal comes before any change: docs/new was not created, and
    // inner is still empty.
    EXPECT_EQ(QDir(Path(QStringLiteral("docs"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("a.txt"), QStringLiteral("inner")}));
    EXPECT_TRUE(QDir(Path(QStringLiteral("docs/inner"))).isEmpty());
}

TEST_F(AppUtilitiesTest, CopyFileOfAMissingSourceFails)
{
    EXPECT_FALSE(App::CopyFile(Path(QStringLiteral("missing")), mTemp.path(), QString()));
}

TEST_F(AppUtilitiesTest, ProtocolKeepsLinesOnlyInDebugMode)
{
    QStringList heard;
    App::SetProtocolListener([&heard](const QString& line) { heard << line; });
    // The protocol is shared by the whole process and may already hold lines, so the test counts
    // from here instead of from zero.
    const qsizetype before = App::ProtocolLines().size();

    // With debug mode off a line is dropped altogether: it is neither stored nor passed to the
    // listener. Turning the mode on later does not bring it back.
    App::Preferences().DebugMode = false;
    App::AddToProtocol(QStringLiteral("hidden"));
    EXPECT_EQ(App::ProtocolLines().size(), before);
    EXPECT_TRUE(heard.isEmpty());

    App::Preferences().DebugMode = true;
    App::AddToProtocol(QStringLiteral("GET /update?version=1"));
    ASSERT_EQ(App::ProtocolLines().size(), before + 1);
    EXPECT_EQ(App::ProtocolLines().last(), QStringLiteral("GET /update?version=1"));
    EXPECT_EQ(heard, QStringList({QStringLiteral("GET /update?version=1")}));
}

TEST_F(AppUtilitiesTest, PlaySoundFollowsTheSoundSetting)
{
    // The null sound shows whether the setting is checked first. With effects off the pointer is
    // not looked at, so nothing is thrown; with effects on the same call throws
    // NilObjectException.
    App::Preferences().SoundEffects = false;
    EXPECT_NO_THROW(PlaySound(nullptr));
    App::Preferences().SoundEffects = true;
    EXPECT_THROW(PlaySound(nullptr), NilObjectException);
    // Without an audio device the sound plays silently.
    WaitUntilLoaded(sndNewVersion());
    EXPECT_NO_THROW(PlaySound(sndNewVersion()));
}

// Lets App::InstallFonts work on made-up font files. PAVLUNE_DATA points at a data folder in the
// temporary directory, and the files hold plain text, so they can be copied but not loaded as
// fonts.
class InstallFontsTest : public AppUtilitiesTest
{
protected:
    void SetUp() override
    {
        AppUtilitiesTest::SetUp();
        // Must be read before PAVLUNE_DATA is changed below. It keeps the font folder of the
        // build, from which two tests copy real files.
        mShippedFonts = App::FontsFolder();
        mSavedData = qgetenv("PAVLUNE_DATA");
        // The tests' font folder (Qt's test mode keeps it apart from the user's) starts empty.
        ClearUserFonts();
        Write(QStringLiteral("Data/Fonts/Sans.ttf"), "font one");
        // The upper-case ending checks that fonts are recognised whatever the case of their
        // suffix; readme.txt must be left out.
        Write(QStringLiteral("Data/Fonts/Serif.OTF"), "font two");
        Write(QStringLiteral("Data/Fonts/readme.txt"), "not a font");
        qputenv("PAVLUNE_DATA", Path(QStringLiteral("Data")).toUtf8());
        // Starts as false so that a true value after the call proves that InstallFonts set it.
        App::Preferences().FontsInstalled = false;
    }

    void TearDown() override
    {
        qputenv("PAVLUNE_DATA", mSavedData);
        ClearUserFonts();
        AppUtilitiesTest::TearDown();
    }

    static void ClearUserFonts()
    {
        // A failed-install test leaves a plain file at the folder's path, which
        // removeRecursively() would not clear. On a real folder this remove fails without effect,
        // and the next line does the work.
        QFile::remove(App::UserFontsFolder());
        QDir(App::UserFontsFolder()).removeRecursively();
    }

    bool Installed(const char* name) const
    {
        return QFileInfo::exists(App::UserFontsFolder() + QLatin1Char('/') + QLatin1String(name));
    }

    QString mShippedFonts;
    QByteArray mSavedData;
};

TEST_F(InstallFontsTest, TheFontFolderIsNotTheUsersOwn)
{
    // The fixture deletes the user font folder with all its contents, so test mode must be on
    // before any of these tests starts. Qt then places the folder below .qttest.
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    EXPECT_TRUE(App::UserFontsFolder().contains(QStringLiteral("/.qttest/"))) << App::UserFontsFolder().toStdString();
}

TEST_F(InstallFontsTest, TheDialogOffersThreeChoices)
{
    mAnswer = MessageDialog::Button::Cancel;
    App::InstallFonts();
    ASSERT_EQ(mShown.size(), 1u);
    const MessageDialog& dialog = mShown.front();
    EXPECT_EQ(dialog.Title, QStringLiteral("Pavlune"));
    EXPECT_EQ(dialog.IconKind, MessageDialog::Kind::Question);
    EXPECT_EQ(dialog.Message, QStringLiteral("Do you want to install the Pavlune fonts?"));
    EXPECT_EQ(dialog.ActionCaption, QStringLiteral("Install"));
    EXPECT_EQ(dialog.CancelCaption, QStringLiteral("Not Now"));
    EXPECT_EQ(dialog.AlternateCaption, QStringLiteral("Don't Ask Again"));
    EXPECT_TRUE(dialog.CancelButtonVisible);
    EXPECT_TRUE(dialog.AlternateButtonVisible);
}

TEST_F(InstallFontsTest, NotNowChangesNothing)
{
    mAnswer = MessageDialog::Button::Cancel;
    App::InstallFonts();
    // The flag stays false, so the offer remains open for another time.
    EXPECT_FALSE(App::Preferences().FontsInstalled);
    EXPECT_FALSE(Installed("Sans.ttf"));
}

TEST_F(InstallFontsTest, DontAskAgainStopsTheOfferWithoutInstalling)
{
    mAnswer = MessageDialog::Button::Alternate;
    App::InstallFonts();
    // FontsInstalled also becomes true when the user declines for good. It means that the offer is
    // settled, not that the fonts are on disk.
    EXPECT_TRUE(App::Preferences().FontsInstalled);
    EXPECT_FALSE(Installed("Sans.ttf"));
}

TEST_F(InstallFontsTest, InstallCopiesTheFontFilesAndSaysWhatCame)
{
    mAnswer = MessageDialog::Button::Action;
    App::InstallFonts();
    EXPECT_TRUE(App::Preferences().FontsInstalled);
    EXPECT_EQ(Read(App::UserFontsFolder() + QStringLiteral("/Sans.ttf")), QByteArray("font one"));
    EXPECT_TRUE(Installed("Serif.OTF"));
    EXPECT_FALSE(Installed("readme.txt"));
    // The first dialog is the question, the second reports the result.
    ASSERT_EQ(mShown.size(), 2u);
    EXPECT_EQ(mShown[1].IconKind, MessageDialog::Kind::Note);
    EXPECT_EQ(mShown[1].Message, QStringLiteral("The Pavlune fonts are installed."));
    // Files that hold no font are named by their file names.
    EXPECT_EQ(mShown[1].Explanation, QStringLiteral("These font families were copied into the folder \"")
                                         + App::UserFontsFolder() + QStringLiteral("\" and can be used now: Sans.ttf, Serif.OTF"));
}

TEST_F(InstallFontsTest, TheShippedLicenceIsCopiedAlong)
{
    // The leading slash lets the name be appended to each folder path as it stands.
    const QString licence = QStringLiteral("/Liberation-License.txt");
    ASSERT_TRUE(QFile::copy(mShippedFonts + licence, Path(QStringLiteral("Data/Fonts")) + licence))
        << "the build puts the licence beside the fonts in " << mShippedFonts.toStdString();
    mAnswer = MessageDialog::Button::Action;
    App::InstallFonts();
    EXPECT_TRUE(App::Preferences().FontsInstalled);
    // Read gives "<missing>" for both sides if neither file can be opened, and they would then
    // compare equal. The check of the contents below rules that out.
    EXPECT_EQ(Read(App::UserFontsFolder() + licence), Read(mShippedFonts + licence));
    EXPECT_TRUE(Read(mShippedFonts + licence).contains("SIL Open Font License"));
}

// A font the user has already is kept, and the others come without an error.
TEST_F(InstallFontsTest, AFontAlreadyInTheUsersFolderIsKept)
{
    // SetUp has removed the folder, so it must be made again before a file can be put there.
    QDir().mkpath(App::UserFontsFolder());
    QFile present(App::UserFontsFolder() + QStringLiteral("/Sans.ttf"));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.write("the user's own copy");
    // Closing writes the buffered bytes out, so the install finds the finished file.
    present.close();
    mAnswer = MessageDialog::Button::Action;
    App::InstallFonts();
    EXPECT_TRUE(App::Preferences().FontsInstalled);
    ASSERT_EQ(mShown.size(), 2u);
    // A font that was already there does not count as a failure: the report is a note, and the
    // remaining font is still copied.
    EXPECT_EQ(mShown[1].IconKind, MessageDialog::Kind::Note);
    EXPECT_EQ(Read(App::UserFontsFolder() + QStringLiteral("/Sans.ttf")), QByteArray("the user's own copy"));
    EXPECT_EQ(Read(App::UserFontsFolder() + QStringLiteral("/Serif.OTF")), QByteArray("font two"));
}

TEST_F(InstallFontsTest, TheShippedFontsBecomeUsableInThisRun)
{
    const QStringList shipped = QDir(mShippedFonts).entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(shipped.isEmpty()) << "the build puts the fonts into " << mShippedFonts.toStdString();
    // The made-up fonts are cleared away so that only real ones are installed and the families
    // named in the report are known exactly.
    QDir(Path(QStringLiteral("Data/Fonts"))).removeRecursively();
    QDir().mkpath(Path(QStringLiteral("Data/Fonts")));
    for (const QString& font : shipped)
        ASSERT_TRUE(QFile::copy(mShippedFonts + QLatin1Char('/') + font, Path(QStringLiteral("Data/Fonts/")) + font));
    mAnswer = MessageDialog::Button::Action;
    App::InstallFonts();
    EXPECT_TRUE(App::Preferences().FontsInstalled);
    ASSERT_EQ(mShown.size(), 2u);
    // Real fonts are listed by family name, where the made-up ones above appear as file names.
    EXPECT_TRUE(mShown[1].Explanation.endsWith(QStringLiteral("can be used now: Liberation Mono, Liberation Sans, Liberation Serif")))
        << mShown[1].Explanation.toStdString();
    for (const char* family : {"Liberation Mono", "Liberation Sans", "Liberation Serif"})
        EXPECT_TRUE(App::Fonts().HasKey(QString::fromLatin1(family))) << family;
    // Both lists are sorted by name, so they can be compared directly.
    EXPECT_EQ(QDir(App::UserFontsFolder()).entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name), shipped);
}

TEST_F(InstallFontsTest, AFailedInstallIsToldAndTheOfferComesAgain)
{
    // A file where the font folder should be: nothing can be copied into it.
    QDir().mkpath(QFileInfo(App::UserFontsFolder()).path());
    QFile inTheWay(App::UserFontsFolder());
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    mAnswer = MessageDialog::Button::Action;
    App::InstallFonts();
    // Unlike a refusal for good, a failed copy leaves the flag false, and the fonts can be offered
    // again.
    EXPECT_FALSE(App::Preferences().FontsInstalled);
    ASSERT_EQ(mShown.size(), 2u);
    EXPECT_EQ(mShown[1].IconKind, MessageDialog::Kind::Stop);
    EXPECT_EQ(mShown[1].Explanation, QStringLiteral("These fonts could not be copied into the folder \"")
                                         + App::UserFontsFolder() + QStringLiteral("\": Sans.ttf, Serif.OTF"));
}

TEST_F(InstallFontsTest, WithoutFontsNothingIsOffered)
{
    QDir(Path(QStringLiteral("Data/Fonts"))).removeRecursively();
    // mAnswer is still Action here, so an offer made by mistake would be accepted and show up in
    // mShown.
    App::InstallFonts();
    EXPECT_TRUE(mShown.empty());
    EXPECT_FALSE(App::Preferences().FontsInstalled);
}

} // namespace

namespace {

class AppTextsTest : public testing::TestWithParam<const char*>
{
};

// Loads one language's strings.txt and looks up the keys listed here. A key missing from that
// language gives the failure its name.
TEST_P(AppTextsTest, EveryTextOfTheShellIsTranslated)
{
    Multilingual::LoadLanguageFile(App::LanguageFolder() + QLatin1Char('/') + QLatin1String(GetParam()) +
                                   QStringLiteral("/strings.txt"));
    for (const char* key : {"AppErrorMessage", "AppUntitledProject", "AppBytes", "AppKB", "AppMB",
                            "AppFontsInstallQuestionMessage", "AppFontsInstallQuestionExplanation",
                            "AppFontsInstallFailed", "ButtonOK", "ButtonCancel", "ButtonInstall", "ButtonNotNow",
                            "ButtonDontAskAgain", "AboutTitle", "AboutCopyright"})
        EXPECT_FALSE(Multilingual::GetString(QLatin1String(key)).isEmpty()) << key;
    // The second argument is filled into the text, as in "7 KB". Only the start is compared,
    // because the rest may differ between languages.
    EXPECT_TRUE(Multilingual::GetString(QStringLiteral("AppKB"), QStringLiteral("7")).startsWith(QLatin1Char('7')));
}

// The values are folder names below App::LanguageFolder(). A new language is tested only once its
// folder is added here.
INSTANTIATE_TEST_SUITE_P(Languages, AppTextsTest, testing::Values("English", "German"),
                         CaseNames<const char*>([](const char* c) {
                             return QString::fromUtf8(c);
                         }));

} // namespace
