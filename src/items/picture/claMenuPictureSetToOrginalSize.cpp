/*
 * Sets an item's box to the recorded size of its picture plus borders and paddings, with the crop
 * back at offset 0,0 and scale 1. The constructor ties the triggered signal to Event_Action, which
 * works on Parent, so Parent must be set before the command can fire.
 */
#include "items/picture/claMenuPictureSetToOrginalSize.h"

#include "items/picture/claItemPicture.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "platform/NilObjectException.h"
#include "services/App.h"

claMenuPictureSetToOrginalSize::claMenuPictureSetToOrginalSize(QObject* parent)
    : QAction(parent)
{
    connect(this, &QAction::triggered, this, [this] {
        try {
            Event_Action();
        } catch (...) {
            // An exception must not travel out of a slot through Qt's signal delivery, so it is
            // reported here.
            App::ReportException(std::current_exception());
        }
    });
}

// Besides the keys the command drops the rendering, which the unchanged box size would keep,
// and records its change like every other editing operation.
bool claMenuPictureSetToOrginalSize::Event_Action()
{
    claPageItem& item = Checked(Parent);
    claDynamicVariables& bag = item.Bag();
    const auto value = [&bag](const QString& key) { return bag.IntegerValue(key); };
    // With borders of 2, paddings of 10 and a recorded width of 300 this gives 2+10+300+10+2 =
    // 324, which leaves a content box of 300.
    bag.SetValue(claItemPicture::WidthKey, value(QStringLiteral("BorderLeftWidth")) + value(QStringLiteral("PaddingLeft"))
                                               + value(claItemPicture::OrginalWidthKey) + value(QStringLiteral("PaddingRight"))
                                               + value(QStringLiteral("BorderRightWidth")));
    bag.SetValue(claItemPicture::HeightKey, value(QStringLiteral("BorderTopWidth")) + value(QStringLiteral("PaddingTop"))
                                                + value(claItemPicture::OrginalHeightKey) + value(QStringLiteral("PaddingBottom"))
                                                + value(QStringLiteral("BorderBottomWidth")));
    bag.SetValue(claItemPicture::SourceLeftKey, int32_t(0));
    bag.SetValue(claItemPicture::SourceTopKey, int32_t(0));
    bag.SetValue(claItemPicture::SourceScalKey, 1.0);
    if (auto* picture = dynamic_cast<claItemPicture*>(&item))
        picture->BufferPicture = QImage();
    // Without an editor the item is still changed, only with no undo step or repaint.
    if (EditorHost* editor = Checked(item.Base).Editor) {
        editor->CallSetUndoStep();
        editor->CallSetSaveChanges();
        editor->Refresh();
    }
    return false;
}
