/*
 * Imports a chosen file into the media library and shows the resulting entry on the button. A
 * click runs the file dialog and PickFile, which ends in SetId; the first show or EnsureOpen
 * prepares the two icons SetId relies on.
 */
#include "parts/ui/claButtonFile.h"

#include "services/FileType.h"
#include "services/Pictures.h"
#include "media/claMedia.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/ui/FileDialogs.h"

#include <QIcon>
#include <QPixmap>

claButtonFile::claButtonFile(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &claButtonFile::Event_Action);
}

void claButtonFile::EnsureOpen()
{
    if (mOpened)
        return;
    // Set before Event_Open, so an Open handler that calls EnsureOpen does not start it again.
    mOpened = true;
    Event_Open();
}

void claButtonFile::showEvent(QShowEvent* event)
{
    EnsureOpen();
    QPushButton::showEvent(event);
}

void claButtonFile::Event_Open()
{
    setText(Multilingual::GetString(QStringLiteral("PropertyFileNoFileSelected")));
    SetItalic(true);
    // The strip holds the no-file icon on its left half and the chosen-file icon on its right half.
    const QImage& strip = Checked(picIconButtonFile());
    // Integer halves: a strip 33 pixels wide gives two icons of 16 and drops the last column.
    const int half = strip.width() / 2;
    IconNone = strip.copy(0, 0, half, strip.height());
    IconFile = strip.copy(half, 0, half, strip.height());
    setIcon(QIcon(QPixmap::fromImage(IconNone)));
    setIconSize(IconNone.size());
    // Raised last, so a SetId made in the handler is not overwritten by the no-file look.
    emit Open();
}

void claButtonFile::Event_Action()
{
    const QString file = FileDialogs::ChooseFile(this, FileType::QtNameFilters(FileTypes));
    if (!file.isEmpty())
        PickFile(file);
}

bool claButtonFile::PickFile(const QString& file)
{
    claMedia& media = Checked(Media);
    const int32_t id = media.AddMedia(file, false);
    if (id <= 0)
        return false;
    media.AddMediaDone();
    // Handlers run before SetId and still see the previous FileId.
    emit Action(file);
    SetId(id);
    return true;
}

void claButtonFile::SetId(int32_t id)
{
    if (id <= 0)
        return;
    FileId = id;
    setIcon(QIcon(QPixmap::fromImage(IconFile)));
    SetItalic(false);
    setText(Checked(Media).GetName(id));
}

void claButtonFile::SetItalic(bool italic)
{
    QFont shown = font();
    shown.setItalic(italic);
    setFont(shown);
}
