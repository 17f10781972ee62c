#pragma once

#include "inspector/claPropertyEditFile.h"

class claItemPicture;

// The picture row of the picture item: choosing a picture sizes the item to it (borders and
// paddings added), records its size and resets the crop; either change of the row drops the
// item's rendering and rebuilds the inspector.
class claPropertyEditFilePicture : public claPropertyEditFile
{
public:
    // The row hands no project to its base: it asks the editor itself, through project.
    claPropertyEditFilePicture(const DynPtr& dyn, const QString& checkboxKey, const QString& caption,
                               const QString& key, claMedia* media, const QString& fileTypes, claProject* project,
                               claItemPicture* item);

protected:
    void Event_FileAction(const QString& file) override;
    bool Event_FileCheckboxAction(bool value) override;

private:
    void UpdateSelection();

    claProject* Project;
    claItemPicture* Parent;
};
