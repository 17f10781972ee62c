#include "build/claCreateWebsite.h"

#include "build/BuildWriteError.h"
#include "build/claTextFile.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "publish/claPavluneInfoFile.h"
#include "publish/claPavluneInfoFileElement.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <exception>
#include <tuple>
#include <vector>

namespace {

quint64 NextBuildNumber()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

}

claCreateWebsite::claCreateWebsite(claProject* project, const QString& siteFolder, bool preview)
    : Preview(preview)
    , BuildNumber(NextBuildNumber())
    , Project(project)
{
    if (siteFolder.isEmpty())
        throw NilObjectException("no site folder");
    ProjectFolder = QDir::cleanPath(QFileInfo(siteFolder).absoluteFilePath());
    QDir().mkpath(ProjectFolder);
    if (!QFileInfo(ProjectFolder).isDir())
        throw BuildWriteError(ProjectFolder, QStringLiteral("The website folder cannot be made."));
}

claCreateWebsite::~claCreateWebsite() = default;

claProject* claCreateWebsite::GetProject() const
{
    return Project;
}

QString claCreateWebsite::GetProjectFolder()
{
    return ProjectFolder;
}

QString claCreateWebsite::GetSupportFolder()
{
    if (SupportFolder.isEmpty())
        SupportFolder = MakeFolder(ProjectFolder, App::Preferences().SupportFolderName, QStringLiteral("support"));
    return SupportFolder;
}

QString claCreateWebsite::GetMediaFolder()
{
    if (MediaFolder.isEmpty())
        MediaFolder = MakeFolder(ProjectFolder, App::Preferences().MediaFolderName, QStringLiteral("media"));
    return MediaFolder;
}

QString claCreateWebsite::GetSavedFolder()
{
    // Made or found once, it stays as it is for the rest of the build.
    if (!SavedFolder.isEmpty())
        return SavedFolder;
    const QString saved = GetSupportFolder() + QStringLiteral("/saved");
    if (!QFileInfo(saved).isSymLink() && !QFileInfo::exists(saved) && QDir().mkdir(saved)) {
        // 0755 here; the publish info file asks the server for what its scripts need.
        QFile::setPermissions(saved, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                  | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    if (!IsRealFolder(saved))
        throw BuildWriteError(saved, QStringLiteral("It is not a folder inside the website."));
    SavedFolder = saved;
    return SavedFolder;
}

int32_t claCreateWebsite::ObjectCounterIncrese()
{
    return ++ObjectCounter;
}

QByteArray claCreateWebsite::MadeOnce(const QString& key, const std::function<QByteArray()>& make)
{
    auto found = Made.constFind(key);
    if (found == Made.constEnd())
        found = Made.insert(key, make());
    return *found;
}

QString claCreateWebsite::GetAddressToFile(const QString& from, const QString& to)
{
    // A file the build wrote is named absolute and clean, so from is when it is one of them.
    const qsizetype slash = from.lastIndexOf(QLatin1Char('/'));
    const QString* folder = slash < 0 || to.isEmpty() ? nullptr : FolderOfWrittenFile(from, slash);
    if (!folder)
        return AddressBetween(from, to);
    std::pair<QString, QString> folderAndTarget{*folder, to};
    const QStringView name = QStringView(from).mid(slash + 1);
    auto kept = AddressesFromFolders.constFind(folderAndTarget);
    if (kept == AddressesFromFolders.constEnd()) {
        QString nameThere = NameAtDepth(to, from.count(QLatin1Char('/')));
        if (name.compare(nameThere, Qt::CaseInsensitive) == 0)
            return AddressBetween(from, to);
        if (AddressesFromFolders.size() >= MaxKeptAddresses)
            AddressesFromFolders.clear();
        kept = AddressesFromFolders.insert(std::move(folderAndTarget), {AddressBetween(from, to), std::move(nameThere)});
    }
    return name.compare(kept->NameThere, Qt::CaseInsensitive) == 0 ? AddressBetween(from, to) : kept->Address;
}

const QString* claCreateWebsite::FolderOfWrittenFile(const QString& file, qsizetype slash)
{
    // The build forgets no written file, so the last one found stays one.
    if (file != LastWrittenFrom.File) {
        if (!WrittenFiles.contains(file))
            return nullptr;
        LastWrittenFrom = {file, file.left(slash)};
    }
    return &LastWrittenFrom.Folder;
}

QString claCreateWebsite::AddressBetween(const QString& from, const QString& to)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(GetPathToFile(from, to), "/"));
}

