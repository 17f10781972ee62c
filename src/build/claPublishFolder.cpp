#include "build/claPublishFolder.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "build/claSavedFolderAccess.h"
#include "build/claWebsiteExport.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "services/App.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>

claPublishFolder::claPublishFolder(int32_t websiteIdentifier)
{
    // A number is always one plain path component; checked all the same, as every name is.
    const QString name = QString::number(websiteIdentifier);
    if (!SafeOutput::IsSafeName(name))
        throw NilObjectException("no folder for this website identifier");
    Base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Published/") + name;
}

bool claPublishFolder::Lock()
{
    if (!QDir().mkpath(Base))
        throw BuildWriteError(Base, QStringLiteral("The folder cannot be made."));
    // The lock is the advisory lock on the open file, which the system drops with the process
    // that held it: a lock file left behind by a crash, however it reads, never blocks a publish.
    const QString path = Base + QStringLiteral("/lock");
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0)
        throw BuildWriteError(path, QString::fromLocal8Bit(std::strerror(errno)));
    auto lock = std::make_unique<QFile>();
    lock->open(handle, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return false;
        throw BuildWriteError(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    LockFile = std::move(lock);
    return true;
}

QString claPublishFolder::SiteFolder() const
{
    return Base + QStringLiteral("/site");
}

QString claPublishFolder::LastFolder() const
{
    return Base + QStringLiteral("/last");
}

QString claPublishFolder::ScriptSecret() const
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    const QString path = Base + QStringLiteral("/script_secret");
    QFile kept(path);
    if (kept.open(QIODevice::ReadOnly)) {
        const QString secret = QString::fromLatin1(kept.read(64)).trimmed();
        if (form.match(secret).hasMatch())
            return secret;
    }
    kept.close();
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
    App::DeleteFolder(SiteFolder());
    QDir().rename(LastFolder(), SiteFolder());
}

std::shared_ptr<claCreateWebsite> claPublishFolder::Build(claProject& project, const QString& websiteName)
{
    if (!LockFile)
        throw NilObjectException("the publish folder is not locked");
    RestoreLastBuild();
    if (QFileInfo::exists(SiteFolder()) && !QDir().rename(SiteFolder(), LastFolder()))
        App::DeleteFolder(SiteFolder());
    const QString lastSheet = App::Preferences().RenameStyleSheetsAtUpdates ? LastStyleSheetName() : QString();
    std::shared_ptr<claCreateWebsite> website = claWebsiteExport::Export(
        project, SiteFolder(), false, websiteName, {lastSheet, LastFolder(), ScriptSecret(), !lastSheet.isEmpty()});
    if (website)
        App::DeleteFolder(LastFolder());
    else
        RestoreLastBuild();
    return website;
}

QString claPublishFolder::LastStyleSheetName() const
{
    static const QRegularExpression form(QStringLiteral("^global_style_\\d{5}\\.css$"));
    const QString support = App::Preferences().SupportFolderName;
    if (!SafeOutput::IsSafeName(support))
        return QString();
    const QStringList sheets = QDir(LastFolder() + QLatin1Char('/') + support)
                                   .entryList({QStringLiteral("global_style_*.css")}, QDir::Files, QDir::Name);
    for (const QString& sheet : sheets)
        if (form.match(sheet).hasMatch())
            return sheet;
    return QString();
}
