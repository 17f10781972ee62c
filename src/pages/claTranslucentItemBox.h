#pragma once

#include "services/ResourceFile.h"

#include <QImage>
#include <cstdint>

class QPainter;

// The editor look of an item that has nothing of its own to show (a frame, a code item, a
// counter without a digit strip): its content rectangle washed in blue at an opacity of
// 105/255, with the kind's icon at its own size in the middle when it fits. The icon keeps its
// size at every zoom; only the wash follows the zoomed rectangle.
class claTranslucentItemBox
{
public:
    // icon: a side-by-side mask picture (image left, grey mask right).
    explicit claTranslucentItemBox(const ResourceFile::Picture& icon);

    void Draw(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height) const;

    QImage TransculentPixel;
    QImage Icon;
};
