#include "build/claPublishFolder.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "build/claPublishDates.h"
#include "build/claSavedFolderAccess.h"
#include "build/claStylesheetStore.h"
#include "build/claTextFile.h"
#include "build/claWebsiteExport.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "services/App.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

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
    auto lock = std::make_unique<QLockFile>(Base + QStringLiteral("/lock"));
    // A lock left by a program that has ended is taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock())
        return false;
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
    std::shared_ptr<claCreateWebsite> website = Export(project, websiteName, lastSheet);
    if (website && !lastSheet.isEmpty()) {
        const QString sheet = Checked(website->GolbalStyleSheets).File->OutputFile;
        const QString last = LastFolder() + sheet.mid(SiteFolder().size());
        if (!claPublishDates::SameBytes(sheet, last)) {
            QString renamed;
            do
                renamed = claWebsiteExport::GlobalStyleSheetName();
            while (renamed == lastSheet);
            App::DeleteFolder(SiteFolder());
            website = Export(project, websiteName, renamed);
        }
    }
    if (website)
        App::DeleteFolder(LastFolder());
    else
        RestoreLastBuild();
    return website;
}

std::shared_ptr<claCreateWebsite> claPublishFolder::Export(claProject& project, const QString& websiteName,
                                                           const QString& styleSheet)
{
    return claWebsiteExport::Export(project, SiteFolder(), false, websiteName, {styleSheet, LastFolder(), ScriptSecret()});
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
