#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>

class QFileInfo;
class claCreateWebsite;
class claHtmlFile;
class claPage;
class claPageItem;
class claProject;

// What a website build reads from its project's pages: the file each page is written to (its
// folders made on the way), which page owns an output file, and the pages of each news feed.
// One per build, held by the build, so the model's exports reach it without the build context
// itself knowing pages.
class claSitePages
{
public:
    explicit claSitePages(claCreateWebsite& website);

    // The build's page reader, made at first use.
    static claSitePages& Of(claCreateWebsite& website);

    // The output file of a page, its folders made on the way; "" on any failure. A name that
    // cannot be a path component adds a build error, and no path outside the site is given.
    QString GetFileOfPage(const std::shared_ptr<claPage>& page);
    // The address of page's output file as a link from the file from writes it, "" on any failure
    // (as GetFileOfPage fails); the disk is not asked about a page file this build wrote.
    QString GetAddressOfPage(const QString& from, const std::shared_ptr<claPage>& page);
    // The page id of project and its direct sub-pages, in page list order (the pages whose feed
    // entries go into its feed, the pages that can be entries of a menu of its sub-pages).
    // Asked of the project once per build: the page list does not change while it runs.
    const QList<std::shared_ptr<claPage>>& PageAndSubPagesOf(const claProject& project, int32_t id);
    // A page that is an entry of a menu, with what the menu reads of it.
    struct MenuEntry
    {
        std::shared_ptr<claPage> Page;
        int32_t Id = 0;
        bool HasSubPages = false;
        QString MenuTitle;
    };
    // The entries of a menu of the sub-pages of project's page folderId (claPage::IsMenuEntryOf),
    // in page list order. Read once a build: every menu of every page lists them again. A copy
    // that shares the kept list: a menu's sub-levels ask for more while it walks one.
    QList<MenuEntry> MenuEntriesOf(const claProject& project, int32_t folderId, bool showBaseEntry);
    // Reserves file as the output of page: false, with a build error naming both pages, when
    // another page holds it already (letter case ignored), so no page overwrites another.
    bool ClaimOutput(const QString& file, claPage& page);
    // project's page of id as claProject::GetPage finds it, through an index of the build's
    // project made at first use; none when missing.
    std::shared_ptr<claPage> GetPage(claProject& project, int32_t id);
    // Whether nothing, or a plain file, stands at a page file (as GetFileOfPage gives it), by
    // what its folder held when first looked at and the folders the build made since.
    bool NothingButAFileAt(const QString& file);
    // How build errors name a page: as the page list does, without its parent.
    QString PageLabel(claPage& page) const;
    // The build error of a picture of size that item could not make for file's page (more
    // pixels than claGraphicsLibrary::CanMake allows, or memory short): it names the page and the
    // item's place on it.
    void AddPictureNotMade(claHtmlFile& file, const claPageItem& item, QSize size);
    // Hands file the project's favicon and site-service settings for its head.
    static void ReadSiteHead(claHtmlFile& file);

private:
    // GetFileOfPage's work, throwing where PathOfPage throws.
    QString InsidePathOfPage(const std::shared_ptr<claPage>& page);
    // Whether a page file is inside the site on what the build knows alone: a file it wrote, or
    // a name under which its folder held no link. Once so, so for the rest of the build.
    bool IsPlainlyInside(const QFileInfo& file);
    // The path of a page file that is not plainly inside, unless the link standing there leads
    // out of the site: then "" and a build error.
    QString ThroughLink(const QFileInfo& file);
    // What stood in a page folder when first looked at, by name.
    struct FolderEntries
    {
        QSet<QString> Links;
        // Links, folders and anything else that is no plain file.
        QSet<QString> NoFiles;
    };
    // The entries of folder, read once a build.
    const FolderEntries& EntriesOf(const QString& folder);
    // The path of page's output file, its folders made on the way, before any look at the file;
    // "" on failure. Throws on a missing key.
    QString PathOfPage(const std::shared_ptr<claPage>& page);
    // The folder a page's file goes into, made on the way, each folder once; "" on failure.
    QString FolderOfPage(claPage& page);
    // parent's child folder name; "" and a build error when name cannot be a path component.
    QString ChildFolder(const QString& parent, const QString& name);
    // Records that the pages of below (the page holding folder and those beneath it) have no
    // folder, and reports folder ("" when its name was refused) as not made for page; "".
    // folder is a copy: it may come from the table this adds to.
    QString FolderNotMade(QString folder, const QList<claPage*>& below, claPage& page);
    // The project's page with id, through an index made at first use; none when missing.
    claPage* PageWithId(int32_t id);
    // The file name of a page inside its folder.
    static QString FileNameOfPage(const claPage& page);

    claCreateWebsite& Website;
    // PageAndSubPagesOf's lists by page id, and the project they were gathered from.
    QHash<int32_t, QList<std::shared_ptr<claPage>>> Family;
    const claProject* FamilyProject = nullptr;
    // MenuEntriesOf's lists by folder id and showBaseEntry, from the pages of FamilyProject.
    QHash<std::pair<int32_t, bool>, QList<MenuEntry>> MenuEntries;
    QHash<int32_t, std::shared_ptr<claPage>> PageById;
    int32_t IndexedPages = -1;
    QHash<const claPage*, QString> FolderByPage;
    // The folder that could not be made for a page, "" when a name on its way was refused.
    QHash<const claPage*, QString> UnmadeFolderByPage;
    // PathOfPage's answers: every menu of every page asks for the pages it links.
    QHash<const claPage*, QString> PathByPage;
    // The pages whose path IsPlainlyInside: every menu of every page links them again.
    QSet<const claPage*> PlainPages;
    QHash<QString, claPage*> OutputOwner;
    // EntriesOf's readings: a build makes no link, and the folders it makes it records itself.
    // Asking after each page file alone costs a look-up in a folder that may hold thousands,
    // while the build's threads are adding to it.
    QHash<QString, FolderEntries> EntriesByFolder;
};
