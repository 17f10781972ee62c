#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

class claCreateWebsite;
class claProject;

// Where the publish job builds a website: the last publish build of that website, kept in the
// user's cache folder under the website's identifier, so that a re-publish, also after a
// restart, sends only the files whose bytes changed (see claPublishDates). One build at a time
// uses a website's folder: it is locked from Lock until this object goes.
class claPublishFolder
{
public:
    explicit claPublishFolder(int32_t websiteIdentifier);

    // False when another window or process holds the folder; BuildWriteError, with the system's
    // reason, when the folder or its lock file cannot be made (a read-only folder).
    bool Lock();
    // The folder the site is built into and published from.
    QString SiteFolder() const;
    // Builds project into the site folder, replacing the last build. With the preference
    // RenameStyleSheetsAtUpdates the global style sheet keeps the last build's name while its
    // content is the same, and gets new digits when it changed, so no browser keeps a stale one.
    // Build errors are shown and give none; the last build then stays as it was.
    std::shared_ptr<claCreateWebsite> Build(claProject& project, const QString& websiteName);

private:
    QString LastFolder() const;
    // The website's script secret, kept beside its builds; made the first time.
    QString ScriptSecret() const;
    // The global style sheet's file name in the last build; "" when it has none with digits.
    QString LastStyleSheetName() const;
    // Puts the last build back when a build was cut off before it ended.
    void RestoreLastBuild();

    QString Base;
    // Open, and locked, while this object holds the folder.
    std::unique_ptr<QFile> LockFile;
};
