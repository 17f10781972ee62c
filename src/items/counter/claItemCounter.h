#pragma once

#include "pages/claPageItem.h"
#include "pages/claTranslucentItemBox.h"

#include <QImage>
#include <memory>

// A visitor counter drawn from a digit strip: one picture holding the digits 0 to 9 side by
// side in cells of floor(W / 10) pixels, the last W mod 10 columns belonging to no digit.
// Style 1 to 7 picks a built-in strip, 0 the custom strip FileId of the media library. The
// editor shows the strip's first cells; a built site shows the picture that the counter
// script composes on the web server for every visit.
class claItemCounter : public claPageItem
{
public:
    static inline const QString StyleKey = QStringLiteral("Style");
    static inline const QString HasPictureKey = QStringLiteral("HasPicture");
    static inline const QString FileIdKey = QStringLiteral("FileId");
    static inline const QString SizeKey = QStringLiteral("Size");
    static constexpr int32_t CustomStyle = 0;
    static constexpr int32_t MaximumPlaces = 10;

    // The counter's width for a strip width: cell width x places + the strip's spare columns.
    int32_t CounterWidth(int32_t stripWidth) const;
    // Size held to 1 to 10 places, as the script draws them.
    int32_t Places() const;

protected:
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
    void Event_UseMedia(Dictionary& used) override;
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t left,
                      int32_t top) override;
    void Event_CalculateMinMax() override;

private:
    // The digit strip of a style; null for none.
    QImage GetPicture(int32_t style) const;
    QImage Strip() const { return GetPicture(Bag().IntegerValue(StyleKey)); }
    // The picture file the page shows: a still sample in a preview, else the whole strip.
    QString ExportPicture(claCreateWebsite& website, const QImage& strip) const;
    // The img element of a preview and of a real build.
    QString PreviewElement(claHtmlFile& file, claCreateWebsite& website, const QString& picture,
                           const QString& className) const;
    QString ScriptElement(claHtmlFile& file, claCreateWebsite& website, const QString& picture,
                          const QString& className) const;

    std::unique_ptr<claTranslucentItemBox> Box;
};
