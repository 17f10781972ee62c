/*
 * Pins down the bytes of the preferences file and what loading makes of good, foreign and damaged
 * ones. Small helpers build records by hand, DefaultRecords lists the whole file in order, and
 * tests replace single records in it and compare the joined bytes with what claPreferences writes.
 * The fixture gives each test its own folder, a shift key it can set and a secret store in memory,
 * shared by the objects that Make returns, so that one object can save and a second one load. A
 * load that succeeds raises the start count by one, which the expected bytes of a load and save
 * have to allow for.
 */
#include "services/claPreferences.h"

#include "platform/WriteError.h"
#include "services/App.h"
#include "support/FullDisk.h"
#include "support/InMemorySecretStore.h"
#include "support/Languages.h"

#include <QDir>
#include <QMap>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A text record: one length byte, then the UTF-8 bytes, so "htm" becomes 03 68 74 6D and an empty
// text is a single zero byte. The length counts bytes, not characters, and must not exceed 255, or
// the length byte would wrap.
QByteArray P(const QByteArray& utf8)
{
    return char(utf8.size()) + utf8;
}

// A number record: four bytes with the highest first, whatever the byte order of the machine. 512
// becomes 00 00 02 00, and negative numbers are in two's complement, so -1 is FF FF FF FF.
QByteArray I(int32_t value)
{
    char bytes[4];
    qToBigEndian<qint32>(value, bytes);
    return QByteArray(bytes, 4);
}

// A yes or no takes one whole byte, 1 or 0.
QByteArray B(bool value)
{
    return QByteArray(1, value ? 1 : 0);
}

// The records of a defaults file, record n at index n - 1.
QList<QByteArray> DefaultRecords()
{
    // The 41 entries stand in file order, so a new or moved one shifts the indexes used throughout
    // the tests. Records 11 and 30 are the entries of the recent files and of the logins; they are
    // empty because the counts before them, records 10 and 29, are 0. An empty QByteArray adds no
    // byte to the file, whereas P("") adds its length byte.
    return {
        P("Pavlune Preferences Version " PAVLUNE_VERSION), P("index"), B(false), P("htm"), I(0), I(512), P(""),
        P("media"), P("support"), I(0), QByteArray(),
        B(true), B(true), B(true), B(true), B(true), B(true), B(true), I(6),
        I(0), I(0), I(0), I(0), I(0), I(0), I(0), I(0), B(true), I(0), QByteArray(),
        B(true), I(500), I(500), B(true), B(false), I(50), B(false), P(""), B(true), I(0), B(false),
    };
}

// No separator goes between the records: a reader finds the end of each one only from its type,
// its length byte or a count before it. One wrong length therefore shifts everything after it.
QByteArray Join(const QList<QByteArray>& records)
{
    return records.join();
}

// GoogleTest builds a new fixture for each test, so folder, shift state and secrets start fresh
// and no test sees the file of another.
class claPreferencesTest : public testing::Test
{
protected:
    QString Path() const { return mFolder.filePath(QStringLiteral("prefs")); }

