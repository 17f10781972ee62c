/*
 * Runs the folder import as a job: it lists the folder, imports its pictures one by one, and
 * collects new media ids and undecodable file names in two lists. The gallery itself is touched
 * only at the end, in one assignment, which is why a stopped job leaves it unchanged.
 */
#include "items/gallery/claGallerySourceThread.h"

#include "items/gallery/claItemGallery.h"
#include "media/claGraphicsLibrary.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/FileType.h"
#include "services/ImageTypes.h"
#include "services/Multilingual.h"
#include "services/PerformSheet.h"

#include <QDir>

claGallerySourceThread::claGallerySourceThread(const QString& folder, QObject* document,
                                               std::shared_ptr<claItemGallery> gallery, const QString& caption)
    : claPerformThread(document, caption)
    , Folder(folder)
    , Gallery(std::move(gallery))
{
}

bool claGallerySourceThread::IsPicture(const QFileInfo& entry)
{
    if (!entry.isFile())
        return false;
    const QString name = entry.fileName();
    return FileType::IsOfType(name, ImageTypes::Gif().Name()) || FileType::IsOfType(name, ImageTypes::Jpg().Name())
        || FileType::IsOfType(name, ImageTypes::Png().Name());
}

void claGallerySourceThread::Event_RunThread()
{
    claMedia& media = Checked(Checked(Checked(Gallery).Base).Media);
    const QFileInfoList entries =
        QDir(Folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // The maximum counts all entries, subfolders and other files included, because the loop steps
    // over them too.
    SetProgress(0, static_cast<int32_t>(entries.size()));
    bool stopped = false;
    for (int i = 0; i < entries.size() && !stopped; ++i) {
        stopped = IsPicture(entries[i]) && !ImportPicture(entries[i]);
        if (!stopped)
            SetProgress(i + 1, Reached.Maximum);
        Yield();
    }
    // Closing the media import and reporting damaged files also happen after Stop; only the
    // replacement is skipped.
    media.AddMediaDone();
    ReportDamaged();
    if (!stopped)
        ReplacePictures();
}

bool claGallerySourceThread::ImportPicture(const QFileInfo& entry)
{
    const QString file = entry.absoluteFilePath();
    // Decoding comes first, so a damaged file never reaches the import. Returning true lets the
    // loop go on.
    if (App::GraphicsLibrary().OpenAsPicture(file).isNull()) {
        Damaged.append(entry.fileName());
        return true;
    }
    // A positive id is a new picture, 0 leaves the file out, and a negative value ends the job.
    const int32_t id = Checked(Gallery->Base->Media).AddMedia(file, true);
    if (id > 0)
        Imported.Append(id);
    return id >= 0;
}

void claGallerySourceThread::SetProgress(int32_t value, int32_t maximum)
{
    Reached = {value, maximum};
    if (Parent)
        Parent->SetProgress(value, maximum);
}

void claGallerySourceThread::ReportDamaged() const
{
    if (!Damaged.isEmpty())
        App::Error(Multilingual::GetString(QStringLiteral("GalleryImportDamaged"), Damaged.join(QStringLiteral(", "))));
}

// A finished job that imported nothing empties the gallery.
void claGallerySourceThread::ReplacePictures()
{
    bool changed = Gallery->SourceId.Count() != Imported.Count();
    // Order counts: ids 4, 7 against 7, 4 is a change.
    for (int i = 1; i <= Imported.Count() && !changed; ++i)
        changed = Gallery->SourceId(i) != Imported(i);
    Gallery->SourceId = Imported;
    // Without an editor the list is still replaced, but there is no undo step or redraw.
    EditorHost* editor = Gallery->Base->Editor;
    if (!editor)
        return;
    if (changed) {
        editor->CallSetUndoStep();
        editor->CallSetSaveChanges();
    }
    editor->Refresh();
}
