/*
 * Edits a key that holds a media id, where 0 or less means no file. A click lets the host choose a
 * file, AddFile registers it with the media and stores the id it gets, and the subclass hook then
 * receives the path. The checkbox has its own hook, whose answer decides whether the toggle
 * stands.
 */
#include "inspector/claPropertyEditFile.h"

#include "services/FileType.h"
#include "services/Pictures.h"
#include "inspector/InspectorDrawing.h"
#include "inspector/InspectorHost.h"
#include "media/claMedia.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"

#include <QPainter>

claPropertyEditFile::claPropertyEditFile(const DynPtr& dyn, const QString& caption, const QString& key,
                                         claMedia* media, const QString& fileTypes, claProject* project,
                                         const QString& checkboxKey)
    : claPropertyEdit(dyn, caption, project, checkboxKey)
    , FileId(key)
    , FileTypes(fileTypes)
    , Media(media)
{
}

void claPropertyEditFile::Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height)
{
    InspectorDrawing::SetTextSize(g, 10);
    const bool live = IsLive();
    g.setPen(InspectorDrawing::TextColor(live));
    const int32_t id = Dyn->IntegerValue(FileId);
    const QImage& picture = InspectorDrawing::PictureOf(picPropertyFile());
    const double halfWidth = picture.width() / 2.0;
    const double halfHeight = picture.height() / 2.0;
    // The picture holds four frames: the right column for a selected file, the lower row for a
    // live row. The frame is centred in the height: one 16 pixels high in a row of 22 starts 3
    // pixels down.
    g.drawImage(QPointF(left + 2, static_cast<int32_t>(top + (height - halfHeight) / 2)), picture,
                QRectF(id > 0 ? halfWidth : 0, live ? halfHeight : 0, halfWidth, halfHeight));
    QString text = ::Checked(Media).GetName(id);
    QFont font = g.font();
    // Without a file the name looked up above is replaced by a translated placeholder in italics.
    if (id <= 0) {
        text = Multilingual::GetString(QStringLiteral("PropertyFileNoFileSelected"));
        font.setItalic(true);
        g.setFont(font);
    }
    const auto x = static_cast<int32_t>(left + 2 + halfWidth + 3);
    const int32_t baseline = InspectorDrawing::CentredBaseline(g, top, height, 10);
    InspectorDrawing::DrawFitted(g, text, x, baseline, static_cast<int32_t>(width - halfWidth - 6));
    // The painter belongs to the caller, so the italics must be taken off again or they would
    // carry over into what is drawn next.
    font.setItalic(false);
    g.setFont(font);
}

bool claPropertyEditFile::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    InspectorHost* host = Host();
    const QString file = host ? host->ChooseFile(FileType::QtNameFilters(FileTypes)) : QString();
    // An empty name means no host or no choice; AddFile is then skipped and no change is reported.
    return !file.isEmpty() && AddFile(file);
}

bool claPropertyEditFile::AddFile(const QString& file)
{
    claMedia& media = ::Checked(Media);
    const int32_t id = media.AddMedia(file, false);
    // Without a valid id the key keeps its previous file and the hook is not raised.
    if (id < 1)
        return false;
    // Stored before the two calls below, so both run with the new id already under the key.
    Dyn->SetValue(FileId, id);
    media.AddMediaDone();
    Event_FileAction(file);
    return true;
}

bool claPropertyEditFile::Event_CheckboxAction(bool value)
{
    // Switching the row off forgets its file. Switching it on again does not bring the id back, so
    // the row shows the placeholder until a file is chosen or the hook sets one.
    if (!value)
        Dyn->SetValue(FileId, int32_t(0));
    return Event_FileCheckboxAction(value);
}
