#pragma once

#include "platform/OneBasedList.h"

#include <QString>
#include <QStringList>
#include <QStringConverter>
#include <cstdint>
#include <functional>
#include <memory>

class BinaryStream;
class SecretStore;

// Every user setting with its default, kept between runs in one binary file per program version.
// Subsystems read and write the properties directly; Save keeps what they wrote.
class claPreferences
{
public:
    // Defaults, the preferences file in the user's config folder and the desktop keyring; touches no file.
    claPreferences();
    // Defaults and the given preferences file, with no secret store.
    explicit claPreferences(const QString& filePath);

    // Fills the properties from the file. Shift held, no file, another version's file or a damaged
    // file leave every property at its default.
    void Load();
    // Writes the whole file anew; throws WriteError, saying why in the user's language, when it
    // cannot be written.
    void Save();
    // The preferences dialog for this object: copies back on OK, then saves after OK and Cancel.
    void ShowPreferences();

    // Whether Shift is down now; the program asks the keyboard.
    void SetShiftQuery(std::function<bool()> query);
    // Called when Shift resets the preferences at load, to play the reset sound.
    void SetResetNotice(std::function<void()> notice);
    // Where FTP passwords are kept; none means they are not remembered.
    void SetSecretStore(std::shared_ptr<SecretStore> store);
    // Whether FTP passwords can be remembered: only with a secret store.
    bool KeepsSecrets() const { return mSecrets != nullptr; }

    QString FilePath() const { return mFile; }
    // "Pavlune " + version + " Preferences".
    static QString FileName();
    // The first record every file of this version starts with.
    static QString VersionText();

    QString CodeFileSuffix = QStringLiteral("htm");
    QStringConverter::Encoding CodeFileTextEncoding = QStringConverter::Utf8;
    bool CodeFileStylesheetsInternal = false;
    QString CodeFileIndexName = QStringLiteral("index");
    QString SupportFolderName = QStringLiteral("support");
    QString MediaFolderName = QStringLiteral("media");
    int32_t ExportJpegCompressQuality = 512;
    // The chosen "strings.txt"; empty until a language is chosen.
    QString LanguageFile;
    int32_t AlignmentGuidePrecision = 6;
    // Absolute paths, newest first.
    OneBasedList<QString> RecentFiles;
    bool ShowDesigns = true;
    // Not stored: true at every start.
    bool InternetExplorer6Fix = true;
    bool SearchForUpdates = true;
    bool RenameStyleSheetsAtUpdates = true;
    bool SoundEffects = true;
    bool AlignmentGuidesSnapIn = true;
    bool AlignmentGuidesTemplate = true;
    bool AlignmentGuidesUse = true;
    int32_t WindowMenuWindowLeft = 0;
    int32_t WindowMenuWindowTop = 0;
    int32_t WindowMenuWindowWidth = 0;
    int32_t WindowMenuWindowHeight = 0;
    int32_t ResizableDialogLeft = 0;
    int32_t ResizableDialogTop = 0;
    int32_t ResizableDialogWidth = 0;
    int32_t ResizableDialogHeight = 0;
    bool FtpPassive = true;
    // The FTP logins: four parallel lists, entry i of each belongs to login i.
    OneBasedList<QString> FtpServer;
    OneBasedList<QString> FtpUser;
    // Kept in the secret store, never in the file.
    OneBasedList<QString> FtpPassword;
    bool ImportMediaReduce = true;
    int32_t ImportMediaReduceWidth = 500;
    int32_t ImportMediaReduceHeight = 500;
    bool PropertiesClose = true;
    bool DebugMode = false;
    int32_t UndoCount = 50;
    QString PreferencesVersion = VersionText();
    OneBasedList<QString> FtpWorkingDirectoryPath;
    bool FontsInstalled = false;
    QString InternalErrorMail;
    bool InternalErrorSendProject = true;
    // Starts that loaded the file; counted at load.
    int32_t ApplicationStartCount = 0;
    bool SurveyShown = false;

private:
    void ReadRecords(BinaryStream& stream);
    void WriteRecords(BinaryStream& stream) const;
    // Replaces the file with the records; the answer is why that failed, "" when it is written.
    QString WriteFile() const;
    void ReadFtpLogins(BinaryStream& stream);
    void WriteFtpLogins(BinaryStream& stream) const;
    void StoreFtpPasswords();

    QString mFile;
    // Secret-store keys that hold a password of ours, so dropped logins lose theirs at Save.
    QStringList mStoredPasswordKeys;
    std::function<bool()> mShiftQuery;
    std::function<void()> mResetNotice;
    std::shared_ptr<SecretStore> mSecrets;
};
