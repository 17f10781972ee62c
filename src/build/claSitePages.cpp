#include "build/claSitePages.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "media/claGraphicsLibrary.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageItem.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "services/App.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

claSitePages::claSitePages(claCreateWebsite& website)
    : Website(website)
{
}

claSitePages& claSitePages::Of(claCreateWebsite& website)
{
    if (!website.SitePages)
        website.SitePages = std::make_shared<claSitePages>(website);
    return *website.SitePages;
}

const QList<std::shared_ptr<claPage>>& claSitePages::PageAndSubPagesOf(const claProject& project, int32_t id)
{
    if (FamilyProject != &project) {
        Family = project.PageFamilies();
        MenuEntries.clear();
        FamilyProject = &project;
    }
    static const QList<std::shared_ptr<claPage>> none;
    const auto found = Family.constFind(id);
    return found == Family.constEnd() ? none : *found;
}

QList<claSitePages::MenuEntry> claSitePages::MenuEntriesOf(const claProject& project, int32_t folderId,
                                                           bool showBaseEntry)
{
    const QList<std::shared_ptr<claPage>>& pages = PageAndSubPagesOf(project, folderId);
    const std::pair key(folderId, showBaseEntry);
    if (const auto known = MenuEntries.constFind(key); known != MenuEntries.cend())
        return *known;
    QList<MenuEntry> entries;
    for (const std::shared_ptr<claPage>& page : pages) {
        if (page->IsMenuEntryOf(folderId, showBaseEntry))
            entries.append({page, page->Id(), page->Bag().BooleanValue(claPage::HasSubPagesKey),
                            page->Bag().StringValue(claPage::MenuTitleKey)});
    }
    return *MenuEntries.insert(key, std::move(entries));
}

QString claSitePages::GetFileOfPage(const std::shared_ptr<claPage>& page)
{
    try {
        return InsidePathOfPage(page);
    } catch (const std::exception&) {
        return QString();
    }
}

QString claSitePages::GetAddressOfPage(const QString& from, const std::shared_ptr<claPage>& page)
{
    try {
        const QString path = InsidePathOfPage(page);
        // The address by path: from a page the build writes, it is worked out once a folder.
        return path.isEmpty() ? QString() : Website.GetAddressToFile(from, path);
    } catch (const std::exception&) {
        return QString();
    }
}

QString claSitePages::InsidePathOfPage(const std::shared_ptr<claPage>& page)
{
    const QString path = PathOfPage(page);
    if (path.isEmpty() || PlainPages.contains(page.get()))
        return path;
    const QFileInfo file(path);
    if (!IsPlainlyInside(file))
        return ThroughLink(file);
    PlainPages.insert(page.get());
    return path;
}

QString claSitePages::PathOfPage(const std::shared_ptr<claPage>& page)
{
    if (!page || !page->Dyn)
        return QString();
    if (const auto known = PathByPage.constFind(page.get()); known != PathByPage.cend())
        return *known;
    QString path;
    if (const QString folder = FolderOfPage(*page); !folder.isEmpty()) {
        const QString fileName = Website.CheckedName(FileNameOfPage(*page));
        if (!fileName.isEmpty())
            path = folder + QLatin1Char('/') + fileName;
    }
    PathByPage.insert(page.get(), path);
    return path;
}

bool claSitePages::IsPlainlyInside(const QFileInfo& file)
{
    // The folders on the way are real folders entered one checked name at a time, so only a
    // link standing in the file's place can lead elsewhere; a file this build wrote is none.
    return Website.IsWrittenFile(file.filePath()) || !EntriesOf(file.path()).Links.contains(file.fileName());
}

QString claSitePages::ThroughLink(const QFileInfo& file)
{
    const QString path = file.filePath();
    // A page file this build writes is inside, though it may not be on disk yet.
    if (file.isSymLink() && !Website.IsWrittenFile(file.symLinkTarget())
        && !SafeOutput::IsInsideFolder(Website.GetProjectFolder(), path)) {
        Website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorOutsideSite"), path));
        return QString();
    }
    return path;
}

bool claSitePages::NothingButAFileAt(const QString& file)
{
    const QFileInfo path(file);
    return !EntriesOf(path.path()).NoFiles.contains(path.fileName()) && !Website.IsKnownFolder(file);
}

const claSitePages::FolderEntries& claSitePages::EntriesOf(const QString& folder)
{
    auto found = EntriesByFolder.constFind(folder);
    if (found != EntriesByFolder.constEnd())
        return *found;
    FolderEntries entries;
    QDirIterator items(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (items.hasNext()) {
        items.next();
        // The type the folder's reading gave: a link's target is not looked at.
        const QFileInfo item = items.fileInfo();
        if (item.isSymLink())
            entries.Links.insert(item.fileName());
        if (item.isSymLink() || !item.isFile())
            entries.NoFiles.insert(item.fileName());
    }
    return *EntriesByFolder.insert(folder, std::move(entries));
}

QString claSitePages::FolderOfPage(claPage& page)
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
        if (const auto unmade = UnmadeFolderByPage.constFind(current); unmade != UnmadeFolderByPage.cend()) {
            chain.append(current);
            return FolderNotMade(*unmade, chain, page);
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
        folder = Website.GetProjectFolder();
        claPage* top = chain.takeLast();
        if (!repeat)
            FolderByPage.insert(top, folder);
    }
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        const claDynamicVariables& bag = *chain[i]->Dyn;
        if (bag.BooleanValue(claPage::HasSubPagesKey)) {
            const QString child = ChildFolder(folder, bag.StringValue(claPage::NameKey));
            if (child.isEmpty() || !Website.IsRealFolder(child))
                return FolderNotMade(child, repeat ? QList<claPage*>() : chain.first(i + 1), page);
            folder = child;
        }
        if (!repeat)
            FolderByPage.insert(chain[i], folder);
    }
    return folder;
}

