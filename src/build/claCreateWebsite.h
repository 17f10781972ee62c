#pragma once

#include "build/claGeneratedFiles.h"
#include "platform/OneBasedList.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QFileInfo;
class QThreadPool;
class claPavluneInfoFile;
class claProject;
class claSitePages;
class claStylesheetStore;

// The context of one website build: where things go, how one output file refers to another, the
// state shared by all pages, and the build's error list. It knows no pages: claSitePages names
// their files, so the model's exports can include this without the build including them back.
// Files and folders are absolute paths; an empty path stands for none.
class claCreateWebsite
{
public:
    // Creates the site folder when missing; an empty folder throws NilObjectException, one
    // that cannot be made BuildWriteError.
    claCreateWebsite(claProject* project, const QString& siteFolder, bool preview);
    virtual ~claCreateWebsite();

    // Made (when missing) on first use from the folder names of the preferences, then kept;
    // BuildWriteError when no real folder inside the site can stand there.
    virtual QString GetSupportFolder();
    virtual QString GetProjectFolder();
    virtual QString GetMediaFolder();
    // The address of to as seen from the file from, "" when either is none. A path that names a
    // folder on disk (or ends with "/") counts as a folder; a file this build wrote or
    // generated is known not to be one without asking the file system.
    virtual QString GetPathToFile(const QString& from, const QString& to);
    // Records file as one this build created and wrote itself: a plain file, never a folder or a
    // link, for as long as the build runs. On the calling thread only, never while OnThreads runs.
    void NoteWrittenFile(const QString& file);
    // Whether file (absolute) is one NoteWrittenFile recorded.
    bool IsWrittenFile(const QString& file) const;
    // Whether this build made or found a folder at path (absolute), without asking the disk.
    bool IsKnownFolder(const QString& path) const;
    // Whether something stands at path (absolute; a link only when it leads somewhere): a file
    // this build wrote, or an item on disk, which is remembered for the rest of the build.
    // On the calling thread only, never while OnThreads runs.
    bool Exists(const QString& path);
    // Has write make the file at path that many pages share, unless something stands there
    // already (a link included); the file counts as written by this build then.
    void WriteOnce(const QString& path, const std::function<void()>& write);
    // WriteOnce of the text text gives, as claTextFile writes it.
    void WriteTextOnce(const QString& path, const std::function<QString()>& text);
    // GetPathToFile as an address written into markup: each path segment percent-encoded
    // (UTF-8), so "#", "?", "%", blanks and any letter reach the file whatever the page's encoding.
    QString GetAddressToFile(const QString& from, const QString& to);
    // The news feed file beside a page file: its name up to the first "." plus ".xml".
    static QString FeedFileOf(const QString& pageFile);
    // 1, 2, 3 ... over the whole build, for unique file names and element ids.
    virtual int32_t ObjectCounterIncrese();
    // What make gives, made at the first call for key in this build and then kept: for work
    // that many items repeat alike, such as the same picture encoded on every page. make's
    // result must depend on nothing but key while the build runs. On the calling thread only.
    QByteArray MadeOnce(const QString& key, const std::function<QByteArray()>& make);
    // "saved" inside the support folder, for the server-side scripts' data.
    virtual QString GetSavedFolder();
    // The saved folder's access file, which keeps the scripts' data off the web.
    static inline const QString SavedFolderAccessName = QStringLiteral(".htaccess");
    // Records every entry below folder that goes to the server (IsSentToServer; links are not
    // followed) under its path from the site folder. The saved folder is recorded with 511, the
    // mode the server-side scripts need there. An entry whose name cannot stand on one line of
    // the info file is a build error and is left out.
    virtual void FillPavluneInfoFile(const QString& folder, claPavluneInfoFile& info);
    // Whether a publish sends the built entry: every visible one (names beginning with "." count
    // as hidden), and the saved folder's ".htaccess", which keeps the scripts' data off the web.
    bool IsSentToServer(const QFileInfo& entry) const;
    virtual QString GetHtmlString(const QString& text);
    virtual QString GetPhpArgumentString(const QString& text);

    // work(0) to work(count - 1) on Threads threads, the calling thread among them, and waits for
    // them all; for work that numbers, names and writes nothing, so its order does not matter.
    // What work throws is thrown on once every thread stopped (one of them, where several threw).
    void OnThreads(qsizetype count, const std::function<void(qsizetype)>& work);
    // Begins work on one of those threads, for work as OnThreads takes it, and returns at once;
    // the future ends with the work. With Threads 1 the work is done before this returns.
    QFuture<void> OnAThread(std::function<void()> work);

    // Adds message to Error unless it is there already (pages are asked for more than once).
    void AddError(const QString& message);
    // name when it can be one path component, else "" and a build error.
    QString CheckedName(const QString& name);
    // Makes folder when nothing is there; true when it is a folder, not a link. Asked only for
    // a checked name inside a folder that passed, it keeps every output inside the site. Every
    // folder a build makes is made here, so the build knows it is there without asking again.
    bool IsRealFolder(const QString& folder);
    // The project being built; none for builds of files only.
    claProject* GetProject() const;