    QByteArray FileBytes() const
    {
        // A file that is missing or cannot be opened gives empty bytes, the same as an empty file.
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteFile(const QByteArray& bytes) const
    {
        QFile file(Path());
        // A fatal assertion can only stand in a function that returns void, and it leaves just
        // this function, not the test that called it. The bytes reach the disk when the QFile is
        // closed at the end of the scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    std::unique_ptr<claPreferences> Make()
    {
        auto preferences = std::make_unique<claPreferences>(Path());
        // The query reads mShift when it is called, so a test may change the flag after Make. It
        // holds a pointer to the fixture, so the preferences must not outlive the test.
        preferences->SetShiftQuery([this] { return mShift; });
        preferences->SetSecretStore(mSecrets);
        return preferences;
    }

    // Loads the file, then saves what was loaded: the bytes say what Load kept.
    QByteArray LoadAndSave()
    {
        // The start count makes the result differ from the input even for a good file: a stored 0
        // comes back as 1. Where defaults are expected, a start count of 0 also shows that the
        // file was refused.
        auto preferences = Make();
        preferences->Load();
        preferences->Save();
        return FileBytes();
    }

    QTemporaryDir mFolder;
    bool mShift = false;
    // Shared ownership lets the objects made one after the other see the same secrets, as separate
    // runs of the program would, and lets the test look into the store after they are gone.
    std::shared_ptr<InMemorySecretStore> mSecrets = std::make_shared<InMemorySecretStore>();
};

TEST_F(claPreferencesTest, FileLivesInTheConfigFolderUnderTheVersionName)
{
    // Made without a path, so it picks its own place; the test only asks for names and neither
    // loads nor saves there.
    const claPreferences preferences;
    EXPECT_EQ(claPreferences::FileName(), "Pavlune " PAVLUNE_VERSION " Preferences");
    EXPECT_EQ(preferences.FilePath(), QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                                          + "/Pavlune " PAVLUNE_VERSION " Preferences");
    EXPECT_EQ(preferences.PreferencesVersion, "Pavlune Preferences Version " PAVLUNE_VERSION);
    // Two calls have to give the same object, or a setting changed through one would be lost to
    // the other.
    EXPECT_EQ(&App::Preferences(), &App::Preferences());
}

TEST_F(claPreferencesTest, DefaultsFileBytes)
{
    auto preferences = Make();
    preferences->Save();
    const QByteArray bytes = FileBytes();
    EXPECT_EQ(bytes, Join(DefaultRecords()));
    // Spot checks of single records: version, encoding code, recent count, login count, start count.
    EXPECT_TRUE(bytes.startsWith(P("Pavlune Preferences Version " PAVLUNE_VERSION)));
    // Skips the version text with its length byte, then 6 bytes for "index", 1 for the yes or no
    // and 4 for "htm", which leads to record 5. The size of the QString equals the number of bytes
    // only because the version text is ASCII.
    EXPECT_EQ(bytes.mid(preferences->PreferencesVersion.size() + 1 + 6 + 1 + 4, 4), I(0));
    // The last five bytes are the start count with four and the survey flag with one.
    EXPECT_EQ(bytes.right(5), I(0) + B(false));
}

TEST_F(claPreferencesTest, ASaveOntoAFullDiskKeepsTheOldFileAndSaysWhyInTheUsersLanguage)
{
    // Content that is no valid preferences file is enough here, since the test only saves and then
    // looks whether these bytes are still there.
    WriteFile("old preferences");
    const std::pair<const char*, const char*> languages[] = {
        {"English", "The preferences could not be saved: "},
        {"German", "Die Einstellungen konnten nicht gespeichert werden: "},
    };
    for (const auto& [language, saying] : languages) {
        LoadLanguage(QLatin1String(language));
        // The answer is 0 for the expected message, 1 if Save did not throw and 2 for another
        // message, so a failure tells the two apart. The init capture gives the lambda its own
        // copy of the text, since C++17 does not allow a structured binding to be captured by
        // name.
        const int answer = RunOnFullDisk(16, [this, saying = saying] {
            try {
                Make()->Save();
            } catch (const WriteError& error) {
                // The message is the translated opening followed by the system's reason for EFBIG,
                // which comes in the local encoding and not necessarily in UTF-8.
                return QString::fromUtf8(error.what()) == QString::fromUtf8(saying) + QString::fromLocal8Bit(std::strerror(EFBIG)) ? 0 : 2;
            }
            return 1;
        });
        EXPECT_EQ(answer, 0) << language;
    }
    LoadLanguage();
    EXPECT_EQ(FileBytes(), QByteArray("old preferences"));
    // Only the old file may be in the folder: a failed save must not leave a half-written file
    // beside it.
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files), QStringList{QStringLiteral("prefs")});
}

TEST_F(claPreferencesTest, NoFileGivesDefaults)
{
    auto preferences = Make();
    preferences->Load();
    // Without a file there is no earlier start to count, so the count stays at 0 instead of
    // growing to 1.
    EXPECT_EQ(preferences->ApplicationStartCount, 0);
    EXPECT_EQ(preferences->UndoCount, 50);
    EXPECT_TRUE(preferences->LanguageFile.isEmpty());
    preferences->Save();
    EXPECT_EQ(FileBytes(), Join(DefaultRecords()));
}

