#pragma once

#include "build/claGeneratedFiles.h"
#include "platform/OneBasedList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class claDynamicVariables;
class claPage;
class claPavluneInfoFile;
class claProject;
class claStylesheetStore;

// The context of one website build: where things go, which file a page is written to, how one
// output file refers to another, the state shared by all pages, and the build's error list.
// Files and folders are absolute paths; an empty path stands for none.
class claCreateWebsite
{
public:
    // Creates the site folder when missing; an empty folder throws NilObjectException, one
    // that cannot be made BuildWriteError.
    claCreateWebsite(claProject* project, const QString& siteFolder, bool preview);
    virtual ~claCreateWebsite() = default;

    // Made (when missing) on first use from the folder names of the preferences, then kept;
    // BuildWriteError when no real folder inside the site can stand there.
    virtual QString GetSupportFolder();
    virtual QString GetProjectFolder();
    virtual QString GetMediaFolder();
    // The address of to as seen from the file from, "" when either is none.
    virtual QString GetPathToFile(const QString& from, const QString& to);
    // The news feed file beside a page file: its name up to the first "." plus ".xml".
    static QString FeedFileOf(const QString& pageFile);
    // The output file of a page, its folders made on the way; "" on any failure. A name that
    // cannot be a path component adds a build error, and no path outside the site is given.
    virtual QString GetFileOfPage(const std::shared_ptr<claPage>& page);
    // 1, 2, 3 ... over the whole build, for unique file names and element ids.
    virtual int32_t ObjectCounterIncrese();
    // "saved" inside the support folder, for the server-side scripts' data.
    virtual QString GetSavedFolder();
    // Records every visible entry below folder (names beginning with "." count as hidden;
    // links are not followed) under its path from the site folder. The saved folder is
    // recorded with 511, the mode the server-side scripts need there. An entry whose name
    // cannot stand on one line of the info file is a build error and is left out.
    virtual void FillPavluneInfoFile(const QString& folder, claPavluneInfoFile& info);
    virtual QString GetHtmlString(const QString& text);
    virtual QString GetPhpArgumentString(const QString& text);

    // The pages of project whose feed entries go into the feed of page id: that page and its
    // direct sub-pages, in page list order. Gathered once per build: the page list does not
    // change while it runs.
    const QList<std::shared_ptr<claPage>>& FeedPagesOf(const claProject& project, int32_t id);
    // Reserves file as the output of page: false, with a build error naming both pages, when
    // another page holds it already (letter case ignored), so no page overwrites another.
    bool ClaimOutput(const QString& file, claPage& page);
    // How build errors name a page: as the page list does, without its parent.
    QString PageLabel(claPage& page) const;

    // Adds message to Error unless it is there already (pages are asked for more than once).
    void AddError(const QString& message);

    bool Preview = false;
    std::shared_ptr<claStylesheetStore> GolbalStyleSheets;
    // The publish info file; none in a preview build.
    std::shared_ptr<claPavluneInfoFile> PavluneInfoFile;
    bool RequiresPageUrl = false;
    // Pictures and other files the items generate, written through it.
    claGeneratedFiles GeneratedFiles;
    // Build error messages, in the order they arose.
    OneBasedList<QString> Error;

private:
    // The child folder name of parent, made when missing; a bad name falls back with an error.
    QString MakeFolder(const QString& parent, const QString& name, const QString& fallback);
    // GetFileOfPage's work; throws on a missing key.
    QString FileOfPage(const std::shared_ptr<claPage>& page);
    // The folder a page's file goes into, made on the way, each folder once; "" on failure.
    QString FolderOfPage(claPage& page);
    // The child folder name of parent, made when missing; "" and a build error naming page
    // when it is no real folder inside the site (a bad name, a file or link in its place).
    QString EnterFolder(const QString& parent, const QString& name, claPage& page);
    // Makes folder when nothing is there; true when it is a folder, not a link. Asked only for
    // a checked name inside a folder that passed, it keeps every output inside the site.
    static bool IsRealFolder(const QString& folder);
    // The project's page with id, through an index made at first use; none when missing.
    claPage* PageWithId(int32_t id);
    // The file name of a page inside its folder.
    static QString FileNameOfPage(const claPage& page);
    // name when it can be one path component, else "" and a build error.
    QString CheckedName(const QString& name);

    claProject* Project = nullptr;
    QString ProjectFolder;
    QString SupportFolder;
    QString MediaFolder;
    int32_t ObjectCounter = 0;
    QString SavedFolder;
    // FeedPagesOf's lists by page id, and the project they were gathered from.
    QHash<int32_t, QList<std::shared_ptr<claPage>>> FeedPages;
    const claProject* FeedPagesProject = nullptr;
    QHash<int32_t, claPage*> PageById;
    QHash<const claPage*, QString> FolderByPage;
    QHash<QString, claPage*> OutputOwner;
};
