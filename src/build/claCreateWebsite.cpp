#include "build/claCreateWebsite.h"

#include "build/BuildWriteError.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "publish/claPavluneInfoFile.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Absolute, cleaned, and ending with "/" for a folder, so its last component is empty.
QStringList Components(const QString& item)
{
    QString path = QDir::cleanPath(QFileInfo(item).absoluteFilePath());
    if ((item.endsWith(QLatin1Char('/')) || QFileInfo(item).isDir()) && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path.split(QLatin1Char('/'));
}

}

claCreateWebsite::claCreateWebsite(claProject* project, const QString& siteFolder, bool preview)
    : Preview(preview)
    , Project(project)
{
    if (siteFolder.isEmpty())
        throw NilObjectException("no site folder");
    ProjectFolder = QDir::cleanPath(QFileInfo(siteFolder).absoluteFilePath());
    QDir().mkpath(ProjectFolder);
    if (!QFileInfo(ProjectFolder).isDir())
        throw BuildWriteError(ProjectFolder, QStringLiteral("The website folder cannot be made."));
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

const QList<std::shared_ptr<claPage>>& claCreateWebsite::FeedPagesOf(const claProject& project, int32_t id)
{
    if (FeedPagesProject != &project) {
        FeedPages.clear();
        for (const std::shared_ptr<claPage>& page : project.Page) {
            const int32_t parent = page->Bag().IntegerValue(claPage::ParentKey);
            FeedPages[parent].append(page);
            if (page->Id() != parent)
                FeedPages[page->Id()].append(page);
        }
        FeedPagesProject = &project;
    }
    static const QList<std::shared_ptr<claPage>> none;
    const auto found = FeedPages.constFind(id);
    return found == FeedPages.constEnd() ? none : *found;
}

int32_t claCreateWebsite::ObjectCounterIncrese()
{
    return ++ObjectCounter;
}

QString claCreateWebsite::GetPathToFile(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty())
        return QString();
    const QStringList a = Components(from);
    const QStringList b = Components(to);
    if (a.join(QLatin1Char('/')).compare(b.join(QLatin1Char('/')), Qt::CaseInsensitive) == 0)
        return QFileInfo(QDir::cleanPath(to)).fileName();
    int i = 0;
    while (i < a.size() && a[i].compare(i < b.size() ? b[i] : QString(), Qt::CaseInsensitive) == 0)
        ++i;
    QString result = QStringLiteral("../").repeated(qMax(0, static_cast<int>(a.size()) - 1 - i));
    for (int k = i; k < b.size(); ++k)
        result += b[k] + QLatin1Char('/');
    result.chop(1);
    return result;
}

QString claCreateWebsite::GetFileOfPage(const std::shared_ptr<claPage>& page)
{
    try {
        return FileOfPage(page);
    } catch (const std::exception&) {
        return QString();
    }
}

QString claCreateWebsite::FileOfPage(const std::shared_ptr<claPage>& page)
{
    if (!page || !page->Dyn)
        return QString();
    const QString folder = FolderOfPage(*page);
    if (folder.isEmpty())
        return QString();
    const QString fileName = CheckedName(FileNameOfPage(*page));
    if (fileName.isEmpty())
        return QString();
    const QString file = folder + QLatin1Char('/') + fileName;
    // The folders on the way are real folders entered one checked name at a time, so only a
    // link standing in the file's place can lead elsewhere.
    if (QFileInfo(file).isSymLink() && !SafeOutput::IsInsideFolder(ProjectFolder, file)) {
        AddError(Multilingual::GetString(QStringLiteral("BuildErrorOutsideSite"), file));
        return QString();
    }
    return file;
}

QString claCreateWebsite::FolderOfPage(claPage& page)
{
    // Up from the page to one whose folder is known, to the top, or to a repeat in a damaged tree.
    QList<claPage*> chain;
    QSet<const claPage*> visited;
    QString folder;
    bool repeat = false;
    for (claPage* current = &page; current;) {
        if (const auto known = FolderByPage.constFind(current); known != FolderByPage.cend()) {
            folder = *known;
            break;
        }
        if (visited.contains(current)) {
            repeat = true;
            break;
        }
        visited.insert(current);
        chain.append(current);
        const int32_t parentId = current->Dyn->IntegerValue(claPage::ParentKey);
        current = parentId == 0 ? nullptr : PageWithId(parentId);
    }
    // The topmost page (normally the start page) has no folder of its own. A walk that met a
    // repeat depends on where it began, so its folders are not kept.
    if (folder.isEmpty()) {
        folder = ProjectFolder;
        claPage* top = chain.takeLast();
        if (!repeat)
            FolderByPage.insert(top, folder);
    }
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        const claDynamicVariables& bag = *chain[i]->Dyn;
        if (bag.BooleanValue(claPage::HasSubPagesKey)) {
            folder = EnterFolder(folder, bag.StringValue(QStringLiteral("Name")), page);
            if (folder.isEmpty())
                return QString();
        }
        if (!repeat)
            FolderByPage.insert(chain[i], folder);
    }
    return folder;
}

