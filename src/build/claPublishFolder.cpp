#include "build/claPublishFolder.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "build/claFolderDeletion.h"
#include "build/claSavedFolderAccess.h"
#include "build/claWebsiteExport.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// How often the folders let go are asked whether the deletion of their build before has ended.
constexpr int GoingCheckMs = 100;

// The folders given to LetGo whose deletion still ran when last asked. Those left at the
// program's end go with it, each waiting for its deletion.
std::vector<std::unique_ptr<claPublishFolder>>& Going()
{
    static std::vector<std::unique_ptr<claPublishFolder>> going;
    return going;
}

// The system's reason for an error number; a link that was not followed is said so in words.
QString Reason(int error)
{
    if (error == ELOOP)
        return Multilingual::GetString(QStringLiteral("PublishErrorLink"));
    return QString::fromLocal8Bit(std::strerror(error));
}

bool IsLinkAt(int folder, const char* name)
{
    struct stat status {};
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

// The folder path names inside the open folder parent, made where missing and opened without
// following a link; parent is closed whatever happens.
int OpenChildFolder(int parent, const QString& path)
{
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    // A folder already there is what is wanted; anything else the opening reports.
    ::mkdirat(parent, name.constData(), 0777);
    const int child = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int error = errno;
    if (child < 0 && IsLinkAt(parent, name.constData()))
        error = ELOOP;
    ::close(parent);
    if (child < 0)
        throw BuildWriteError(path, Reason(error));
    return child;
}

}

claPublishFolder::claPublishFolder(int32_t websiteIdentifier)
{
    // A number is always one plain path component; checked all the same, as every name is.
    const QString name = QString::number(websiteIdentifier);
    if (!SafeOutput::IsSafeName(name))
        throw NilObjectException("no folder for this website identifier");
    Base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Published/") + name;
}

claPublishFolder::~claPublishFolder() = default;

int claPublishFolder::OpenBase() const
{
    const QString published = QFileInfo(Base).path();
    // The user's cache folder may well be a link, to a larger disk say; below it nothing is followed.
    const QString cache = QFileInfo(published).path();
    if (!QDir().mkpath(cache))
        throw BuildWriteError(cache, QStringLiteral("The folder cannot be made."));
    const int folder = ::open(QFile::encodeName(cache).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        throw BuildWriteError(cache, Reason(errno));
    return OpenChildFolder(OpenChildFolder(folder, published), Base);
}

bool claPublishFolder::Lock()
{
    // A publish of this website that ended a moment ago may still be deleting its build before.
    while (StillGoing(Base)) {
        QThread::msleep(5);
        claPerformThread::Yield();
    }
    const int folder = OpenBase();
    // The lock is the advisory lock on the open file, which the system drops with the process
    // that held it: a lock file left behind by a crash, however it reads, never blocks a publish.
    const QString path = Base + QStringLiteral("/lock");
    const int handle = ::openat(folder, "lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int openError = errno;
    ::close(folder);
    if (handle < 0)
        throw BuildWriteError(path, Reason(openError));
    auto lock = std::make_unique<QFile>();
    lock->open(handle, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return false;
        throw BuildWriteError(path, Reason(errno));
    }
    LockFile = std::move(lock);
    return true;
}

void claPublishFolder::LetGo(std::unique_ptr<claPublishFolder> folder)
{
    if (!folder || folder->DeletionEnded())
        return;
    Going().push_back(std::move(folder));
    if (Going().size() == 1)
        CheckGoingLater();
}

bool claPublishFolder::DeletionEnded() const
{
    return !LastBuildDeletion || LastBuildDeletion->Ended();
}

void claPublishFolder::LetGoEnded()
{
    std::erase_if(Going(), [](const std::unique_ptr<claPublishFolder>& folder) { return folder->DeletionEnded(); });
}

bool claPublishFolder::StillGoing(const QString& base)
{
    LetGoEnded();
    return std::any_of(Going().cbegin(), Going().cend(),
                       [&base](const std::unique_ptr<claPublishFolder>& folder) { return folder->Base == base; });
}

void claPublishFolder::CheckGoingLater()
{
    // Without an event loop the next Lock, or the program's end, lets them go.
    if (!QCoreApplication::instance())
        return;
    QTimer::singleShot(GoingCheckMs, QCoreApplication::instance(), [] {
        LetGoEnded();
        if (!Going().empty())
            CheckGoingLater();
    });
}

QString claPublishFolder::SiteFolder() const
{
    return Base + QStringLiteral("/site");
}

QString claPublishFolder::BuiltFolder() const
{
    return Elsewhere ? Elsewhere->path() : SiteFolder();
}

QString claPublishFolder::LastFolder() const
{
    return Base + QStringLiteral("/last");
}

QString claPublishFolder::KeptScriptSecret() const
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    QFile kept(Base + QStringLiteral("/script_secret"));
    if (!kept.open(QIODevice::ReadOnly))
        return QString();
    const QString secret = QString::fromLatin1(kept.read(64)).trimmed();
    return form.match(secret).hasMatch() ? secret : QString();
}

QString claPublishFolder::ScriptSecret() const
{
    const QString kept = KeptScriptSecret();
    if (!kept.isEmpty())
        return kept;
    const QString path = Base + QStringLiteral("/script_secret");
    QFile::remove(path);
    // Made private, as it keeps the visitors' stored addresses unguessable.
    const QString secret = claSavedFolderAccess::NewSalt();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(secret.toLatin1()) != secret.size() || !file.flush())
        throw BuildWriteError(path, file.errorString());
    return secret;
}

