/*
 * Opens documents and keeps the lists of open windows and recent files. ReadFile settles the path
 * and the window, has ReadStart check the header and read the information block, and only then
 * lets PrepareWindow touch a window. The open file is handed to a load job, which reads the
 * project body from there.
 */
#include "services/App.h"

#include "services/FileType.h"
#include "services/MainTypes.h"
#include "files/DocumentWindowBase.h"
#include "files/claDesignInstall.h"
#include "files/claDocumentHeader.h"
#include "files/claFileOpenThread.h"
#include "files/claOldImportThread.h"
#include "media/claGraphicsLibrary.h"
#include "model/claProject.h"
#include "platform/BinaryStream.h"
#include "platform/FileStamp.h"
#include "platform/LoadError.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <optional>

namespace {

// Counts the newest file too, so at most nine older ones stay.
constexpr int RecentFilesKept = 10;

QString Text(const char* key, const QString& placeholder1 = QString(), const QString& placeholder2 = QString())
{
    return Multilingual::GetString(QLatin1String(key), placeholder1, placeholder2);
}

QString DisplayName(const QString& file)
{
    return QFileInfo(file).fileName();
}

// Offers to install a design that lies outside the Designs folder; answers the path to open.
QString OfferDesignInstall(const QString& file)
{
    // Declining and a failed copy both answer the original path, so the design opens in any case;
    // only a successful installation changes the path.
    const QString folder = App::DesignsFolder();
    if (claDesignInstall::IsInFolder(file, folder))
        return file;
    if (!App::Question(Text("AppDesignInstallQuestion", DisplayName(file)), Text("AppDesignInstallExplanation")))
        return file;
    const QString installed = claDesignInstall::Install(file, folder);
    if (!installed.isEmpty())
        return installed;
    App::Error(Text("AppDesignInstallError", DisplayName(file)));
    return file;
}

// A blank window that is still loading its design is not free for another file.
DocumentWindowBase* FirstBlankWindow()
{
    for (DocumentWindowBase* window : App::DocumentWindow())
        if (window->IsBlank() && !claPerformThread::IsRunning(window->Window()))
            return window;
    return nullptr;
}

// The file opened, read up to the project body.
struct FileStart
{
    std::unique_ptr<QFile> File;
    int32_t Version = 0;
    QString Information;
    QImage Preview;
};

// Reads the header and the information block; tells the user and answers nothing when the
// file cannot be read, is damaged or is not of a format this program loads.
std::optional<FileStart> ReadStart(const QString& path)
{
    FileStart start;
    // Held by pointer so that ReadFile can move the open file on to the load job.
    start.File = std::make_unique<QFile>(path);
    // Opening a named pipe or a device would wait for ever or read without end.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        App::Error(Text("AppOpenReadError", DisplayName(path), Text("AppOpenNotAFile")));
        return std::nullopt;
    }
    if (!start.File->open(QIODevice::ReadOnly)) {
        App::Error(Text("AppOpenReadError", DisplayName(path), start.File->errorString()));
        return std::nullopt;
    }
    try {
        BinaryStream stream(start.File.get());
        start.Version = claDocumentHeader::Read(stream);
        // The version is judged before the information block is read, so a file from a newer
        // program is refused by its header alone.
        switch (claDocumentHeader::ReaderFor(start.Version)) {
        case claDocumentHeader::Reader::Newer:
            App::Error(Text("AppOpenHigerVersionError", DisplayName(path)));
            return std::nullopt;
        case claDocumentHeader::Reader::OldImport:
        case claDocumentHeader::Reader::OpenJob:
            break;
        }
        App::LoadInfo(stream, start.Information, start.Preview);
    } catch (const LoadError& error) {
        // The protocol gets the exact cause, while the user sees a general message about a damaged
        // file.
        App::AddToProtocol(DisplayName(path) + QStringLiteral(": ") + error.Message());
        App::Error(Text("AppOpenDamagedError", DisplayName(path)));
        return std::nullopt;
    }
    return start;
}

