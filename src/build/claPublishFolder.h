#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

class QTemporaryDir;
class claCreateWebsite;
class claFolderDeletion;
class claProject;

// Where the publish job builds a website: the last publish build of that website, kept in the
// user's cache folder under the website's identifier, so that a re-publish, also after a
// restart, sends only the files whose bytes changed (see claPublishDates). One build at a time
// uses a website's folder: it is locked from Lock until this object goes.
class claPublishFolder
{
public:
    explicit claPublishFolder(int32_t websiteIdentifier);
    ~claPublishFolder();

    // Waits, letting the job's window turn, while a folder of the same website given to LetGo
    // still deletes its build before. False when another window or process holds the folder;
    // BuildWriteError, with the reason, when the folder or its lock file cannot be made (a
    // read-only folder) or when it, the Published folder holding it or the lock file is a
    // symbolic link: the lock and the builds never land outside the cache folder.
    bool Lock();
    // The folder in the cache that keeps the last publish build.
    QString SiteFolder() const;
    // Builds project into the site folder, replacing the last build, which is deleted on a
    // thread of its own while the new one is sent, until this object goes or LetGo lets it go:
    // one Build an object, as the next works in the folders that deletion works in. With the
    // preference RenameStyleSheetsAtUpdates the global style sheet keeps the last build's name
    // while its content is the same, and gets new digits when it changed, so no browser keeps a
    // stale one. Build errors are shown and give none; the last build then stays as it was.
    // When the cache folder refuses the new build (it is read-only), the build goes to a private
    // temporary folder instead, dated against the copy the cache keeps, and CacheNotKept says why.
    std::shared_ptr<claCreateWebsite> Build(claProject& project, const QString& websiteName);
    // Where the last Build went: the site folder, or the temporary folder, which goes with this object.
    QString BuiltFolder() const;
    // Why the last Build could not be kept in the cache, ready to show; "" when it was kept.
    const QString& CacheNotKept() const { return NotKept; }
    // Lets folder go once the deletion of the build before has ended, without waiting for it:
    // the lock is held until then, and a Lock of the same website in this program waits for it.
    // Call on the GUI thread, whose event loop lets the folder go.
    static void LetGo(std::unique_ptr<claPublishFolder> folder);

private:
    // The website's folder, made where missing, opened with the Published folder above it
    // without following a link at either: a link would take the lock, and the deletion and
    // building of the site, to its target.
    int OpenBase() const;
    QString LastFolder() const;
    // Moves the last build aside, or makes the site folder; the system's reason when the cache
    // folder refuses, "" when the site folder is ready for the new build.
    QString SetLastBuildAside() const;
    std::shared_ptr<claCreateWebsite> BuildInCache(claProject& project, const QString& websiteName);
    std::shared_ptr<claCreateWebsite> BuildElsewhere(claProject& project, const QString& websiteName);
    // The publish build of project into folder, dated against lastBuild.
    static std::shared_ptr<claCreateWebsite> Export(claProject& project, const QString& websiteName,
                                                    const QString& folder, const QString& lastBuild,
                                                    const QString& scriptSecret);
    // The website's script secret, kept beside its builds; "" when none is kept.
    QString KeptScriptSecret() const;
    // The kept script secret, made and kept the first time.
    QString ScriptSecret() const;
    // The global style sheet's file name in a build; "" when it has none with digits.
    static QString StyleSheetName(const QString& build);
    // Puts the last build back when a build was cut off before it ended.
    void RestoreLastBuild();
    // Whether the deletion of the build before, if any, has ended.
    bool DeletionEnded() const;
    // Lets go of the folders given to LetGo whose deletion has ended.
    static void LetGoEnded();
    // After LetGoEnded, whether one of the folders left holds the website folder base.
    static bool StillGoing(const QString& base);
    // Calls LetGoEnded again in a while, until no folder is left going.
    static void CheckGoingLater();

    QString Base;
    // Open, and locked, while this object holds the folder.
    std::unique_ptr<QFile> LockFile;
    std::unique_ptr<QTemporaryDir> Elsewhere;
    QString NotKept;
    // The build before the new one, going while the new one is sent. Declared after the lock:
    // it ends before the lock does, so no other publish finds the folder half deleted.
    std::unique_ptr<claFolderDeletion> LastBuildDeletion;
};
