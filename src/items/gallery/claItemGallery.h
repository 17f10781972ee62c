#pragma once

#include "pages/claPageItem.h"
#include "platform/OneBasedList.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <memory>

class claFont;
class claGalleryGeometry;

// A grid of thumbnails of media-library pictures. The build writes a thumbnail of every picture,
// one gallery page per picture (with a slide show when asked for) and the grid of thumbnails
// linking to those pages. Its pictures are chosen as a folder in the inspector, which starts the
// folder import job. It has no item edit mode.
//
// The thumbnail parts (Padding, Background and Border of the "Icon" prefix) are distinct members
// from the base's frame parts of the same names, which still frame the whole item.
class claItemGallery : public claPageItem, public std::enable_shared_from_this<claItemGallery>
{
public:
    static inline const QString TypeTag = QStringLiteral("Gallery");
    static inline const QString SourceMediaKey = QStringLiteral("SourceMedia");
    static inline const QString GalleryTitleKey = QStringLiteral("GalleryTitle");
    static inline const QString IconWidthKey = QStringLiteral("IconWidth");
    static inline const QString IconHeightKey = QStringLiteral("IconHeight");
    static inline const QString MarginHorizontalKey = QStringLiteral("MarginHorizontal");
    static inline const QString MarginVerticalKey = QStringLiteral("MarginVertical");
    static inline const QString HasDiashowKey = QStringLiteral("HasDiashow");
    static inline const QString DiashowSpeedKey = QStringLiteral("DiashowSpeed");
    static inline const QString ShowDescriptionKey = QStringLiteral("ShowDescription");
    static inline const QString ShowColorEnabledKey = QStringLiteral("ShowColorEnabled");
    static inline const QString ShowColorKey = QStringLiteral("ShowColor");
    static inline const QString ShowAlignmentEnabledKey = QStringLiteral("ShowAlignmentEnabled");
    static inline const QString ShowAlignmentKey = QStringLiteral("ShowAlignment");
    // The key prefixes of the thumbnail parts and of the gallery pages' parts.
    static inline const QString IconPrefix = QStringLiteral("Icon");
    static inline const QString ShowPrefix = QStringLiteral("Show");

    claItemGallery();
    ~claItemGallery() override;

    // The grid values of the current bag.
    claGalleryGeometry Geometry() const;
    // The size a picture is shown at in a cell.
    QSize CalculeteIconSize(const QImage& picture) const;
    // The picture of an entry's media id; null for id 0 or without a project.
    QImage EntryPicture(int32_t id) const;

    // Media ids of the pictures in display order; ids may repeat or be missing in the library.
    OneBasedList<int32_t> SourceId;
    std::unique_ptr<claPadding> IconPadding;
    std::unique_ptr<claBorder> IconBorder;
    std::unique_ptr<claBackground> IconBackground;
    std::unique_ptr<claBackground> ShowBackground;
    std::shared_ptr<claFont> ShowFont;
    QImage TransculentPixel;
    QImage Icon;

protected:
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
    void Event_SetBase(claProject* project) override;
    void Event_UseMedia(Dictionary& used) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t left,
                      int32_t top) override;
    void Event_Load() override;
    void Event_Save() override;
    void Event_CalculateMinMax() override;

private:
    void WriteDefaults();
    void DrawCell(QPainter& g, int32_t x, int32_t y, const claGalleryGeometry& grid, double zoom);
    void DrawPicture(QPainter& g, int32_t x, int32_t y, const claGalleryGeometry& grid, int32_t id,
                     const QImage& picture);
    // The picture of id scaled to size, made again only when the picture or the size changed.
    const QImage& ScaledPicture(int32_t id, const QImage& picture, QSize size);

    // Scaled pictures of the last drawing by media id, with the cache key of their source: scaling
    // a photo at every repaint would make the canvas crawl.
    struct ScaledEntry
    {
        qint64 Source = 0;
        QImage Picture;
    };
    QHash<int32_t, ScaledEntry> Scaled;
    void DrawEmptyLook(QPainter& g, int32_t x, int32_t y, const claGalleryGeometry& grid);
};