TEST_F(claPreferencesTest, EveryRecordRoundTrips)
{
    // The values differ from the defaults, so a record that is skipped on saving or loading shows
    // up as a default in the second object.
    auto saved = Make();
    saved->CodeFileSuffix = "html";
    saved->CodeFileTextEncoding = QStringConverter::Latin1;
    saved->CodeFileStylesheetsInternal = true;
    saved->CodeFileIndexName = "start";
    saved->SupportFolderName = "sup";
    saved->MediaFolderName = "med";
    saved->ExportJpegCompressQuality = 1023;
    saved->LanguageFile = App::LanguageFolder() + "/German/strings.txt";
    saved->AlignmentGuidePrecision = 9;
    saved->RecentFiles = {"/home/a/one.pav", "/home/a/zwei ä.pav"};
    saved->ShowDesigns = false;
    // Set away from its default like the others, but it has no record in the file, so the loaded
    // object is expected to have true again.
    saved->InternetExplorer6Fix = false;
    saved->SearchForUpdates = false;
    saved->RenameStyleSheetsAtUpdates = false;
    saved->SoundEffects = false;
    saved->AlignmentGuidesSnapIn = false;
    saved->AlignmentGuidesTemplate = false;
    saved->AlignmentGuidesUse = false;
    saved->WindowMenuWindowLeft = 1;
    saved->WindowMenuWindowTop = 2;
    saved->WindowMenuWindowWidth = 3;
    saved->WindowMenuWindowHeight = 4;
    saved->ResizableDialogLeft = -5;
    saved->ResizableDialogTop = 6;
    saved->ResizableDialogWidth = 7;
    saved->ResizableDialogHeight = 8;
    saved->FtpPassive = false;
    saved->FtpServer = {"ftp.example.org", "ftp.example.net"};
    saved->FtpUser = {"anna", "bert"};
    saved->FtpPassword = {"pw-anna", "pw-bert"};
    saved->FtpWorkingDirectoryPath = {"/www", ""};
    saved->ImportMediaReduce = false;
    saved->ImportMediaReduceWidth = 640;
    saved->ImportMediaReduceHeight = 480;
    saved->PropertiesClose = false;
    saved->DebugMode = true;
    // Zero is a valid value and must come back as 0, not as the default 50.
    saved->UndoCount = 0;
    saved->FontsInstalled = true;
    saved->InternalErrorMail = "me@example.org";
    saved->InternalErrorSendProject = false;
    saved->ApplicationStartCount = 7;
    saved->SurveyShown = true;
    saved->Save();

    const QByteArray bytes = FileBytes();
    // Passwords go to the secret store; the file must not hold them in readable form.
    EXPECT_FALSE(bytes.contains("pw-anna"));
    EXPECT_FALSE(bytes.contains("pw-bert"));
    // Records 28 to 31: the passive flag, the count 2, four texts for each login, and the flag for
    // reducing media. The third text of a login is the place of the password and stays empty; the
    // empty fourth one of the second login is its working folder.
    EXPECT_TRUE(bytes.contains(B(false) + I(2) + P("ftp.example.org") + P("anna") + P("") + P("/www")
                               + P("ftp.example.net") + P("bert") + P("") + P("") + B(false)));
    // Records 2 to 8 in a row. Of the language path only the folder name "German" is stored, and
    // Load builds the full path again.
    EXPECT_TRUE(bytes.contains(P("start") + B(true) + P("html") + I(1) + I(1023) + P("German") + P("med")));
    // One secret for each of the two logins.
    EXPECT_EQ(mSecrets->Secrets.size(), 2);

    auto loaded = Make();
    loaded->Load();
    EXPECT_EQ(loaded->CodeFileSuffix, "html");
    EXPECT_EQ(loaded->CodeFileTextEncoding, QStringConverter::Latin1);
    EXPECT_TRUE(loaded->CodeFileStylesheetsInternal);
    EXPECT_EQ(loaded->CodeFileIndexName, "start");
    EXPECT_EQ(loaded->SupportFolderName, "sup");
    EXPECT_EQ(loaded->MediaFolderName, "med");
    EXPECT_EQ(loaded->ExportJpegCompressQuality, 1023);
    EXPECT_EQ(loaded->LanguageFile, App::LanguageFolder() + "/German/strings.txt");
    EXPECT_EQ(loaded->AlignmentGuidePrecision, 9);
    // The umlaut in the second path takes two bytes in UTF-8, so this also shows that the length
    // byte counts bytes.
    EXPECT_EQ(loaded->RecentFiles.Items(), saved->RecentFiles.Items());
    EXPECT_FALSE(loaded->ShowDesigns);
    EXPECT_TRUE(loaded->InternetExplorer6Fix);
    EXPECT_FALSE(loaded->SearchForUpdates);
    EXPECT_FALSE(loaded->RenameStyleSheetsAtUpdates);
    EXPECT_FALSE(loaded->SoundEffects);
    EXPECT_FALSE(loaded->AlignmentGuidesSnapIn);
    EXPECT_FALSE(loaded->AlignmentGuidesTemplate);
    EXPECT_FALSE(loaded->AlignmentGuidesUse);
    EXPECT_EQ(loaded->WindowMenuWindowLeft, 1);
    EXPECT_EQ(loaded->WindowMenuWindowTop, 2);
    EXPECT_EQ(loaded->WindowMenuWindowWidth, 3);
    EXPECT_EQ(loaded->WindowMenuWindowHeight, 4);
    EXPECT_EQ(loaded->ResizableDialogLeft, -5);
    EXPECT_EQ(loaded->ResizableDialogTop, 6);
    EXPECT_EQ(loaded->ResizableDialogWidth, 7);
    EXPECT_EQ(loaded->ResizableDialogHeight, 8);
    EXPECT_FALSE(loaded->FtpPassive);
    EXPECT_EQ(loaded->FtpServer.Items(), saved->FtpServer.Items());
    EXPECT_EQ(loaded->FtpUser.Items(), saved->FtpUser.Items());
    EXPECT_EQ(loaded->FtpPassword.Items(), saved->FtpPassword.Items());
    EXPECT_EQ(loaded->FtpWorkingDirectoryPath.Items(), saved->FtpWorkingDirectoryPath.Items());
    EXPECT_FALSE(loaded->ImportMediaReduce);
    EXPECT_EQ(loaded->ImportMediaReduceWidth, 640);
    EXPECT_EQ(loaded->ImportMediaReduceHeight, 480);
    EXPECT_FALSE(loaded->PropertiesClose);
    EXPECT_TRUE(loaded->DebugMode);
    EXPECT_EQ(loaded->UndoCount, 0);
    EXPECT_TRUE(loaded->FontsInstalled);
    EXPECT_EQ(loaded->InternalErrorMail, "me@example.org");
    EXPECT_FALSE(loaded->InternalErrorSendProject);
    // Saved as 7 and raised by one on loading.
    EXPECT_EQ(loaded->ApplicationStartCount, 8);
    EXPECT_TRUE(loaded->SurveyShown);
}

