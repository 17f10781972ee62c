/*
 * Scales a picture down for display and paints it centred over a background. SetImage stores a
 * reduced copy in Image and the display size in ImageWidth and ImageHeight; MakeBuffer derives
 * Buffer from these, and painting draws Buffer. SetRotation and SetFlip rebuild Buffer from the
 * stored copy, so they change nothing on screen until SetImage has stored a picture.
 */
#include "media/ui/claMediaImportPreview.h"

#include "services/App.h"
#include "services/Pictures.h"
#include "media/claGraphicsLibrary.h"
#include "platform/NumberUtils.h"

#include <QPainter>
#include <algorithm>

claMediaImportPreview::claMediaImportPreview(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QSize claMediaImportPreview::FitWithin(QSize size, int32_t width, int32_t height)
{
    // Two passes, because a width that fits can still leave the height too large: 200 x 400 within
    // 140 x 140 becomes 140 x 280, then 70 x 140.
    int32_t w = size.width();
    int32_t h = size.height();
    if (width < w) {
        h = DoubleToInt32(std::max(static_cast<double>(width) / w * h, 1.0));
        w = width;
    }
    if (height < h) {
        w = DoubleToInt32(std::max(static_cast<double>(height) / h * w, 1.0));
        h = height;
    }
    return {w, h};
}

void claMediaImportPreview::SetImage(const QImage& picture, int32_t rotation, bool flipHorizontal,
                                     bool flipVertical)
{
    Rotation = rotation;
    if (picture.isNull()) {
        Buffer = QImage();
        Image = QImage();
        ImageWidth = 0;
        ImageHeight = 0;
    } else {
        claGraphicsLibrary& graphics = App::GraphicsLibrary();
        const QSize kept = FitWithin(picture.size(), KeptLimit, KeptLimit);
        Image = graphics.ResizePicture(picture, kept.width(), kept.height(), 0, 0, 0, 0);
        // Measured once, from the canvas size at this moment: 160 pixels leave 160 - 2 * 10 = 140.
        // Resizing the widget later does not recompute it.
        const QSize shown = FitWithin(Image.size(), width() - 2 * Margin, height() - 2 * Margin);
        ImageWidth = shown.width();
        ImageHeight = shown.height();
        MakeBuffer(flipHorizontal, flipVertical);
    }
    update();
}

void claMediaImportPreview::SetRotation(int32_t rotation)
{
    Rotation = rotation;
    if (Image.isNull())
        return;
    MakeBuffer(false, false);
    update();
}

void claMediaImportPreview::SetFlip(bool flipHorizontal, bool flipVertical)
{
    if (Image.isNull())
        return;
    MakeBuffer(flipHorizontal, flipVertical);
    update();
}

void claMediaImportPreview::MakeBuffer(bool flipHorizontal, bool flipVertical)
{
    claGraphicsLibrary& graphics = App::GraphicsLibrary();
    // Starts from Image, not from the previous Buffer, so earlier mirroring does not add up.
    Buffer = graphics.ResizePicture(Image, ImageWidth, ImageHeight, 0, 0, 0, Rotation);
    graphics.FlipPicture(Buffer, flipHorizontal, flipVertical);
}

QPoint claMediaImportPreview::ShownPosition() const
{
    // Uses the size of Buffer itself: 140 x 112 in a 160 x 160 canvas lands at (10, 24).
    return {(width() - Buffer.width()) / 2, (height() - Buffer.height()) / 2};
}

void claMediaImportPreview::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    Event_Paint(g);
}

void claMediaImportPreview::Event_Paint(QPainter& g)
{
    if (const auto background = picMediaImportPreview())
        g.drawImage(0, 0, *background);
    if (!Buffer.isNull())
        g.drawImage(ShownPosition(), Buffer);
}
