#include "pages/claTranslucentItemBox.h"

#include "media/claGraphicsLibrary.h"
#include "services/App.h"

#include <QPainter>

claTranslucentItemBox::claTranslucentItemBox(const ResourceFile::Picture& icon)
    : TransculentPixel(1, 1, QImage::Format_ARGB32)
    , Icon(App::GraphicsLibrary().GetIconWidthMask(icon))
{
    // A grey mask of 0x96 over blue: 255 - 0x96 = 105 of opacity.
    TransculentPixel.fill(QColor(0x00, 0x00, 0xFF, 255 - 0x96));
}

void claTranslucentItemBox::Draw(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height) const
{
    g.drawImage(QRect(x, y, width, height), TransculentPixel, QRect(0, 0, 1, 1));
    // Both sides must fit: a 32 by 32 icon is left out of a box 100 by 20, and sits at offset 34,
    // 14 in one of 100 by 60.
    if (Icon.width() <= width && Icon.height() <= height)
        g.drawImage(x + (width - Icon.width()) / 2, y + (height - Icon.height()) / 2, Icon);
}