// Each setting alone, away from its default: the file differs from the defaults file in exactly
// that setting's records, and loading and saving again keeps them (the start count grows by one).
TEST_F(claPreferencesTest, EachSettingHasItsOwnRecord)
{
    using Set = std::function<void(claPreferences&)>;
    // A setting that gets a record of its own needs a row here and an entry in DefaultRecords. An
    // empty map, as for InternetExplorer6Fix, says that changing the setting leaves the file as it
    // was.
    const struct {
        const char* setting;
        Set set;
        QMap<int, QByteArray> records; // record number, as in the file's table, to its bytes
    } cases[] = {
        {"CodeFileIndexName", [](claPreferences& p) { p.CodeFileIndexName = "start"; }, {{2, P("start")}}},
        {"CodeFileStylesheetsInternal", [](claPreferences& p) { p.CodeFileStylesheetsInternal = true; }, {{3, B(true)}}},
        {"CodeFileSuffix", [](claPreferences& p) { p.CodeFileSuffix = "html"; }, {{4, P("html")}}},
        {"CodeFileTextEncoding", [](claPreferences& p) { p.CodeFileTextEncoding = QStringConverter::Latin1; }, {{5, I(1)}}},
        {"ExportJpegCompressQuality", [](claPreferences& p) { p.ExportJpegCompressQuality = 768; }, {{6, I(768)}}},
        {"LanguageFile", [](claPreferences& p) { p.LanguageFile = App::LanguageFolder() + "/German/strings.txt"; },
         {{7, P("German")}}},
        {"MediaFolderName", [](claPreferences& p) { p.MediaFolderName = "med"; }, {{8, P("med")}}},
        {"SupportFolderName", [](claPreferences& p) { p.SupportFolderName = "sup"; }, {{9, P("sup")}}},
        {"RecentFiles", [](claPreferences& p) { p.RecentFiles = {"/a/new.pvp", "/a/old.pvp"}; },
         {{10, I(2)}, {11, P("/a/new.pvp") + P("/a/old.pvp")}}},
        {"SearchForUpdates", [](claPreferences& p) { p.SearchForUpdates = false; }, {{12, B(false)}}},
        {"RenameStyleSheetsAtUpdates", [](claPreferences& p) { p.RenameStyleSheetsAtUpdates = false; }, {{13, B(false)}}},
        {"ShowDesigns", [](claPreferences& p) { p.ShowDesigns = false; }, {{14, B(false)}}},
        {"SoundEffects", [](claPreferences& p) { p.SoundEffects = false; }, {{15, B(false)}}},
        {"AlignmentGuidesUse", [](claPreferences& p) { p.AlignmentGuidesUse = false; }, {{16, B(false)}}},
        {"AlignmentGuidesTemplate", [](claPreferences& p) { p.AlignmentGuidesTemplate = false; }, {{17, B(false)}}},
        {"AlignmentGuidesSnapIn", [](claPreferences& p) { p.AlignmentGuidesSnapIn = false; }, {{18, B(false)}}},
        {"AlignmentGuidePrecision", [](claPreferences& p) { p.AlignmentGuidePrecision = 9; }, {{19, I(9)}}},
        {"WindowMenuWindowLeft", [](claPreferences& p) { p.WindowMenuWindowLeft = 101; }, {{20, I(101)}}},
        {"WindowMenuWindowTop", [](claPreferences& p) { p.WindowMenuWindowTop = 102; }, {{21, I(102)}}},
        {"WindowMenuWindowWidth", [](claPreferences& p) { p.WindowMenuWindowWidth = 103; }, {{22, I(103)}}},
        {"WindowMenuWindowHeight", [](claPreferences& p) { p.WindowMenuWindowHeight = 104; }, {{23, I(104)}}},
        {"ResizableDialogLeft", [](claPreferences& p) { p.ResizableDialogLeft = -105; }, {{24, I(-105)}}},
        {"ResizableDialogTop", [](claPreferences& p) { p.ResizableDialogTop = 106; }, {{25, I(106)}}},
        {"ResizableDialogWidth", [](claPreferences& p) { p.ResizableDialogWidth = 107; }, {{26, I(107)}}},
        {"ResizableDialogHeight", [](claPreferences& p) { p.ResizableDialogHeight = 108; }, {{27, I(108)}}},
        {"FtpPassive", [](claPreferences& p) { p.FtpPassive = false; }, {{28, B(false)}}},
        {"FtpServer",
         [](claPreferences& p) {
             // A login is spread over parallel lists, so server, user and folder are set together.
             // The password list is left empty, and the record still carries an empty text in its
             // place.
             p.FtpServer = {"host"};
             p.FtpUser = {"user"};
             p.FtpWorkingDirectoryPath = {"/www"};
         },
         {{29, I(1)}, {30, P("host") + P("user") + P("") + P("/www")}}},
        {"ImportMediaReduce", [](claPreferences& p) { p.ImportMediaReduce = false; }, {{31, B(false)}}},
        {"ImportMediaReduceWidth", [](claPreferences& p) { p.ImportMediaReduceWidth = 640; }, {{32, I(640)}}},
        {"ImportMediaReduceHeight", [](claPreferences& p) { p.ImportMediaReduceHeight = 480; }, {{33, I(480)}}},
        {"PropertiesClose", [](claPreferences& p) { p.PropertiesClose = false; }, {{34, B(false)}}},
        {"DebugMode", [](claPreferences& p) { p.DebugMode = true; }, {{35, B(true)}}},
        {"UndoCount", [](claPreferences& p) { p.UndoCount = 7; }, {{36, I(7)}}},
        {"FontsInstalled", [](claPreferences& p) { p.FontsInstalled = true; }, {{37, B(true)}}},
        {"InternalErrorMail", [](claPreferences& p) { p.InternalErrorMail = "me@example.org"; }, {{38, P("me@example.org")}}},
        {"InternalErrorSendProject", [](claPreferences& p) { p.InternalErrorSendProject = false; }, {{39, B(false)}}},
        {"ApplicationStartCount", [](claPreferences& p) { p.ApplicationStartCount = 41; }, {{40, I(41)}}},
        {"SurveyShown", [](claPreferences& p) { p.SurveyShown = true; }, {{41, B(true)}}},
        {"InternetExplorer6Fix", [](claPreferences& p) { p.InternetExplorer6Fix = false; }, {}},
    };
    for (const auto& c : cases) {
        auto saved = Make();
        c.set(*saved);
        saved->Save();
        // Starts from a fresh copy for each case, so the changes of one row do not leak into the
        // next. Record numbers count from 1 and list indexes from 0, hence the minus one below.
        QList<QByteArray> records = DefaultRecords();
        for (auto record = c.records.cbegin(); record != c.records.cend(); ++record)
            records[record.key() - 1] = record.value();
        // In hex, a difference in zero bytes and control characters can be read in the failure
        // message.
        EXPECT_EQ(FileBytes().toHex(), Join(records).toHex()) << c.setting;

        // Only the row for record 40 stores a count other than 0. It is saved as 41 and comes back
        // as 42; in the other rows 0 becomes 1, at index 39.
        const int32_t starts = c.records.contains(40) ? 41 : 0;
        records[39] = I(starts + 1);
        EXPECT_EQ(LoadAndSave().toHex(), Join(records).toHex()) << c.setting << " read back";
    }
}

