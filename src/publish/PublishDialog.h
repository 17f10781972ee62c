#pragma once

#include <QString>
#include <memory>

class claCreateWebsite;
class claPavluneInfoFile;

// The publish window as the publish job uses it: one new window per publication.
class PublishDialog
{
public:
    virtual ~PublishDialog() = default;
    // Lists every visible built entry of folder for the upload, with its path from siteFolder.
    virtual void SetPublishFolder(const QString& folder, claCreateWebsite& website, const QString& siteFolder) = 0;
    // The info file of the build, which the FTP connection compares with the server's copy.
    virtual void SetPavluneInfoFile(std::shared_ptr<claPavluneInfoFile> info) = 0;
    // A note the window shows from its opening on, such as why this publish sends more than
    // what changed.
    virtual void ShowNote(const QString& note) = 0;
    // Runs the window modally; true when it ended through its action button, as it does by
    // itself after a finished publication.
    virtual bool ShowModal() = 0;
    virtual void Close() = 0;
};
