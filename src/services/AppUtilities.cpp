// The application object's messages, questions and small utilities, and its protocol log.
#include "services/App.h"

#include "services/MessageDialog.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kDialogTitle = QStringLiteral("Pavlune");

// The returned dialog shows only its OK button. Callers that need a cancel or alternate button set
// it on their copy before ShowModal.
MessageDialog Dialog(MessageDialog::Kind kind, const QString& message, const QString& explanation)
{
    MessageDialog dialog;
    dialog.Title = kDialogTitle;
    dialog.IconKind = kind;
    dialog.Message = message;
    dialog.Explanation = explanation;
    dialog.ActionCaption = Multilingual::GetString(QStringLiteral("ButtonOK"));
    return dialog;
}

// Deletes depth first: a folder's entries go before the folder, since rmdir removes only an empty
// one. An entry that cannot be removed therefore keeps the folders above it in place too.
void DeleteEntry(const QFileInfo& entry)
{
    const QString path = entry.absoluteFilePath();
    // isDir() is also true for a link to a folder, so links are caught first. Only the link is
    // removed; descending into it would delete files outside the tree.
    if (entry.isSymLink() || !entry.isDir()) {
        QFile::remove(path);
        return;
    }
    // Hidden and System bring in dot files and broken links, which QDir otherwise leaves out. One
    // of them left behind would make the rmdir below fail.
    const QFileInfoList children =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& child : children)
        DeleteEntry(child);
    QDir().rmdir(path);
}

bool LiesWithin(const QString& path, const QString& folder)
{
    // The added slash keeps siblings apart: "/a/bc" starts with "/a/b" but does not lie within it.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool CopyEntry(const QFileInfo& source, const QString& destination);

bool CopyFolder(const QString& source, const QString& destination)
{
    // mkdir makes a single level and fails when the folder exists, so a copy is never merged into
    // a folder that is already there.
    if (!QDir().mkdir(destination))
        return false;
    bool complete = true;
    const QFileInfoList children =
        QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // CopyEntry stands left of &&, so it runs even after an earlier entry failed. The rest is
    // still copied, and the result tells that something is missing.
    for (const QFileInfo& child : children)
        complete = CopyEntry(child, destination + QLatin1Char('/') + child.fileName()) && complete;
    return complete;
}

// Inside a copied folder a link stays a link.
bool CopyEntry(const QFileInfo& source, const QString& destination)
{
    // Tested before isDir(), which follows links. symLinkTarget() gives an absolute path, so a
    // relative link is copied as an absolute one to the same target.
    if (source.isSymLink())
        return QFile::link(source.symLinkTarget(), destination);
    if (source.isDir())
        return CopyFolder(source.absoluteFilePath(), destination);
    // QFile::copy does not overwrite; it returns false when the destination exists.
    return QFile::copy(source.absoluteFilePath(), destination);
}

bool IsFontFile(const QFileInfo& file)
{
    static const QStringList kinds = {QStringLiteral("ttf"), QStringLiteral("otf"), QStringLiteral("ttc")};
    return file.isFile() && !file.isSymLink() && kinds.contains(file.suffix().toLower());
}

// The fonts' licence travels with them ("Liberation-License.txt").
bool IsLicenceFile(const QFileInfo& file)
{
    return file.isFile() && !file.isSymLink()
           && file.fileName().contains(QStringLiteral("license"), Qt::CaseInsensitive);
}

// Lists the folder's direct files in name order, keeping those the given test accepts. A missing
// folder gives an empty list.
QFileInfoList FilesOfFolder(const QString& folder, bool (*wanted)(const QFileInfo&))
{
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    files.removeIf([wanted](const QFileInfo& file) { return !wanted(file); });
    return files;
}

// Copies the files the folder lacks; the answer names each file that could not be copied, and why.
QStringList CopyFiles(const QFileInfoList& files, const QString& into)
{
    QStringList failed;
    // Without the target folder no copy can work, so every file is reported, here by name alone.
    if (!QDir().mkpath(into)) {
        for (const QFileInfo& file : files)
            failed << file.fileName();
        return failed;
    }
    for (const QFileInfo& file : files) {
        const QString destination = into + QLatin1Char('/') + file.fileName();
        // The copy runs on a QFile object and not through the static function, so that
        // errorString() can give the reason afterwards.
        QFile source(file.absoluteFilePath());
        // A file already present counts as done and is left untouched. After a partial failure the
        // next attempt copies only what is still missing.
        if (!QFileInfo::exists(destination) && !source.copy(destination))
            failed << file.fileName() + QStringLiteral(" (") + source.errorString() + u')';
    }
    return failed;
}

// Lets the system's font list know the new fonts; the answer is why that failed, "" when it worked.
QString RefreshFontCache(const QString& folder)
{
    QProcess cache;
    cache.start(QStringLiteral("fc-cache"), {QStringLiteral("-f"), folder});
    // This fails when fc-cache is not installed or cannot be run.
    if (!cache.waitForStarted())
        return cache.errorString();
    // The wait blocks the caller for at most 120000 ms, which is two minutes; after that the
    // process is killed and the refresh counts as failed.
    if (!cache.waitForFinished(120000)) {
        cache.kill();
        return cache.errorString();
    }
    if (cache.exitStatus() != QProcess::NormalExit || cache.exitCode() != 0)
        return QString::fromLocal8Bit(cache.readAllStandardError()).trimmed();
    return QString();
}

// A running program does not see fonts installed after its start; they are added to it. The
// answer is the families the fonts hold, or a font's file name where it names none.
QStringList AddToThisRun(const QFileInfoList& fonts, const QString& into)
{
    QStringList families;
    for (const QFileInfo& font : fonts) {
        // The installed copy is loaded, so the files must already be in the target folder. A
        // negative id means that Qt could not load the font.
        const int id = QFontDatabase::addApplicationFont(into + QLatin1Char('/') + font.fileName());
        const QStringList named = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        families << (named.isEmpty() ? QStringList{font.fileName()} : named);
    }
    // Several files, such as the regular and bold faces, can name the same family; each is told
    // once.
    families.removeDuplicates();
    return families;
}

// The log, the reporter and the listener are static objects inside functions, so each is built on
// its first use, whatever the order in which other static objects are initialized.
QStringList& ProtocolLog()
{
    static QStringList lines;
    return lines;
}

std::function<void(const QString&)>& ExceptionReporter()
{
    static std::function<void(const QString&)> reporter;
    return reporter;
}

std::function<void(const QString&)>& ProtocolListener()
{
    static std::function<void(const QString&)> listener;
    return listener;
}

} // namespace