TEST_F(claPreferencesTest, StartCountGrowsByOneAtEachLoad)
{
    auto first = Make();
    first->Load();
    // The first load finds no file and gives 0, which is then saved. The second reads 0 and makes
    // it 1, the third reads 1 and makes it 2.
    EXPECT_EQ(first->ApplicationStartCount, 0);
    first->Save();
    auto second = Make();
    second->Load();
    EXPECT_EQ(second->ApplicationStartCount, 1);
    second->Save();
    auto third = Make();
    third->Load();
    EXPECT_EQ(third->ApplicationStartCount, 2);
}

TEST_F(claPreferencesTest, VersionTextDecidesWhetherTheFileIsRead)
{
    QList<QByteArray> records = DefaultRecords();
    // A value other than the default 50 tells whether the file was read: 12 means yes, 50 means it
    // was ignored.
    records[35] = I(12); // UndoCount
    // Same version in capitals: the comparison ignores case, so this file is read.
    records[0] = P("PAVLUNE PREFERENCES VERSION " PAVLUNE_VERSION);
    WriteFile(Join(records));
    auto sameVersion = Make();
    sameVersion->Load();
    EXPECT_EQ(sameVersion->UndoCount, 12);

    // Every other record is still valid, so the version text alone must make Load turn to the
    // defaults.
    records[0] = P("Pavlune Preferences Version 0.9");
    WriteFile(Join(records));
    auto otherVersion = Make();
    otherVersion->Load();
    EXPECT_EQ(otherVersion->UndoCount, 50);
}