DocumentWindowBase& PrepareWindow(DocumentWindowBase* window, const QString& file)
{
    // A window that was passed in is emptied for reuse and its changed state is cleared. A null
    // pointer means that no blank window was free, so a new one is made.
    if (window) {
        window->File = file;
        window->NewProject();
        window->ShowNothing();
        window->SaveChanged = false;
        window->SetModifiedMark(false);
        return *window;
    }
    DocumentWindowBase& created = DocumentWindowBase::New();
    created.File = file;
    created.ShowNothing();
    return created;
}

} // namespace

OneBasedList<DocumentWindowBase*>& App::DocumentWindow()
{
    static OneBasedList<DocumentWindowBase*> windows;
    return windows;
}

DocumentWindowBase* App::WindowShowing(const QString& file, const DocumentWindowBase* except)
{
    // Windows without a file, such as untitled projects, are passed over and never match.
    for (DocumentWindowBase* window : DocumentWindow())
        if (window != except && !window->File.isEmpty() && NameOneFile(window->File, file))
            return window;
    return nullptr;
}

void App::ReadFile(const QString& file, bool design, DocumentWindowBase* window)
{
    QString path = file;
    // Only without a given window does the file's type decide; Revert to Saved keeps the design
    // flag of its caller.
    if (!window && FileType::IsOfType(path, MainTypes::Design().Name()))
        design = true;
    // Comes before the search for an open window, because installing changes the path: if the
    // installed design is open already, its window is brought to the front.
    if (design)
        path = OfferDesignInstall(path);
    if (!window) {
        if (DocumentWindowBase* open = WindowShowing(path)) {
            open->BringToFront();
            return;
        }
        window = FirstBlankWindow();
    }
    // One job per window: a window that is still loading takes no second file.
    if (window && claPerformThread::IsRunning(window->Window()))
        return;
    // May show a message and answer nothing; no window has been changed up to here.
    std::optional<FileStart> start = ReadStart(path);
    if (!start)
        return;
    // A project opened in a window of its own joins Open Recent once it has loaded.
    const bool recent = !window && !design;
    DocumentWindowBase& target = PrepareWindow(window, path);
    claProject& project = Checked(target.Project);
    // The project gets its details before the job is made and run.
    project.OpenOldFontHack = claDocumentHeader::NeedsOldFontHack(start->Version);
    project.Information = start->Information;
    project.PreviewPicture = start->Preview;
    project.FilePath = path;
    claDocumentLoadJob* job = nullptr;
    if (claDocumentHeader::ReaderFor(start->Version) == claDocumentHeader::Reader::OldImport)
        job = new claOldImportThread(std::move(start->File), target, Text("OldImoportImport"));
    else
        job = new claFileOpenThread(std::move(start->File), design, target, Text("LoadingFile"));
    // Has to be set before Run starts the job.
    if (recent)
        job->RecentFile = path;
    job->Run();
}

void App::LoadInfo(BinaryStream& stream, QString& information, QImage& preview)
{
    // The block is a length, that many bytes of picture and then the text, and it must be read in
    // this order. A length of 0 skips the decoding and gives a null picture.
    const QByteArray bytes = stream.ReadBytes(stream.ReadInt32());
    preview = bytes.isEmpty() ? QImage() : GraphicsLibrary().BinToPicture(bytes);
    information = stream.ReadPString();
}

void App::AddToOpenRecentMenu(const QString& file)
{
    OneBasedList<QString>& recent = Preferences().RecentFiles;
    const QString path = QFileInfo(file).absoluteFilePath();
    // Built as a separate list because the old one is still being read; it replaces the old list
    // at the end.
    OneBasedList<QString> kept;
    kept.Append(path);
    // The list counts from 1. With ten entries and a new file, entries 1 to 9 move down one place
    // and entry 10 drops out. An entry that names the same file is skipped, so that it is not
    // listed twice.
    for (int i = 1; i <= std::min(recent.Count(), RecentFilesKept - 1); ++i)
        if (!NameOneFile(recent(i), path))
            kept.Append(recent(i));
    recent = kept;
}