void App::Error(const QString& explanation)
{
    Dialog(MessageDialog::Kind::Stop, Multilingual::GetString(QStringLiteral("AppErrorMessage")), explanation)
        .ShowModal();
}

bool App::Question(const QString& message, const QString& explanation)
{
    // Only the action button answers yes. Cancel, closing the window and a run without an
    // installed dialog runner all give false.
    MessageDialog dialog = Dialog(MessageDialog::Kind::Question, message, explanation);
    dialog.CancelButtonVisible = true;
    dialog.CancelCaption = Multilingual::GetString(QStringLiteral("ButtonCancel"));
    return dialog.ShowModal() == MessageDialog::Button::Action;
}

// Also takes a single file or a link, because DeleteEntry handles each kind. An empty or missing
// path is ignored.
void App::DeleteFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QFileInfo entry(folder);
    // exists() follows links and is false for one whose target is gone. The second test lets such
    // a broken link be deleted as well.
    if (!entry.exists() && !entry.isSymLink())
        return;
    DeleteEntry(entry);
}

// Copies a file or a whole folder and returns false when the source is missing or any part could
// not be copied. An existing destination is never overwritten. A source that is itself a link to a
// folder is copied as a real folder.
bool App::CopyFile(const QString& source, const QString& target, const QString& newName)
{
    const QFileInfo from(source);
    if (!from.exists())
        return false;
    const QString name = newName.isEmpty() ? from.fileName() : newName;
    QString destination;
    // A file always goes into target. With source "/a/Site", an existing target "/b" gives
    // "/b/Site". A target "/b/New" that is not a folder yet becomes the copy itself, or gives
    // "/b/Old" when newName is "Old".
    if (!from.isDir() || QFileInfo(target).isDir())
        destination = target + QLatin1Char('/') + name;
    else
        destination = newName.isEmpty() ? target : QFileInfo(target).path() + QLatin1Char('/') + newName;
    if (from.isDir()) {
        // A folder copied into itself would find its own fresh copy among its children and descend
        // without end. Resolved paths are compared, so different spellings of a path do not hide
        // this.
        if (LiesWithin(SafeOutput::ResolvedPath(destination), SafeOutput::ResolvedPath(source)))
            return false;
        return CopyFolder(from.absoluteFilePath(), destination);
    }
    return QFile::copy(from.absoluteFilePath(), destination);
}

QString App::GetNewFilenameSuggestion()
{
    // The counter rises on every call, so a suggestion that goes unused still takes up its number.
    ++NewFileCounter;
    return Multilingual::GetString(QStringLiteral("AppUntitledProject"), QString::number(NewFileCounter));
}

// Adding half a unit before the division rounds to the nearest whole: 1536 bytes give (1536 + 512)
// / 1024 = 2 KB. Exactly 1024 is still shown in bytes, while 1048576 is already 1 MB.
QString App::FormatByteString(int32_t size)
{
    constexpr int64_t kKilobyte = 1024;
    constexpr int64_t kMegabyte = 1024 * 1024;
    // Widened to 64 bits, because adding half a megabyte to a size near the int32_t limit would
    // overflow.
    const int64_t bytes = size;
    if (bytes >= kMegabyte)
        return Multilingual::GetString(QStringLiteral("AppMB"), QString::number((bytes + kMegabyte / 2) / kMegabyte));
    if (bytes > kKilobyte)
        return Multilingual::GetString(QStringLiteral("AppKB"), QString::number((bytes + kKilobyte / 2) / kKilobyte));
    return Multilingual::GetString(QStringLiteral("AppBytes"), QString::number(bytes));
}