TEST_F(claPreferencesTest, ShiftGivesDefaultsAndTheNextSaveReplacesTheFile)
{
    QList<QByteArray> records = DefaultRecords();
    records[35] = I(12);
    records[6] = P("German");
    WriteFile(Join(records));
    // With the key held, Load must not take over the stored values, although the file is valid and
    // of the right version.
    mShift = true;
    int notices = 0;
    auto preferences = Make();
    preferences->SetResetNotice([&] { ++notices; });
    preferences->Load();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(preferences->UndoCount, 50);
    EXPECT_TRUE(preferences->LanguageFile.isEmpty());
    // Load itself leaves the file alone; until the next Save the old settings are still on disk.
    EXPECT_EQ(FileBytes(), Join(records));
    preferences->Save();
    EXPECT_EQ(FileBytes(), Join(DefaultRecords()));
}

TEST_F(claPreferencesTest, DamagedFilesGiveDefaults)
{
    // One recent file and one login make both lists non-empty, so the cuts below also fall inside
    // list entries. The undo count 12 would show up in the saved bytes if a part of a damaged file
    // were kept.
    QList<QByteArray> changed = DefaultRecords();
    changed[35] = I(12);
    changed[9] = I(1);
    changed[10] = P("/a.pav");
    changed[28] = I(1);
    changed[29] = P("s") + P("u") + P("") + P("f");
    const QByteArray whole = Join(changed);
    // Tries each length from 0 up to one byte short of the whole file. Loading is all or nothing:
    // even if only the last byte is missing, no value read before it may stay, and the start count
    // does not grow.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        WriteFile(whole.left(length));
        EXPECT_EQ(LoadAndSave(), Join(DefaultRecords())) << "cut at " << length;
    }

    struct Case {
        int record;
        QByteArray bytes;
    };
    // The field record is an index, so 9 is the count of recent files and 28 that of logins.
    // Besides negative and huge counts there are moderate ones the file cannot hold: 200 paths
    // need at least 200 length bytes where 85 bytes follow, and 40 logins of four texts need 160
    // where 30 follow. 0x40000000 times four is 0 in 32 bits, so a size check has to calculate
    // wider than that.
    const Case absurd[] = {
        {9, I(-1)}, {9, I(0x7FFFFFFF)}, {9, I(200)}, {28, I(-3)}, {28, I(0x40000000)}, {28, I(40)},
    };
    for (const Case& c : absurd) {
        QList<QByteArray> records = changed;
        records[c.record] = c.bytes;
        WriteFile(Join(records));
        EXPECT_EQ(LoadAndSave(), Join(DefaultRecords())) << "record " << c.record + 1;
    }
}

