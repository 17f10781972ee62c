/*
 * Fits a picture item to a newly chosen file: the box takes the picture's size plus borders and
 * paddings, the original size is recorded and the crop is reset. Both event methods then refresh
 * the selection and drop the cached rendering.
 */
#include "items/picture/claPropertyEditFilePicture.h"

#include "items/picture/claItemPicture.h"
#include "media/claMedia.h"
#include "model/claProject.h"
#include "platform/NilObjectException.h"

claPropertyEditFilePicture::claPropertyEditFilePicture(const DynPtr& dyn, const QString& checkboxKey,
                                                       const QString& caption, const QString& key, claMedia* media,
                                                       const QString& fileTypes, claProject* project,
                                                       claItemPicture* item)
    : claPropertyEditFile(dyn, caption, key, media, fileTypes, nullptr, checkboxKey)
    , Project(project)
    , Parent(item)
{
}

// The picture is looked up by the id in the bag, not by the argument, so the new id must be stored
// before this runs.
void claPropertyEditFilePicture::Event_FileAction(const QString&)
{
    claDynamicVariables& bag = ::Checked(Dyn);
    const QImage picture = ::Checked(Media).GetPicture(bag.IntegerValue(FileId));
    // A file that gives no picture leaves size, crop and rendering untouched.
    if (picture.isNull())
        return;
    const auto value = [&bag](const char* key) { return bag.IntegerValue(QLatin1String(key)); };
    // A picture 640 wide with borders of 1 and paddings of 5 gives 1+5+640+5+1 = 652.
    bag.SetValue(claItemPicture::WidthKey, value("BorderLeftWidth") + value("PaddingLeft") + picture.width()
                                               + value("PaddingRight") + value("BorderRightWidth"));
    bag.SetValue(claItemPicture::HeightKey, value("BorderTopWidth") + value("PaddingTop") + picture.height()
                                                + value("PaddingBottom") + value("BorderBottomWidth"));
    // The original-size command later reads these two values, so they hold the bare picture
    // without borders or paddings.
    bag.SetValue(claItemPicture::OrginalWidthKey, int32_t(picture.width()));
    bag.SetValue(claItemPicture::OrginalHeightKey, int32_t(picture.height()));
    bag.SetValue(claItemPicture::SourceLeftKey, int32_t(0));
    bag.SetValue(claItemPicture::SourceTopKey, int32_t(0));
    bag.SetValue(claItemPicture::SourceScalKey, int32_t(1));
    UpdateSelection();
    ::Checked(Parent).BufferPicture = QImage();
}

// Toggling the check box keeps the item's size and crop.
bool claPropertyEditFilePicture::Event_FileCheckboxAction(bool)
{
    UpdateSelection();
    ::Checked(Parent).BufferPicture = QImage();
    return false;
}

void claPropertyEditFilePicture::UpdateSelection()
{
    ::Checked(Project).UpdateSelection();
}