QString App::FontsFolder()
{
    return DataFolder() + QStringLiteral("/Fonts");
}

QString App::UserFontsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::FontsLocation);
}

// Without fonts to install nothing is offered. Installing copies them with their licence,
// refreshes the font cache, makes them usable in this run and says which families came; a
// failure is told and leaves FontsInstalled false, so the offer comes again at the next start.
void App::InstallFonts()
{
    const QFileInfoList fonts = FilesOfFolder(FontsFolder(), IsFontFile);
    if (fonts.isEmpty())
        return;
    MessageDialog dialog = Dialog(MessageDialog::Kind::Question,
                                  Multilingual::GetString(QStringLiteral("AppFontsInstallQuestionMessage")),
                                  Multilingual::GetString(QStringLiteral("AppFontsInstallQuestionExplanation")));
    dialog.ActionCaption = Multilingual::GetString(QStringLiteral("ButtonInstall"));
    dialog.CancelButtonVisible = true;
    dialog.CancelCaption = Multilingual::GetString(QStringLiteral("ButtonNotNow"));
    dialog.AlternateButtonVisible = true;
    dialog.AlternateCaption = Multilingual::GetString(QStringLiteral("ButtonDontAskAgain"));
    const MessageDialog::Button pressed = dialog.ShowModal();
    // "Not now" changes nothing, so the question can be asked again.
    if (pressed == MessageDialog::Button::Cancel)
        return;
    if (pressed == MessageDialog::Button::Alternate) {
        // The same flag as after a successful installation: it means that the offer is settled,
        // not that the fonts are present.
        Preferences().FontsInstalled = true;
        return;
    }

    const QString into = UserFontsFolder();
    // Licence files go through the same copy, so one that cannot be copied stops the installation
    // just as a font does.
    const QStringList failed = CopyFiles(fonts + FilesOfFolder(FontsFolder(), IsLicenceFile), into);
    if (!failed.isEmpty()) {
        Error(Multilingual::GetString(QStringLiteral("AppFontsInstallFailed"), failed.join(QStringLiteral(", ")), into));
        return;
    }
    const QString cacheFailure = RefreshFontCache(into);
    if (!cacheFailure.isEmpty()) {
        Error(Multilingual::GetString(QStringLiteral("AppFontsCacheFailed"), into, cacheFailure));
        return;
    }
    Preferences().FontsInstalled = true;
    const QStringList families = AddToThisRun(fonts, into);
    // Runs after AddToThisRun, so that Qt's family list already holds the new fonts. Every family
    // Qt knows is entered, not only the new ones.
    for (const QString& family : QFontDatabase::families())
        Fonts().SetValue(family, true);
    Dialog(MessageDialog::Kind::Note, Multilingual::GetString(QStringLiteral("AppFontsInstalledMessage")),
           Multilingual::GetString(QStringLiteral("AppFontsInstalledExplanation"), families.join(QStringLiteral(", ")), into))
        .ShowModal();
}

void App::AddToProtocol(const QString& line)
{
    // Lines that arrive while debug mode is off are dropped, not kept for later.
    if (!Preferences().DebugMode)
        return;
    // Stored before the listener is called, so a listener that reads ProtocolLines() already finds
    // the line there.
    ProtocolLog().append(line);
    if (ProtocolListener())
        ProtocolListener()(line);
}

// The reference is to the live log, which grows with later calls of AddToProtocol; take a copy to
// keep a fixed state.
const QStringList& App::ProtocolLines()
{
    return ProtocolLog();
}

// Replaces the previous listener; an empty function turns listening off. Earlier lines are not
// sent again and have to be read through ProtocolLines().
void App::SetProtocolListener(std::function<void(const QString& line)> listener)
{
    ProtocolListener() = std::move(listener);
}

// The exception must not be null, since rethrowing a null pointer is undefined. Without an
// installed reporter the text appears in the error dialog.
void App::ReportException(std::exception_ptr exception)
{
    const QString text = ExceptionText(exception);
    // The reporter runs inside a handler of the exception, so it can ask what the exception is.
    try {
        std::rethrow_exception(exception);
    } catch (...) {
        if (ExceptionReporter())
            ExceptionReporter()(text);
        else
            Error(text);
    }
}

void App::SetExceptionReporter(std::function<void(const QString& explanation)> reporter)
{
    ExceptionReporter() = std::move(reporter);
}

// An exception_ptr can be looked into only by throwing it again. Exceptions not derived from
// std::exception get the general text.
QString App::ExceptionText(std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        // An empty what() returns nothing here, so control leaves the handler and reaches the
        // general text below.
        if (*error.what())
            return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return Multilingual::GetString(QStringLiteral("AppErrorUnknownException"));
}