TEST_F(claPreferencesTest, EncodingCodes)
{
    // Code 1 is Latin-1 and 0 is UTF-8; an unknown code, also a negative one, falls back to UTF-8
    // instead of making the file count as damaged.
    const struct {
        int32_t code;
        QStringConverter::Encoding expected;
    } cases[] = {{0, QStringConverter::Utf8}, {1, QStringConverter::Latin1}, {2, QStringConverter::Utf8},
                 {-1, QStringConverter::Utf8}};
    for (const auto& c : cases) {
        QList<QByteArray> records = DefaultRecords();
        records[4] = I(c.code);
        WriteFile(Join(records));
        auto preferences = Make();
        preferences->Load();
        EXPECT_EQ(preferences->CodeFileTextEncoding, c.expected) << c.code;
    }
}

TEST_F(claPreferencesTest, LanguageFolderName)
{
    // A data folder of our own, with one complete language and one without its table.
    QTemporaryDir data;
    QDir(data.path()).mkpath("Multilingual/English");
    QDir(data.path()).mkpath("Multilingual/Empty");
    // An empty table is enough, since Load only has to find the file at the expected place.
    QFile table(data.path() + "/Multilingual/English/strings.txt");
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.close();
    // The environment belongs to the whole process, so the value found is put back at the end. The
    // fatal assertion above comes before the change and cannot leave the test with the variable
    // altered.
    const QByteArray oldData = qgetenv("PAVLUNE_DATA");
    qputenv("PAVLUNE_DATA", data.path().toUtf8());

    // A stored name counts only if it names a folder directly below the language folder that holds
    // a strings.txt. "../Multilingual/English" would lead to the existing table and is still
    // refused, so the stored text cannot step out of the language folder.
    const struct {
        const char* stored;
        QString expected;
    } cases[] = {
        {"English", data.path() + "/Multilingual/English/strings.txt"},
        {"Empty", QString()},
        {"Klingon", QString()},
        {"..", QString()},
        {"../Multilingual/English", QString()},
        {"", QString()},
    };
    for (const auto& c : cases) {
        QList<QByteArray> records = DefaultRecords();
        records[6] = P(c.stored);
        WriteFile(Join(records));
        auto preferences = Make();
        preferences->Load();
        EXPECT_EQ(preferences->LanguageFile, c.expected) << c.stored;
        EXPECT_EQ(preferences->UndoCount, 50);
    }
    qputenv("PAVLUNE_DATA", oldData);
}

TEST_F(claPreferencesTest, LongTextsAreCutAndLongRecentPathsDropped)
{
    // 254 letters and the two bytes of the umlaut make 256, one more than a length byte can tell.
    // A cut at 255 would split the umlaut, so the text has to end before it, at 254.
    const QString longMail = QString(254, 'm') + QStringLiteral("ä") + "tail";
    // 301 bytes. A shortened path would name another file, so the entry is left out as a whole and
    // its neighbours keep their order.
    const QString longPath = "/" + QString(300, 'p');
    auto saved = Make();
    saved->InternalErrorMail = longMail;
    saved->RecentFiles = {"/short.pav", longPath, "/last.pav"};
    saved->Save();
    auto loaded = Make();
    loaded->Load();
    EXPECT_EQ(loaded->InternalErrorMail, QString(254, 'm'));
    EXPECT_EQ(loaded->RecentFiles.Items(), QStringList({"/short.pav", "/last.pav"}));
}

