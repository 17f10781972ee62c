/*
 * Sizes the media item from the chosen movie by writing four values into the item's bag, once
 * MovieInfo has found a size.
 */
#include "items/media/claPropertyEditFileMedia.h"

#include "items/media/MovieInfo.h"
#include "items/media/claItemMedia.h"
#include "platform/NilObjectException.h"

claPropertyEditFileMedia::claPropertyEditFileMedia(const DynPtr& dyn, const QString& caption, const QString& key,
                                                   claMedia* media, const QString& fileTypes,
                                                   const QString& checkboxKey)
    : claPropertyEditFile(dyn, caption, key, media, fileTypes, nullptr, checkboxKey)
{
}

// The controller room is the same for every player; the sizes are the item's outer size.
void claPropertyEditFileMedia::Event_FileAction(const QString& file)
{
    const std::optional<QSize> size = MovieInfo::SizeOf(file);
    if (!size)
        return;
    claDynamicVariables& bag = ::Checked(Dyn);
    // A 320 by 240 movie gives a width of 320 and a height of 240 plus ControllerAllowance while
    // the controller is shown, else 240. The two Org keys get 320 and 240 in either case.
    const int32_t controller = bag.BooleanValue(claItemMedia::HasControllerKey) ? claItemMedia::ControllerAllowance : 0;
    bag.SetValue(claItemMedia::WidthKey, int32_t(size->width()));
    bag.SetValue(claItemMedia::HeightKey, int32_t(size->height() + controller));
    bag.SetValue(claItemMedia::OrgWidthKey, int32_t(size->width()));
    bag.SetValue(claItemMedia::OrgHeightKey, int32_t(size->height()));
}