QString claCreateWebsite::NameAtDepth(const QString& to, qsizetype depth) const
{
    const QStringList parts = Components(QFileInfo(to));
    return depth < parts.size() ? parts[depth] : QString();
}

QStringList claCreateWebsite::Components(const QFileInfo& item) const
{
    const SplitPath& path = Split(item);
    QStringList parts = path.Parts;
    const bool folder = item.filePath().endsWith(QLatin1Char('/')) || IsFolder(item, path.Clean);
    if (folder && !path.Clean.endsWith(QLatin1Char('/')))
        parts.append(QString());
    return parts;
}

const claCreateWebsite::SplitPath& claCreateWebsite::Split(const QFileInfo& item) const
{
    auto split = SplitPaths.constFind(item.filePath());
    if (split == SplitPaths.constEnd()) {
        QString clean = QDir::cleanPath(item.absoluteFilePath());
        QStringList parts = clean.split(QLatin1Char('/'));
        split = SplitPaths.insert(item.filePath(), {std::move(clean), std::move(parts)});
    }
    return *split;
}

bool claCreateWebsite::IsFolder(const QFileInfo& item, const QString& path) const
{
    if (WrittenFiles.contains(path) || GeneratedFiles.Named(path))
        return false;
    const auto found = Found.constFind(path);
    if (found != Found.constEnd())
        return *found;
    // The items a page links before they are written are not there yet: no folder either way.
    const bool folder = item.exists() && item.isDir();
    Found.insert(path, folder);
    return folder;
}

bool claCreateWebsite::Exists(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    if (WrittenFiles.contains(clean) || Found.contains(clean))
        return true;
    const QFileInfo item(clean);
    if (!item.exists())
        return false;
    Found.insert(clean, item.isDir());
    return true;
}

void claCreateWebsite::WriteOnce(const QString& path, const std::function<void()>& write)
{
    if (Exists(path) || QFileInfo(path).isSymLink())
        return;
    write();
    NoteWrittenFile(path);
}

void claCreateWebsite::WriteTextOnce(const QString& path, const std::function<QString()>& text)
{
    WriteOnce(path, [&] {
        claTextFile file(path);
        file.Write(text());
        file.Close();
    });
}

void claCreateWebsite::NoteWrittenFile(const QString& file)
{
    WrittenFiles.insert(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
}

bool claCreateWebsite::IsWrittenFile(const QString& file) const
{
    return WrittenFiles.contains(QDir::cleanPath(file));
}

bool claCreateWebsite::IsKnownFolder(const QString& path) const
{
    return Found.value(QDir::cleanPath(path), false);
}

QString claCreateWebsite::GetPathToFile(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty())
        return QString();
    return PathBetween(QFileInfo(from), QFileInfo(to));
}

QString claCreateWebsite::PathBetween(const QFileInfo& from, const QFileInfo& to) const
{
    const QStringList a = Components(from);
    const QStringList b = Components(to);
    int i = 0;
    while (i < a.size() && a[i].compare(i < b.size() ? b[i] : QString(), Qt::CaseInsensitive) == 0)
        ++i;
    // The same file or folder, letter case ignored.
    if (i == a.size() && a.size() == b.size())
        return QFileInfo(QDir::cleanPath(to.filePath())).fileName();
    QString result = QStringLiteral("../").repeated(qMax(0, static_cast<int>(a.size()) - 1 - i));
    for (int k = i; k < b.size(); ++k)
        result += b[k] + QLatin1Char('/');
    result.chop(1);
    return result;
}

