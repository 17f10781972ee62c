/*
 * Carries the settings between the properties of one object and a binary file of records that have
 * no names or tags, so the order of reads and writes is the file format. Load checks the version
 * record, reads the rest into a copy and takes that over only when every record was readable. Save
 * writes the file first and then brings the secret store into line, because FTP passwords are kept
 * out of the file. The keys noted while loading or at the last save tell it which stored passwords
 * no login uses any more.
 */
#include "services/claPreferences.h"

#include "services/App.h"
#include "platform/BinaryStream.h"
#include "platform/DurableSaveFile.h"
#include "platform/LoadError.h"
#include "platform/SafeOutput.h"
#include "platform/SaveFileCommit.h"
#include "services/KeychainSecretStore.h"
#include "services/Multilingual.h"
#include "services/SecretStore.h"
#include "platform/WriteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <limits>
#include <stdexcept>

namespace {
const QString kLanguageFileName = QStringLiteral("strings.txt");
// Far beyond any real preferences file; a larger one is not read into memory.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// A null answer is a normal case: the rest of the class tests mSecrets and then works without
// remembered passwords.
std::shared_ptr<SecretStore> DesktopKeyring()
{
#ifdef PAVLUNE_HAVE_KEYCHAIN
    // Qt's test mode promises that the user's real settings stay untouched; the keyring is one.
    if (QStandardPaths::isTestModeEnabled())
        return nullptr;
    return std::make_shared<KeychainSecretStore>();
#else
    return nullptr;
#endif
}

bool ShiftHeld()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

// The "strings.txt" of the named language folder; empty when that file is gone,
// so the start-up sequence offers the language chooser again instead of failing.
QString LanguageFileOf(const QString& folderName)
{
    // A stored name must stay one plain folder inside the language folder.
    if (!SafeOutput::IsSafeName(folderName))
        return QString();
    // For a stored name "German" this is the language folder plus "/German/strings.txt".
    const QString file = App::LanguageFolder() + QLatin1Char('/') + folderName + QLatin1Char('/') + kLanguageFileName;
    return QFileInfo(file).isFile() ? file : QString();
}

// The inverse of LanguageFileOf: ".../German/strings.txt" gives "German". Only the folder name
// goes into the file, so the setting still holds when the language folder itself has moved.
QString LanguageFolderNameOf(const QString& languageFile)
{
    return languageFile.isEmpty() ? QString() : QFileInfo(languageFile).dir().dirName();
}

// A count of entries that each take at least minBytes; more than the bytes left means damage.
int32_t ReadCount(BinaryStream& stream, int64_t minBytes)
{
    // The check comes before the callers' loops, so a damaged count cannot start a huge one. With
    // 10 bytes left and entries of at least 4 bytes, 10 / 4 allows 2 entries; a count of 3 throws.
    const int32_t count = stream.ReadInt32();
    if (count < 0 || count > stream.BytesLeft() / minBytes)
        throw LoadError(QStringLiteral("The preferences file holds an impossible count (%1).").arg(count));
    return count;
}

// The FTP lists are public and may differ in length; FtpServer sets the number of logins and a
// shorter list counts as empty from its end on. The index is 1-based, and only its upper end is
// checked.
QString EntryOrEmpty(const OneBasedList<QString>& list, int index)
{
    return index <= list.Count() ? list(index) : QString();
}
}

claPreferences::claPreferences()
    : claPreferences(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/')
                     + FileName())
{
    // The delegated constructor leaves the store null, so only the program's own preferences reach
    // the user's keyring; an object made for a given file gets a store only through
    // SetSecretStore.
    mSecrets = DesktopKeyring();
}

claPreferences::claPreferences(const QString& filePath)
    : mFile(filePath), mShiftQuery(ShiftHeld)
{
}

QString claPreferences::FileName()
{
    return QStringLiteral("Pavlune " PAVLUNE_VERSION " Preferences");
}

QString claPreferences::VersionText()
{
    return QStringLiteral("Pavlune Preferences Version " PAVLUNE_VERSION);
}

void claPreferences::SetShiftQuery(std::function<bool()> query)
{
    mShiftQuery = std::move(query);
}

void claPreferences::SetResetNotice(std::function<void()> notice)
{
    mResetNotice = std::move(notice);
}

void claPreferences::SetSecretStore(std::shared_ptr<SecretStore> store)
{
    mSecrets = std::move(store);
}

