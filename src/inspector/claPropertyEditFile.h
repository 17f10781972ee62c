#pragma once

#include "inspector/claPropertyEdit.h"

class claMedia;

// Attaches a file to an object: the key holds the id of a media-library entry (below 1: no
// file). A click chooses a file and imports it into the library; clearing the checkbox
// forgets the file.
class claPropertyEditFile : public claPropertyEdit
{
public:
    // fileTypes: the ";"-joined names of the file types the open dialog offers.
    claPropertyEditFile(const DynPtr& dyn, const QString& caption, const QString& key, claMedia* media,
                        const QString& fileTypes, claProject* project, const QString& checkboxKey);

    QString FileId;
    QString FileTypes;
    claMedia* Media;

    // Imports the file and stores its entry's id; false when the import was cancelled.
    bool AddFile(const QString& file);

protected:
    void Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height) override;
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
    bool Event_CheckboxAction(bool value) override;

    // Raised after a chosen file has been imported and its id stored.
    virtual void Event_FileAction(const QString&) {}
    // Raised after the row has handled a change of its checkbox; true refuses the change.
    virtual bool Event_FileCheckboxAction(bool) { return false; }
};