void claPublishFolder::RestoreLastBuild()
{
    if (!QFileInfo::exists(LastFolder()))
        return;
    // A half-made build of a large site takes seconds to delete: the window turns meanwhile. Cut
    // off there, the last build stays aside, and the next Build puts it back.
    claFolderDeletion(SiteFolder()).Wait();
    QDir().rename(LastFolder(), SiteFolder());
}

QString claPublishFolder::SetLastBuildAside() const
{
    const QByteArray site = QFile::encodeName(SiteFolder());
    struct stat status {};
    const bool built = ::lstat(site.constData(), &status) == 0;
    const int result = built ? ::rename(site.constData(), QFile::encodeName(LastFolder()).constData())
                             : ::mkdir(site.constData(), 0777);
    return result == 0 ? QString() : Reason(errno);
}

std::shared_ptr<claCreateWebsite> claPublishFolder::Build(claProject& project, const QString& websiteName)
{
    if (!LockFile)
        throw NilObjectException("the publish folder is not locked");
    RestoreLastBuild();
    const QString refused = SetLastBuildAside();
    if (refused.isEmpty())
        return BuildInCache(project, websiteName);
    NotKept = Multilingual::GetString(QStringLiteral("PublishNoteCacheNotKept"), Base, refused);
    return BuildElsewhere(project, websiteName);
}

std::shared_ptr<claCreateWebsite> claPublishFolder::BuildInCache(claProject& project, const QString& websiteName)
{
    std::shared_ptr<claCreateWebsite> website = Export(project, websiteName, SiteFolder(), LastFolder(), ScriptSecret());
    // The last build of a large site is tens of thousands of files: they go while the new
    // build is sent, instead of holding the window before it.
    if (website)
        LastBuildDeletion = std::make_unique<claFolderDeletion>(LastFolder());
    else
        RestoreLastBuild();
    return website;
}

std::shared_ptr<claCreateWebsite> claPublishFolder::BuildElsewhere(claProject& project, const QString& websiteName)
{
    Elsewhere = std::make_unique<QTemporaryDir>(App::TempFolder() + QStringLiteral("/publish_temp_XXXXXX"));
    if (!Elsewhere->isValid())
        throw BuildWriteError(App::TempFolder(), Elsewhere->errorString());
    // The copy the cache keeps is what the server was last sent from this computer.
    const QString kept = QFileInfo::exists(LastFolder()) ? LastFolder() : SiteFolder();
    return Export(project, websiteName, Elsewhere->path(), kept, KeptScriptSecret());
}

std::shared_ptr<claCreateWebsite> claPublishFolder::Export(claProject& project, const QString& websiteName,
                                                           const QString& folder, const QString& lastBuild,
                                                           const QString& scriptSecret)
{
    const QString lastSheet = App::Preferences().RenameStyleSheetsAtUpdates ? StyleSheetName(lastBuild) : QString();
    return claWebsiteExport::Export(project, folder, false, websiteName,
                                    {lastSheet, lastBuild, scriptSecret, !lastSheet.isEmpty()});
}

QString claPublishFolder::StyleSheetName(const QString& build)
{
    static const QRegularExpression form(QStringLiteral("^global_style_\\d{5}\\.css$"));
    const QString support = App::Preferences().SupportFolderName;
    if (!SafeOutput::IsSafeName(support))
        return QString();
    const QStringList sheets = QDir(build + QLatin1Char('/') + support)
                                   .entryList({QStringLiteral("global_style_*.css")}, QDir::Files, QDir::Name);
    for (const QString& sheet : sheets)
        if (form.match(sheet).hasMatch())
            return sheet;
    return QString();
}