TEST_F(claPreferencesTest, RecentFilesOrderAndEmptyEntries)
{
    // Appends from 10 down to 1, so "/f10.pav" is the first entry; file and loaded list must keep
    // this order and not sort it.
    auto saved = Make();
    for (int i = 10; i >= 1; --i)
        saved->RecentFiles.Append(QStringLiteral("/f%1.pav").arg(i));
    saved->Save();
    EXPECT_TRUE(FileBytes().contains(I(10) + P("/f10.pav") + P("/f9.pav")));
    auto loaded = Make();
    loaded->Load();
    ASSERT_EQ(loaded->RecentFiles.Count(), 10);
    // Positions in the list count from 1.
    EXPECT_EQ(loaded->RecentFiles(1), "/f10.pav");
    EXPECT_EQ(loaded->RecentFiles(10), "/f1.pav");

    QList<QByteArray> records = DefaultRecords();
    // The count includes the empty entry. Load has to read past its length byte to reach "/b", but
    // does not put it into the list.
    records[9] = I(3);
    records[10] = P("/a") + P("") + P("/b");
    WriteFile(Join(records));
    auto withEmpty = Make();
    withEmpty->Load();
    EXPECT_EQ(withEmpty->RecentFiles.Items(), QStringList({"/a", "/b"}));
}

TEST_F(claPreferencesTest, PasswordsFollowTheLogins)
{
    auto preferences = Make();
    // The four lists belong together by position: entry 1 of each makes up the first login.
    // Whoever adds or removes a login has to do so in all four.
    preferences->FtpServer = {"a.example", "b.example"};
    preferences->FtpUser = {"u", "v"};
    preferences->FtpPassword = {"one", ""};
    preferences->FtpWorkingDirectoryPath = {"", ""};
    preferences->Save();
    // The second login has no password, so no secret is stored for it.
    EXPECT_EQ(mSecrets->Secrets.keys(), QStringList({SecretStore::FtpPasswordKey("a.example", "u")}));

    auto loaded = Make();
    loaded->Load();
    EXPECT_EQ(loaded->FtpPassword.Items(), QStringList({"one", ""}));
    // A login that is dropped takes its password with it.
    loaded->FtpServer.RemoveAt(1);
    loaded->FtpUser.RemoveAt(1);
    loaded->FtpPassword.RemoveAt(1);
    loaded->FtpWorkingDirectoryPath.RemoveAt(1);
    loaded->Save();
    // RemoveAt(1) took out the first login, and Save then deletes its secret. The login that is
    // left has an empty password, so the store ends up empty.
    EXPECT_TRUE(mSecrets->Secrets.isEmpty());

    // Built by hand because Make would set a secret store. Without one the logins still load, and
    // the password list keeps an empty entry for each so that the positions go on matching.
    auto withoutStore = std::make_unique<claPreferences>(Path());
    withoutStore->SetShiftQuery([] { return false; });
    withoutStore->Load();
    EXPECT_EQ(withoutStore->FtpServer.Items(), QStringList({"b.example"}));
    EXPECT_EQ(withoutStore->FtpPassword.Items(), QStringList({""}));
}

TEST(SecretStoreKey, ServerAndUserNeverCollide)
{
    // Simply joined with slashes, both pairs would give ftp/a/b/c, and one login would get the
    // password of the other.
    EXPECT_NE(SecretStore::FtpPasswordKey("a/b", "c"), SecretStore::FtpPasswordKey("a", "b/c"));
    EXPECT_NE(SecretStore::FtpPasswordKey("a b", "c"), SecretStore::FtpPasswordKey("a", "b c"));
    // Ordinary names go into the key unchanged. Another spelling of the key would no longer find
    // passwords stored earlier.
    EXPECT_EQ(SecretStore::FtpPasswordKey("ftp.example.org", "anna"), "ftp/ftp.example.org/anna");
}

TEST_F(claPreferencesTest, UnwritableFileThrows)
{
    WriteFile("x");
    // The path leads through a regular file as if it were a folder, so the file cannot be created
    // there whatever rights the user has.
    claPreferences preferences(Path() + "/inside-a-file");
    EXPECT_THROW(preferences.Save(), WriteError);
}

}
