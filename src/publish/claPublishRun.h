#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class claCreateWebsite;
class claFtpSocket;
class claPavluneInfoFile;

// The publish window's side of a run, free of widgets: what it uploads, what the server
// already holds, how a run starts, and the texts and folder rows it shows for the events of
// its FTP connection.
class claPublishRun
{
public:
    // Kinds of the folder list's rows.
    static inline const QString KindBack = QStringLiteral("Back");
    static inline const QString KindFile = QStringLiteral("File");
    static inline const QString KindWebsite = QStringLiteral("Website");

    struct FolderRow
    {
        QString Text;
        QString Kind;
        bool operator==(const FolderRow&) const = default;
    };

    // How the action button goes on once connected: no website in the folder, this website
    // (only what changed is sent), another website (replaced only when the user agrees).
    enum class Start { Upload, Update, Overwrite };

    // Lists every built file and folder below folder that the server is sent (the saved folder's
    // access file among them, no other hidden one), in the build's order (each folder before its
    // contents), with its site path from siteFolder. A folder not sent for itself (a dot-named
    // one, which the info file leaves out) is listed before what it holds, so that the server
    // gets it first. Links are skipped.
    static void SetPublishFolder(claFtpSocket& socket, const QString& folder, claCreateWebsite& website,
                                 const QString& siteFolder);
    // Marks the local entries the server holds with the same date, so they stay.
    static void SyncWebsite(claPavluneInfoFile& local, const claPavluneInfoFile& remote);

    static bool IsSameWebsite(const claFtpSocket& socket);
    static Start StartOf(const claFtpSocket& socket);
    // Forgets every mark, so a run after a failed one decides afresh for its own folder.
    static void ClearMarks(claPavluneInfoFile& local);
    // Starts the run: the deletion pass when the folder holds an info file, else the uploads.
    static void Begin(claFtpSocket& socket);

    // The status line of a StatusChanged state; a null text leaves the line as it is.
    static QString StatusText(int status, const QString& text, bool sameWebsite);
    // What the window tells of the names the server refused (claFtpSocket::RefusedPaths): an
    // access file that does not protect its folder, and the other names; "" for none.
    static QString RefusedText(const QStringList& refused);
    static QString FolderHeading(const QString& folderName, const QString& serverText);
    static QList<FolderRow> FolderRows(const QString& listing, const QString& workingDirectoryPath,
                                       const claPavluneInfoFile* remote);
    // The server text without a leading "ftp://" (any letter case).
    static QString WithoutScheme(const QString& server);
};
