#pragma once

#include "pages/claPageItem.h"

// A plain graphic on a page area: rectangle, rounded rectangle, oval or horizontal line, filled
// with one colour and, except for the line, framed by an optional border lying inside the
// content box. Rectangles and lines are written as styled divs, the other forms as a PNG.
class claItemShape : public claPageItem
{
public:
    enum Form : int32_t { Rectangle = 0, RoundedRectangle = 1, Oval = 2, Line = 3 };

    static inline const QString HasShapeKey = QStringLiteral("HasShape");
    static inline const QString ShapeKey = QStringLiteral("Shape");
    static inline const QString RoundEdgesArcKey = QStringLiteral("RoundEdgesArc");
    static inline const QString HasBorderKey = QStringLiteral("HasBorder");
    static inline const QString BorderWidthKey = QStringLiteral("BorderWidth");
    static inline const QString BorderColorKey = QStringLiteral("BorderColor");
    static inline const QString FillColorKey = QStringLiteral("FillColor");
    static inline const QString LineSizeKey = QStringLiteral("LineSize");

    claItemShape() = default;

protected:
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t left,
                      int32_t top) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
    void Event_CalculateMinMax() override;

private:
    // The border width that counts: 0 while the border is off.
    int32_t EffectiveBorderWidth() const;
    int32_t Value(const QString& key) const;
    void ExportRectangle(claHtmlFile& file, int32_t width, int32_t height);
    void ExportLine(claHtmlFile& file, int32_t width);
    void ExportPicture(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height);
};
