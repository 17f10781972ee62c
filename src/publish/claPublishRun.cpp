/*
 * Prepares a publish run on a claFtpSocket and words its outcome for the window. SetPublishFolder
 * fills the socket's two upload lists, StartOf tells from the two info files which kind of run it
 * would be, and Begin sets the marks afresh and hands control to the socket's deletion or upload
 * pass. The functions are static and keep nothing themselves: state lives in the socket and in the
 * info files it points to. The rest turns statuses, refused names and listings into texts and
 * rows.
 */
#include "publish/claPublishRun.h"

#include "build/claCreateWebsite.h"
#include "publish/claFtpSocket.h"
#include "publish/claPavluneInfoFile.h"
#include "services/Multilingual.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kScheme = QStringLiteral("ftp://");

QString Text(const char* key, const QString& placeholder = QString())
{
    return Multilingual::GetString(QLatin1String(key), placeholder);
}

// Compares whole seconds, as the info file stores no finer part. Two invalid dates count as the
// same, one invalid date never matches a valid one.
bool SameMoment(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a.toSecsSinceEpoch() == b.toSecsSinceEpoch();
}
}

void claPublishRun::SetPublishFolder(claFtpSocket& socket, const QString& folder, claCreateWebsite& website,
                                     const QString& siteFolder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // A link could carry a file from outside the site onto the server.
        if (entry.isSymLink())
            continue;
        const QString path = entry.absoluteFilePath();
        // The one-based place this entry takes if appended now, remembered before the recursion
        // adds what lies below it.
        const int position = socket.FileList.Count() + 1;
        const bool sent = website.IsSentToServer(entry);
        if (sent) {
            socket.FileList.Append(path);
            socket.FileListPath.Append(website.GetPathToFile(siteFolder, path));
        }
        if (!entry.isDir())
            continue;
        SetPublishFolder(socket, path, website, siteFolder);
        // A folder not sent for itself (a dot-named one) is still made for what it holds.
        if (!sent && socket.FileList.Count() >= position) {
            // With 4 entries listed, position is 5. If the recursion appended entries 5 and 6, the
            // folder goes in at 5 and they move to 6 and 7; if it appended nothing, the count
            // stays 4 and the folder is left out. Both lists get the same insertion, since an
            // index must mean the same item in each.
            socket.FileList.Insert(position, path);
            socket.FileListPath.Insert(position, website.GetPathToFile(siteFolder, path));
        }
    }
}

void claPublishRun::SyncWebsite(claPavluneInfoFile& local, const claPavluneInfoFile& remote)
{
    for (int i = 0; i < local.Count(); ++i) {
        const QString key = local.Key(i).toString();
        // The info file itself gets no mark, even with equal dates. HasKey comes first because
        // GetFileInfo throws for a path the server's file does not list.
        if (key.compare(claPavluneInfoFile::FileName, Qt::CaseInsensitive) == 0 || !remote.HasKey(key))
            continue;
        // The pointer is shared with the dictionary, so the mark set below lands in the stored
        // entry.
        const PavluneInfoFileElementPtr entry = local.GetFileInfo(key);
        if (SameMoment(remote.GetFileInfo(key)->PublishDate, entry->PublishDate))
            entry->DoNotOverwrite = true;
    }
}

bool claPublishRun::IsSameWebsite(const claFtpSocket& socket)
{
    return socket.RemotePavluneInfoFile && socket.PavluneInfoFile
           && socket.RemotePavluneInfoFile->WebsiteIdentifer == socket.PavluneInfoFile->WebsiteIdentifer;
}

claPublishRun::Start claPublishRun::StartOf(const claFtpSocket& socket)
{
    if (!socket.RemotePavluneInfoFile)
        return Start::Upload;
    // A server info file with no local one to compare also ends as Overwrite.
    return IsSameWebsite(socket) ? Start::Update : Start::Overwrite;
}

void claPublishRun::ClearMarks(claPavluneInfoFile& local)
{
    for (int i = 0; i < local.Count(); ++i)
        local.GetFileInfo(local.Key(i).toString())->DoNotOverwrite = false;
}

void claPublishRun::Begin(claFtpSocket& socket)
{
    if (socket.PavluneInfoFile)
        ClearMarks(*socket.PavluneInfoFile);
    if (!socket.RemotePavluneInfoFile) {
        socket.SendNextFile();
        return;
    }
    // True only when both info files exist, so both can be dereferenced. For another website no
    // marks are set, and none of its entries count as already on the server, even where path and
    // date agree.
    if (IsSameWebsite(socket))
        SyncWebsite(*socket.PavluneInfoFile, *socket.RemotePavluneInfoFile);
    socket.DeleteNextFile();
}

QString claPublishRun::StatusText(int status, const QString& text, bool sameWebsite)
{
    switch (status) {
    case 0: return Text("PublishStatusNotConnected");
    case 1: return Text("PublishStatusConnecting");
    // The only status whose wording depends on sameWebsite.
    case 2: return Text(sameWebsite ? "PublishStatusConnectedUpdate" : "PublishStatusConnectedPublish", text);
    case 3: return Text("PublishStatusClearingUp");
    case 4: return Text("PublishStatusUploading", text);
    case 5: return Text("PublishStatusFinishing");
    default: return QString();
    }
}

QString claPublishRun::RefusedText(const QStringList& refused)
{
    QStringList texts;
    QStringList others;
    for (const QString& path : refused) {
        // Each refused access file gets its own paragraph naming the folder it was meant for;
        // other names are gathered into a single one at the end.
        if (QFileInfo(path).fileName() != claCreateWebsite::SavedFolderAccessName) {
            others.append(path);
            continue;
        }
        // Keeps the closing slash: "a/b/name" gives "a/b/". Without a slash, lastIndexOf returns
        // -1, the length becomes 0 and the folder is empty.
        const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        texts.append(Multilingual::GetString(QStringLiteral("PublishWarningAccessFileRefused"), path, folder));
    }
    if (!others.isEmpty())
        texts.append(Text("PublishWarningDotNamesRefused", others.join(QStringLiteral(", "))));
    return texts.join(QStringLiteral("\n\n"));
}

QString claPublishRun::FolderHeading(const QString& folderName, const QString& serverText)
{
    return folderName.isEmpty() ? serverText : folderName;
}

QList<claPublishRun::FolderRow> claPublishRun::FolderRows(const QString& listing, const QString& workingDirectoryPath,
                                                        const claPavluneInfoFile* remote)
{
    QList<FolderRow> rows;
    // "/" splits into two empty parts and gets no way back; "/a/" splits into three and does.
    if (workingDirectoryPath.split(QLatin1Char('/')).size() > 2)
        rows.append({QStringLiteral("..."), KindBack});
    for (const QString& line : listing.split(QChar(13))) {
        // The listing holds bare names without a kind, so a dot anywhere in the name decides that
        // it is not shown.
        if (line.isEmpty() || line.contains(QLatin1Char('.')))
            continue;
        // Folder keys in the info file end in "/", hence the added slash. Folders belonging to the
        // website are hidden, as the website row added last stands for them.
        if (remote && remote->HasKey(line + QLatin1Char('/')))
            continue;
        rows.append({line, KindFile});
    }
    if (remote)
        rows.append({remote->WebsiteName, KindWebsite});
    return rows;
}

QString claPublishRun::WithoutScheme(const QString& server)
{
    return server.startsWith(kScheme, Qt::CaseInsensitive) ? server.mid(kScheme.size()) : server;
}