    bool Preview = false;
    // Unique to this build within the run of the program, so work prepared for one build is
    // never taken for another's.
    const quint64 BuildNumber;
    // The threads OnThreads uses; 1 keeps all work on the calling thread.
    int32_t Threads = 1;
    std::shared_ptr<claStylesheetStore> GolbalStyleSheets;
    // The publish info file; none in a preview build.
    std::shared_ptr<claPavluneInfoFile> PavluneInfoFile;
    bool RequiresPageUrl = false;
    // What the salts of the site's server scripts are drawn from (claSavedFolderAccess::Salt):
    // a publish build keeps its website's own; "" draws a new salt for each script.
    QString ScriptSecret;
    // Pictures and other files the items generate, written through it.
    claGeneratedFiles GeneratedFiles;
    // Build error messages, in the order they arose.
    OneBasedList<QString> Error;
    // The build's reader of its pages, made by claSitePages::Of.
    std::shared_ptr<claSitePages> SitePages;

private:
    // An entry of the publish info file: the item, its path from the site folder, and whether
    // it is the saved folder, which the server-side scripts write into.
    struct InfoEntry
    {
        QString Path;
        QString SitePath;
        bool SavedFolder = false;
    };
    // What a walk of the site found: the entries in FillPavluneInfoFile's order, and the names
    // no entry may have, in the same order.
    struct InfoWalk
    {
        QList<InfoEntry> Found;
        QStringList Refused;
    };
    // Adds to walk what lies below folder, whose path from the site folder is sitePrefix ("" for
    // the site folder itself, else ending with "/"); its folders on all threads when onThreads.
    void FindInfoEntries(const QString& folder, const QString& sitePrefix, InfoWalk& walk, bool onThreads);
    // item absolute and cleaned, split at "/"; a folder's last component is empty.
    QStringList Components(const QFileInfo& item) const;
    // A path absolute and cleaned, and that split at "/".
    struct SplitPath
    {
        QString Clean;
        QStringList Parts;
    };
    // item's path as Components splits it, which asks nothing of the disk: split once a build.
    const SplitPath& Split(const QFileInfo& item) const;
    // Whether item, at the absolute cleaned path, is a folder, asking the disk only once a build.
    bool IsFolder(const QFileInfo& item, const QString& path) const;
    QString PathBetween(const QFileInfo& from, const QFileInfo& to) const;
    QString AddressBetween(const QString& from, const QString& to);
    // The folder of file (its part before slash) when the build wrote file, else none.
    const QString* FolderOfWrittenFile(const QString& file, qsizetype slash);
    // The name to's path has where a file in a folder of depth slashes has its own name.
    QString NameAtDepth(const QString& to, qsizetype depth) const;
    // The child folder name of parent, made when missing; a bad name falls back with an error.
    QString MakeFolder(const QString& parent, const QString& name, const QString& fallback);
    // The threads besides the calling one, made at first use.
    QThreadPool& Pool();
    claProject* Project = nullptr;
    QString ProjectFolder;
    QString SupportFolder;
    QString MediaFolder;
    int32_t ObjectCounter = 0;
    QString SavedFolder;
    std::unique_ptr<QThreadPool> Workers;
    // The messages of Error, for AddError's look-up: a deep tree can add thousands.
    QSet<QString> ErrorsAdded;
    // NoteWrittenFile's files, absolute and cleaned: a menu links every page of its folder, and
    // asking the disk about both ends of each link was a fifth of a build.
    QSet<QString> WrittenFiles;
    // What the disk answered, by absolute cleaned path: whether a folder stands there. A build
    // takes nothing away that it found, and its pages ask for the same media, scripts, folders
    // and later pages again and again. Where nothing stood, only a folder the build makes can
    // come to stand, and IsRealFolder, which makes every one, records it.
    mutable QHash<QString, bool> Found;
    // Split's paths by the path asked for: the links of a menu name the same pages on every page.
    mutable QHash<QString, SplitPath> SplitPaths;
    // An address from a file this build wrote depends only on its folder, unless the file's name
    // is the one the address's target has in its place (then the target is the file or inside
    // it). By the folder and the target: every page asks for its style sheet and scripts, and
    // a menu links the same pages from every page of a folder. Cleared at MaxKeptAddresses, and
    // when a folder comes to stand where an address found none.
    struct KeptAddress
    {
        QString Address;
        QString NameThere;
    };
    QHash<std::pair<QString, QString>, KeptAddress> AddressesFromFolders;
    // The written file an address was last asked from, and its folder: a page's menus ask from
    // it for every entry.
    struct WrittenFrom
    {
        QString File;
        QString Folder;
    };
    WrittenFrom LastWrittenFrom;
    static constexpr qsizetype MaxKeptAddresses = 100000;
    // MadeOnce's results by key.
    QHash<QString, QByteArray> Made;
};
