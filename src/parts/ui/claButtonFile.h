#pragma once

#include <QImage>
#include <QPushButton>
#include <cstdint>

class claMedia;

// A button that picks a file into a media library and then shows the entry's name. It opens in
// its no-file look (italic "no file" text, left icon of the strip, FileId 0); a pick or SetId
// with a positive id switches it to the chosen entry for good.
class claButtonFile : public QPushButton
{
    Q_OBJECT
public:
    explicit claButtonFile(QWidget* parent = nullptr);

    // Raises Open once: captions and icons, then the holder's Open. The first show does it too.
    void EnsureOpen();
    // Shows the entry id as the chosen file; an id below 1 changes nothing.
    void SetId(int32_t id);
    // Imports file into Media; on success raises Action and then shows the new entry.
    // False when the import was cancelled or stopped.
    bool PickFile(const QString& file);

    int32_t FileId = 0;
    // The ";"-joined names of the file types the open dialog offers.
    QString FileTypes;
    claMedia* Media = nullptr;

signals:
    void Open();
    void Action(const QString& file);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Event_Open();
    void Event_Action();
    void SetItalic(bool italic);

    QImage IconFile;
    QImage IconNone;
    bool mOpened = false;
};