QString claSitePages::FolderNotMade(QString folder, const QList<claPage*>& below, claPage& page)
{
    // Remembered, so pages deeper down neither walk up nor try the folder again.
    for (claPage* unmade : below)
        UnmadeFolderByPage.insert(unmade, folder);
    if (!folder.isEmpty())
        Website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorFolder"), folder,
                                                 page.Dyn->StringValue(claPage::NameKey)));
    return QString();
}

QString claSitePages::ChildFolder(const QString& parent, const QString& name)
{
    const QString checked = Website.CheckedName(name);
    return checked.isEmpty() ? QString() : parent + QLatin1Char('/') + checked;
}

std::shared_ptr<claPage> claSitePages::GetPage(claProject& project, int32_t id)
{
    if (&project != Website.GetProject())
        return project.GetPage(id);
    // A build does not change the page list; pages added between lookups are taken in.
    if (IndexedPages != project.Page.Count()) {
        PageById.clear();
        IndexedPages = project.Page.Count();
        // The first page of an id wins, as a lookup along the list would find it.
        for (int32_t i = project.Page.Count(); i >= 1; --i)
            PageById.insert(project.Page(i)->Id(), project.Page(i));
    }
    return PageById.value(id);
}

claPage* claSitePages::PageWithId(int32_t id)
{
    claProject* project = Website.GetProject();
    claPage* page = project ? GetPage(*project, id).get() : nullptr;
    return page && page->Dyn ? page : nullptr;
}

QString claSitePages::FileNameOfPage(const claPage& page)
{
    const claDynamicVariables& bag = *page.Dyn;
    const claPreferences& preferences = App::Preferences();
    const QString name = bag.StringValue(claPage::NameKey);
    // The start page is always written as a page of its own, alias or not.
    if (!bag.StringValue(claPage::AliasKey).isEmpty() && bag.IntegerValue(claPage::ParentKey) != 0)
        return name;
    // The start page is the site's index file even when it lost its sub-page mark.
    if (bag.BooleanValue(claPage::HasSubPagesKey) || page.Id() == 1)
        return preferences.CodeFileIndexName + QLatin1Char('.') + preferences.CodeFileSuffix;
    return name + QLatin1Char('.') + preferences.CodeFileSuffix;
}

bool claSitePages::ClaimOutput(const QString& file, claPage& page)
{
    const QString key = QDir::cleanPath(file).toCaseFolded();
    claPage* owner = OutputOwner.value(key);
    if (!owner) {
        OutputOwner.insert(key, &page);
        return true;
    }
    if (owner == &page)
        return true;
    Website.AddError(
        Multilingual::GetString(QStringLiteral("BuildErrorCollision"), PageLabel(*owner), PageLabel(page), file));
    return false;
}

QString claSitePages::PageLabel(claPage& page) const
{
    if (page.Id() == 1)
        return Multilingual::GetString(QStringLiteral("ProjectListPageNameStartPage"));
    const claDynamicVariables& bag = *page.Dyn;
    const QString name = bag.StringValue(claPage::NameKey);
    // As the page list shows it, without the parent, which may be the very fault.
    if (bag.BooleanValue(claPage::HasSubPagesKey) || !bag.StringValue(claPage::AliasKey).isEmpty())
        return name;
    return name + QLatin1Char('.') + App::Preferences().CodeFileSuffix;
}

void claSitePages::AddPictureNotMade(claHtmlFile& file, const claPageItem& item, QSize size)
{
    const claDynamicVariables& bag = item.Bag();
    const QString place = QStringLiteral("%1, %2").arg(bag.IntegerValue(claPageItem::LeftKey)).arg(bag.IntegerValue(claPageItem::TopKey));
    const QString pixels = QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
    Website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorPictureTooLarge"),
                                             file.Page ? PageLabel(*file.Page) : QString(), place, pixels,
                                             QString::number(claGraphicsLibrary::MaxPicturePixels / 1'000'000)));
}

void claSitePages::ReadSiteHead(claHtmlFile& file)
{
    const claProject& project = Checked(file.Base);
    const claDynamicVariables& bag = *project.Dyn;
    file.FavIconFile = bag.BooleanValue(claProject::HasFavIconKey) ? project.ExportFavIcon : QString();
    file.SiteVerification = bag.StringValue(claProject::GoogleWebmasterToolsKey);
    file.AnalyticsAccount = bag.StringValue(claProject::GoogleAnalyticsKey);
}