bool claCreateWebsite::IsRealFolder(const QString& folder)
{
    // A folder made here is one of its own: with anything in its place, a link too, mkdir fails.
    // Asking the disk first cost a gallery's build three more calls.
    if (!QDir().mkdir(folder)) {
        const QFileInfo found(folder);
        if (found.isSymLink() || !found.isDir())
            return false;
    }
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Where an address was asked before, it led to no folder. A kept address asked the disk only
    // about its target, so one never asked about this place still holds: each gallery makes a
    // folder of its own, and clearing for every one had a large site work out every link again.
    const auto asked = Found.constFind(clean);
    if (asked != Found.constEnd() && !*asked)
        AddressesFromFolders.clear();
    Found.insert(clean, true);
    return true;
}

void claCreateWebsite::FillPavluneInfoFile(const QString& folder, claPavluneInfoFile& info)
{
    const bool top = QDir::cleanPath(folder).compare(ProjectFolder, Qt::CaseInsensitive) == 0;
    InfoWalk walk;
    FindInfoEntries(folder, top ? QString() : GetPathToFile(ProjectFolder, folder), walk, true);
    for (const QString& name : walk.Refused)
        AddError(Multilingual::GetString(QStringLiteral("BuildErrorUnsafeName"), name));
    const QList<InfoEntry>& entries = walk.Found;
    // Each item's date and mode are read on all threads, then recorded in the walk's order.
    std::vector<PavluneInfoFileElementPtr> described(entries.size());
    OnThreads(entries.size(), [&](qsizetype k) { described[k] = claPavluneInfoFile::DescribeFile(entries[k].Path); });
    for (qsizetype k = 0; k < entries.size(); ++k) {
        info.AddFileInfo(entries[k].SitePath, described[k]);
        if (entries[k].SavedFolder)
            described[k]->Permissions = 0777;
    }
}

bool claCreateWebsite::IsSentToServer(const QFileInfo& entry) const
{
    const QString name = entry.fileName();
    if (!entry.isHidden() && !name.startsWith(QLatin1Char('.')))
        return true;
    // Only GetSavedFolder makes the saved folder, and it keeps the support folder it asked for.
    return name == SavedFolderAccessName && !SavedFolder.isEmpty()
        && QDir::cleanPath(entry.absolutePath()) == QDir::cleanPath(SavedFolder);
}

void claCreateWebsite::FindInfoEntries(const QString& folder, const QString& sitePrefix, InfoWalk& walk, bool onThreads)
{
    const QString saved = SavedFolder.isEmpty() ? QString() : QDir::cleanPath(SavedFolder);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // Each entry's part of the walk: the entry, then, for a folder, what lies below it.
    std::vector<InfoWalk> parts(entries.size());
    // Each folder's part, path and path from the site folder.
    std::vector<std::tuple<qsizetype, QString, QString>> folders;
    for (qsizetype k = 0; k < entries.size(); ++k) {
        claPerformThread::Yield();
        const QFileInfo& entry = entries.at(k);
        // A link could carry a file from outside the site onto the server.
        if (entry.isSymLink())
            continue;
        const QString name = entry.fileName();
        if (!SafeOutput::IsSafeName(name)) {
            parts[k].Refused.append(name);
            continue;
        }
        const QString path = entry.absoluteFilePath();
        // As GetPathToFile gives it from the site folder: a folder's path ends with "/".
        const QString sitePath = sitePrefix + name + (entry.isDir() ? QStringLiteral("/") : QString());
        if (IsSentToServer(entry))
            parts[k].Found.append({path, sitePath, entry.isDir() && QDir::cleanPath(path) == saved});
        if (entry.isDir())
            folders.emplace_back(k, path, sitePath);
    }
    const auto walkBelow = [&](qsizetype f) {
        const auto& [k, path, sitePath] = folders[f];
        FindInfoEntries(path, sitePath, parts[k], false);
    };
    // A large site's folders hold thousands of files each: each folder is walked on a thread.
    if (onThreads)
        OnThreads(folders.size(), walkBelow);
    else
        for (qsizetype f = 0; f < qsizetype(folders.size()); ++f)
            walkBelow(f);
    for (InfoWalk& part : parts) {
        walk.Found.append(std::move(part.Found));
        walk.Refused.append(std::move(part.Refused));
    }
}

