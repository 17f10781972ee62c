#pragma once

#include "platform/OneBasedList.h"
#include "services/claPerformThread.h"

#include <QFileInfo>
#include <QStringList>
#include <memory>

class claItemGallery;

// Refills a gallery from a folder: imports the folder's GIF, JPEG and PNG files one after the
// other through the media library's import dialog (Skip leaves a file out, Stop ends the job and
// keeps the gallery as it was), then replaces the gallery's pictures by the imported ones. Files
// are taken in name order; subfolders are not entered. A picture file that cannot be decoded is
// left out, and the user is told which ones were. A changed list is one undo step.
class claGallerySourceThread : public claPerformThread
{
    Q_OBJECT
public:
    claGallerySourceThread(const QString& folder, QObject* document, std::shared_ptr<claItemGallery> gallery,
                           const QString& caption);

    // Whether the folder entry is a GIF, JPEG or PNG file, told by its extension.
    static bool IsPicture(const QFileInfo& entry);

    QString Folder;
    std::shared_ptr<claItemGallery> Gallery;
    // Progress over the folder's entries, shown on the sheet.
    struct Progress
    {
        int32_t Value = 0;
        int32_t Maximum = 0;
    };
    Progress Reached;

protected:
    void Event_RunThread() override;

private:
    // Imports one picture; false when the user chose Stop.
    bool ImportPicture(const QFileInfo& entry);
    void SetProgress(int32_t value, int32_t maximum);
    void ReportDamaged() const;
    void ReplacePictures();

    OneBasedList<int32_t> Imported;
    QStringList Damaged;
};
