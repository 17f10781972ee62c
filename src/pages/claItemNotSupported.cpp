/*
 * Paints a translucent box with an icon and gives the inspector a message naming the program
 * version and the item's tag. What it knows of the item lies in the bag, including the tag
 * KindName reads, so Event_Duplicate copies the bag and nothing else.
 */
#include "pages/claItemNotSupported.h"

#include "services/App.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyMessage.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"
#include "media/claGraphicsLibrary.h"
#include "platform/NilObjectException.h"

#include <QPainter>

void claItemNotSupported::Event_Construct()
{
    Type = QStringLiteral("NotSupported");
    Bag().SetDefault(TypeKey, QString());
}

PageItemPtr claItemNotSupported::Event_Duplicate(claProject* project, claMedia*, claMedia*)
{
    return New<claItemNotSupported>(project, Bag().Duplicate());
}

void claItemNotSupported::Event_BuildPropertiesSelected(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Multilingual::GetString(QStringLiteral("NotSupportedPropertyNotSupportedItem")));
    section->Properties.Append(std::make_shared<claPropertyMessage>(Multilingual::GetString(
        QStringLiteral("NotSupportedPropertyNotSupportedItemMessage"), App::LongVersion(), KindName())));
    inspector.Section.Append(section);
}

QString claItemNotSupported::KindName() const
{
    return Bag().HasKey(TypeKey) ? Bag().StringValue(TypeKey) : Type;
}

const QImage& claItemNotSupported::Icon()
{
    // Loaded at the first drawing and kept, since Event_Update asks for it at each painting.
    if (mIcon.isNull())
        // Premultiplied once, so each drawing blends without a conversion.
        mIcon = App::GraphicsLibrary()
                    .GetPictureWidthMask(Checked(picItemNotSupported()))
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return mIcon;
}

void claItemNotSupported::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double)
{
    // Blue at the opacity of a grey-150 mask.
    g.fillRect(x, y, width, height, QColor(0, 0, 255, 255 - 150));
    const QImage& icon = Icon();
    // An icon larger than the box in either direction is left out, not clipped. In a box 100 wide,
    // an icon 32 wide starts 34 from the left.
    if (icon.width() <= width && icon.height() <= height)
        g.drawImage(x + (width - icon.width()) / 2, y + (height - icon.height()) / 2, icon);
}