void claCreateWebsite::OnThreads(qsizetype count, const std::function<void(qsizetype)>& work)
{
    // Each thread takes the next index until none is left: a text's preparation takes some
    // microseconds, and handing each one out through the pool cost more than half of that.
    std::atomic<qsizetype> next = 0;
    // At most one thread an index, the calling thread among them.
    const qsizetype helpers = std::max<qsizetype>(std::min<qsizetype>(count, Threads) - 1, 0);
    // What each thread threw, the calling thread's first.
    std::vector<std::exception_ptr> failures(helpers + 1);
    const auto share = [&](qsizetype thread) {
        try {
            for (qsizetype k = next++; k < count; k = next++)
                work(k);
        } catch (...) {
            next = count;
            failures[thread] = std::current_exception();
        }
    };
    std::vector<QFuture<void>> started;
    for (qsizetype thread = 1; thread <= helpers; ++thread)
        started.push_back(QtConcurrent::run(&Pool(), share, thread));
    share(0);
    // The helpers use this frame: a failure is thrown on only once all of them stopped.
    for (QFuture<void>& helper : started)
        helper.waitForFinished();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

QFuture<void> claCreateWebsite::OnAThread(std::function<void()> work)
{
    if (Threads > 1)
        return QtConcurrent::run(&Pool(), std::move(work));
    work();
    return {};
}

QThreadPool& claCreateWebsite::Pool()
{
    if (!Workers) {
        Workers = std::make_unique<QThreadPool>();
        Workers->setMaxThreadCount(Threads - 1);
    }
    return *Workers;
}

QString claCreateWebsite::GetHtmlString(const QString& text)
{
    return SafeOutput::HtmlText(text);
}

QString claCreateWebsite::GetPhpArgumentString(const QString& text)
{
    return SafeOutput::PhpDoubleQuoted(text);
}

QString claCreateWebsite::MakeFolder(const QString& parent, const QString& name, const QString& fallback)
{
    const QString checked = CheckedName(name);
    const QString folder = parent + QLatin1Char('/') + (checked.isEmpty() ? fallback : checked);
    // Nothing may be written through a link or into a file's place.
    if (!IsRealFolder(folder))
        throw BuildWriteError(folder, QStringLiteral("It is not a folder inside the website."));
    return folder;
}

void claCreateWebsite::AddError(const QString& message)
{
    // Error is open to callers, who may empty it or append to it directly.
    if (ErrorsAdded.size() != Error.Count())
        ErrorsAdded = QSet<QString>(Error.begin(), Error.end());
    if (ErrorsAdded.contains(message))
        return;
    ErrorsAdded.insert(message);
    Error.Append(message);
}

QString claCreateWebsite::CheckedName(const QString& name)
{
    if (!SafeOutput::IsSafeName(name)) {
        AddError(Multilingual::GetString(QStringLiteral("BuildErrorUnsafeName"), name));
        return QString();
    }
    // A hidden file is left out of publishing, so the page would silently go missing.
    if (name.startsWith(QLatin1Char('.'))) {
        AddError(Multilingual::GetString(QStringLiteral("BuildErrorHiddenName"), name));
        return QString();
    }
    return name;
}

QString claCreateWebsite::FeedFileOf(const QString& pageFile)
{
    const QFileInfo page(pageFile);
    return page.path() + QLatin1Char('/') + page.fileName().section(QLatin1Char('.'), 0, 0) + QStringLiteral(".xml");
}
