#pragma once

#include "model/claItemPart.h"

class QPainter;

// A solid border of four independent sides, each with its own width and colour.
// It lies inside the owner's outer rectangle, which Width and Height measure.
class claBorder : public claItemPart
{
public:
    // The side names of the border's keys ("Border" + side + "Width"), as ScaledWidth takes them.
    static inline const QString LeftSide = QStringLiteral("Left");
    static inline const QString RightSide = QStringLiteral("Right");
    static inline const QString TopSide = QStringLiteral("Top");
    static inline const QString BottomSide = QStringLiteral("Bottom");
    // The key names of the sides' widths and colours, left, right, top, bottom.
    static inline const QString WidthNames[] = {QStringLiteral("BorderLeftWidth"), QStringLiteral("BorderRightWidth"),
                                                QStringLiteral("BorderTopWidth"), QStringLiteral("BorderBottomWidth")};
    static inline const QString ColorNames[] = {QStringLiteral("BorderLeftColor"), QStringLiteral("BorderRightColor"),
                                                QStringLiteral("BorderTopColor"), QStringLiteral("BorderBottomColor")};

    claBorder(DynPtr dyn, const QString& prefix, claProject* project, int32_t leftWidth, int32_t rightWidth,
              int32_t topWidth, int32_t bottomWidth, bool changeSize);

    // Draws the sides as mitred quadrilaterals into the outer rectangle at the zoom factor.
    void Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) const;
    // border-width, border-style and border-color, each in its shortest form.
    QString Export() const;

    // A side's width in screen pixels at the zoom, as the drawing uses it.
    int32_t ScaledWidth(const QString& side, double zoom) const;

    bool ChangeSize;

protected:
    void Event_BuildProperties(claPropertyEditSection& section) override;
};