void claPreferences::Load()
{
    // This return comes before the file is touched, so a reset leaves it on disk as it was until
    // the next Save replaces it.
    if (mShiftQuery && mShiftQuery()) {
        if (mResetNotice)
            mResetNotice();
        return;
    }
    QFile file(mFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return;
    QByteArray bytes = file.readAll();
    // The stream reads from bytes through a pointer, so bytes must outlive it.
    BinaryStream stream(&bytes);
    // Read into a copy so a damaged file leaves nothing half-loaded.
    claPreferences loaded(*this);
    try {
        // The version record is read here and not in ReadRecords, which therefore starts at the
        // second record. A file with another version text is ignored, not converted.
        if (stream.ReadPString().compare(PreferencesVersion, Qt::CaseInsensitive) != 0)
            return;
        loaded.ReadRecords(stream);
    } catch (const LoadError&) {
        return;
    }
    *this = std::move(loaded);
}

void claPreferences::Save()
{
    // The result is not checked: when the folder cannot be made, opening the file in WriteFile
    // fails and supplies the message.
    QDir().mkpath(QFileInfo(mFile).absolutePath());
    const QString failure = WriteFile();
    if (!failure.isEmpty())
        throw WriteError(Multilingual::GetString(QStringLiteral("PreferencesSaveError"), failure));
    // Reached only when the file was written; after a failed write the stored passwords stay as
    // they were.
    StoreFtpPasswords();
}

QString claPreferences::WriteFile() const
{
    DurableSaveFile file(mFile);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    try {
        BinaryStream stream(&file);
        WriteRecords(stream);
    } catch (const WriteError& error) {
        // Gives up the new content, so a half-written set of records is never committed.
        file.CancelWriting();
        return QString::fromUtf8(error.what());
    }
    return CommitSaveFile(file);
}

// Must read the same records in the same order and types as WriteRecords writes after the version;
// a new setting goes to the same place in both. List entries are appended, so the lists have to be
// empty beforehand. A LoadError thrown midway leaves this object half filled, which is why Load
// calls it on a copy.
void claPreferences::ReadRecords(BinaryStream& stream)
{
    CodeFileIndexName = stream.ReadPString();
    CodeFileStylesheetsInternal = stream.ReadBoolean();
    CodeFileSuffix = stream.ReadPString();
    // An unknown number keeps the encoding the object already has instead of rejecting the file.
    switch (stream.ReadInt32()) {
    case 0: CodeFileTextEncoding = QStringConverter::Utf8; break;
    case 1: CodeFileTextEncoding = QStringConverter::Latin1; break;
    default: break;
    }
    ExportJpegCompressQuality = stream.ReadInt32();
    // When the language file is gone this becomes empty and the remaining settings still load.
    LanguageFile = LanguageFileOf(stream.ReadPString());
    MediaFolderName = stream.ReadPString();
    SupportFolderName = stream.ReadPString();
    // Even an empty string takes one byte, hence the minimum of 1.
    const int32_t recentCount = ReadCount(stream, 1);
    for (int32_t i = 1; i <= recentCount; ++i) {
        const QString path = stream.ReadPString();
        if (!path.isEmpty())
            RecentFiles.Append(path);
    }
    SearchForUpdates = stream.ReadBoolean();
    RenameStyleSheetsAtUpdates = stream.ReadBoolean();
    ShowDesigns = stream.ReadBoolean();
    SoundEffects = stream.ReadBoolean();
    AlignmentGuidesUse = stream.ReadBoolean();
    AlignmentGuidesTemplate = stream.ReadBoolean();
    AlignmentGuidesSnapIn = stream.ReadBoolean();
    AlignmentGuidePrecision = stream.ReadInt32();
    WindowMenuWindowLeft = stream.ReadInt32();
    WindowMenuWindowTop = stream.ReadInt32();
    WindowMenuWindowWidth = stream.ReadInt32();
    WindowMenuWindowHeight = stream.ReadInt32();
    ResizableDialogLeft = stream.ReadInt32();
    ResizableDialogTop = stream.ReadInt32();
    ResizableDialogWidth = stream.ReadInt32();
    ResizableDialogHeight = stream.ReadInt32();
    FtpPassive = stream.ReadBoolean();
    ReadFtpLogins(stream);
    ImportMediaReduce = stream.ReadBoolean();
    ImportMediaReduceWidth = stream.ReadInt32();
    ImportMediaReduceHeight = stream.ReadInt32();
    PropertiesClose = stream.ReadBoolean();
    DebugMode = stream.ReadBoolean();
    UndoCount = stream.ReadInt32();
    FontsInstalled = stream.ReadBoolean();
    InternalErrorMail = stream.ReadPString();
    InternalErrorSendProject = stream.ReadBoolean();
    const int32_t starts = stream.ReadInt32();
    // The largest int32 value stays as it is, since adding 1 would overflow. The raised count
    // reaches the file only with the next Save.
    ApplicationStartCount = starts < std::numeric_limits<int32_t>::max() ? starts + 1 : starts;
    SurveyShown = stream.ReadBoolean();
}

void claPreferences::WriteRecords(BinaryStream& stream) const
{
    stream.WritePString(PreferencesVersion);
    stream.WritePString(CodeFileIndexName);
    stream.WriteBoolean(CodeFileStylesheetsInternal);
    stream.WritePString(CodeFileSuffix);
    // Only two encodings have a number: any encoding other than UTF-8 is stored as 1 and comes
    // back as Latin-1.
    stream.WriteInt32(CodeFileTextEncoding == QStringConverter::Utf8 ? 0 : 1);
    stream.WriteInt32(ExportJpegCompressQuality);
    stream.WritePString(LanguageFolderNameOf(LanguageFile));
    stream.WritePString(MediaFolderName);
    stream.WritePString(SupportFolderName);
    // A path that does not fit a record would come back as another path.
    QStringList recent;
    for (const QString& path : RecentFiles) {
        // The limit counts UTF-8 bytes, not characters: 200 letters of two bytes each make 400
        // bytes, and the path is left out.
        if (path.toUtf8().size() <= 255)
            recent.append(path);
    }
    // The count is that of the filtered list. Writing the count of RecentFiles would make the
    // reader take later settings for paths whenever one was left out.
    stream.WriteInt32(static_cast<int32_t>(recent.size()));
    for (const QString& path : recent)
        stream.WritePString(path);
    stream.WriteBoolean(SearchForUpdates);
    stream.WriteBoolean(RenameStyleSheetsAtUpdates);
    stream.WriteBoolean(ShowDesigns);
    stream.WriteBoolean(SoundEffects);
    stream.WriteBoolean(AlignmentGuidesUse);
    stream.WriteBoolean(AlignmentGuidesTemplate);
    stream.WriteBoolean(AlignmentGuidesSnapIn);
    stream.WriteInt32(AlignmentGuidePrecision);
    stream.WriteInt32(WindowMenuWindowLeft);
    stream.WriteInt32(WindowMenuWindowTop);
    stream.WriteInt32(WindowMenuWindowWidth);
    stream.WriteInt32(WindowMenuWindowHeight);
    stream.WriteInt32(ResizableDialogLeft);
    stream.WriteInt32(ResizableDialogTop);
    stream.WriteInt32(ResizableDialogWidth);
    stream.WriteInt32(ResizableDialogHeight);
    stream.WriteBoolean(FtpPassive);
    WriteFtpLogins(stream);
    stream.WriteBoolean(ImportMediaReduce);
    stream.WriteInt32(ImportMediaReduceWidth);
    stream.WriteInt32(ImportMediaReduceHeight);
    stream.WriteBoolean(PropertiesClose);
    stream.WriteBoolean(DebugMode);
    stream.WriteInt32(UndoCount);
    stream.WriteBoolean(FontsInstalled);
    stream.WritePString(InternalErrorMail);
    stream.WriteBoolean(InternalErrorSendProject);
    stream.WriteInt32(ApplicationStartCount);
    stream.WriteBoolean(SurveyShown);
}

// Appends to all four lists in every round, which keeps entry i of each with the same login.
void claPreferences::ReadFtpLogins(BinaryStream& stream)
{
    // Four strings of at least one byte each make up a login.
    const int32_t count = ReadCount(stream, 4);
    for (int32_t i = 1; i <= count; ++i) {
        const QString server = stream.ReadPString();
        const QString user = stream.ReadPString();
        stream.ReadPString(); // the password slot stays empty; the secret store has it
        const QString folder = stream.ReadPString();
        QString password;
        if (mSecrets) {
            const QString key = SecretStore::FtpPasswordKey(server, user);
            password = mSecrets->ReadSecret(key);
            // Only keys that really gave a password are noted, so StoreFtpPasswords deletes
            // nothing it has not seen in the store.
            if (!password.isEmpty())
                mStoredPasswordKeys.append(key);
        }
        FtpServer.Append(server);
        FtpUser.Append(user);
        FtpPassword.Append(password);
        FtpWorkingDirectoryPath.Append(folder);
    }
}

void claPreferences::WriteFtpLogins(BinaryStream& stream) const
{
    stream.WriteInt32(FtpServer.Count());
    for (int i = 1; i <= FtpServer.Count(); ++i) {
        stream.WritePString(FtpServer(i));
        stream.WritePString(EntryOrEmpty(FtpUser, i));
        // An empty string holds the place of the password, because ReadFtpLogins expects four
        // strings for each login.
        stream.WritePString(QString());
        stream.WritePString(EntryOrEmpty(FtpWorkingDirectoryPath, i));
    }
}

// Writes the current passwords, then deletes the noted keys that were not written this time. If a
// login's user changes from "a" to "b", the password goes under the new key and the old key is
// removed.
void claPreferences::StoreFtpPasswords()
{
    if (!mSecrets)
        return;
    QStringList keys;
    for (int i = 1; i <= FtpServer.Count(); ++i) {
        const QString password = EntryOrEmpty(FtpPassword, i);
        // A login without a password adds no key, so a password stored for it earlier is deleted
        // below.
        if (password.isEmpty())
            continue;
        const QString key = SecretStore::FtpPasswordKey(FtpServer(i), EntryOrEmpty(FtpUser, i));
        mSecrets->WriteSecret(key, password);
        keys.append(key);
    }
    for (const QString& key : std::as_const(mStoredPasswordKeys)) {
        if (!keys.contains(key))
            mSecrets->DeleteSecret(key);
    }
    // The next Save compares with what this one stored.
    mStoredPasswordKeys = keys;
}