QString claCreateWebsite::EnterFolder(const QString& parent, const QString& name, claPage& page)
{
    const QString checked = CheckedName(name);
    if (checked.isEmpty())
        return QString();
    const QString folder = parent + QLatin1Char('/') + checked;
    if (IsRealFolder(folder))
        return folder;
    AddError(Multilingual::GetString(QStringLiteral("BuildErrorFolder"), folder,
                                     page.Dyn->StringValue(QStringLiteral("Name"))));
    return QString();
}

bool claCreateWebsite::IsRealFolder(const QString& folder)
{
    if (!QFileInfo(folder).isSymLink() && !QFileInfo::exists(folder))
        QDir().mkdir(folder);
    const QFileInfo made(folder);
    return !made.isSymLink() && made.isDir();
}

claPage* claCreateWebsite::PageWithId(int32_t id)
{
    if (PageById.isEmpty() && Project) {
        // The first page of an id wins, as a lookup along the list would find it.
        for (int32_t i = Project->Page.Count(); i >= 1; --i)
            PageById.insert(Project->Page(i)->Id(), Project->Page(i).get());
    }
    claPage* page = PageById.value(id);
    return page && page->Dyn ? page : nullptr;
}

QString claCreateWebsite::FileNameOfPage(const claPage& page)
{
    const claDynamicVariables& bag = *page.Dyn;
    const claPreferences& preferences = App::Preferences();
    const QString name = bag.StringValue(QStringLiteral("Name"));
    // The start page is always written as a page of its own, alias or not.
    if (!bag.StringValue(claPage::AliasKey).isEmpty() && bag.IntegerValue(claPage::ParentKey) != 0)
        return name;
    // The start page is the site's index file even when it lost its sub-page mark.
    if (bag.BooleanValue(claPage::HasSubPagesKey) || page.Id() == 1)
        return preferences.CodeFileIndexName + QLatin1Char('.') + preferences.CodeFileSuffix;
    return name + QLatin1Char('.') + preferences.CodeFileSuffix;
}

void claCreateWebsite::FillPavluneInfoFile(const QString& folder, claPavluneInfoFile& info)
{
    // Only GetSavedFolder makes the saved folder, and it keeps the support folder it asked for.
    const QString saved = SavedFolder.isEmpty() ? QString() : QDir::cleanPath(SavedFolder);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        claPerformThread::Yield();
        // A link could carry a file from outside the site onto the server.
        if (entry.isSymLink())
            continue;
        const QString name = entry.fileName();
        if (!SafeOutput::IsSafeName(name)) {
            AddError(Multilingual::GetString(QStringLiteral("BuildErrorUnsafeName"), name));
            continue;
        }
        const QString path = entry.absoluteFilePath();
        if (!entry.isHidden() && !name.startsWith(QLatin1Char('.'))) {
            const QString sitePath = GetPathToFile(ProjectFolder, path);
            info.AddFile(path, sitePath);
            if (entry.isDir() && QDir::cleanPath(path) == saved)
                info.GetFileInfo(sitePath)->Permissions = 0777;
        }
        if (entry.isDir())
            FillPavluneInfoFile(path, info);
    }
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

bool claCreateWebsite::ClaimOutput(const QString& file, claPage& page)
{
    const QString key = QDir::cleanPath(file).toCaseFolded();
    claPage* owner = OutputOwner.value(key);
    if (!owner) {
        OutputOwner.insert(key, &page);
        return true;
    }
    if (owner == &page)
        return true;
    AddError(Multilingual::GetString(QStringLiteral("BuildErrorCollision"), PageLabel(*owner), PageLabel(page), file));
    return false;
}

QString claCreateWebsite::PageLabel(claPage& page) const
{
    if (page.Id() == 1)
        return Multilingual::GetString(QStringLiteral("ProjectListPageNameStartPage"));
    const claDynamicVariables& bag = *page.Dyn;
    const QString name = bag.StringValue(QStringLiteral("Name"));
    // As the page list shows it, without the parent, which may be the very fault.
    if (bag.BooleanValue(claPage::HasSubPagesKey) || !bag.StringValue(claPage::AliasKey).isEmpty())
        return name;
    return name + QLatin1Char('.') + App::Preferences().CodeFileSuffix;
}

void claCreateWebsite::AddError(const QString& message)
{
    if (Error.IndexOf(message) == 0)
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
