#pragma once

#include "model/claItemPart.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

class QPainter;
class claCreateWebsite;
class claHtmlFile;
class claMedia;

// A background colour and a picture from the project's media library, shown once or tiled.
class claBackground : public claItemPart
{
public:
    // Key names, after the owner's prefix.
    static inline const QString HasBackgroundColorKey = QStringLiteral("HasBackgroundColor");
    static inline const QString BackgroundColorKey = QStringLiteral("BackgroundColor");
    static inline const QString HasBackgroundImageKey = QStringLiteral("HasBackgroundImage");
    static inline const QString BackgroundImageKey = QStringLiteral("BackgroundImage");
    static inline const QString BackgroundImageRepeatKey = QStringLiteral("BackgroundImageRepeat");

    // One draw of the tile buffer: the part of the buffer taken and where it goes on screen.
    struct Tile
    {
        QRect Target;
        QRect Source;
        bool operator==(const Tile&) const = default;
    };

    claBackground(DynPtr dyn, const QString& prefix, claProject* project, bool hasColour, const QColor& colour,
                  bool canDisableColour);

    // The CSS word of BackgroundImageRepeat; empty for an unknown mode.
    QString GetRepeat() const;
    // The declarations for the page's style rules; the picture is written into the build's media folder.
    QString Export(claHtmlFile& html, claCreateWebsite& build) const;
    // The declarations, imageUrl being the picture's path relative to the style sheet.
    QString ExportCss(const QString& imageUrl) const;
    // Draws colour and picture into the rectangle; offsets shift the tiling pattern left and up.
    void Draw(QPainter& g, const QImage& picture, int32_t x, int32_t y, int32_t width, int32_t height,
                     double zoom, int32_t offsetX, int32_t offsetY);

    // Draws into the rectangle with the picture from the project's media library.
    void Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom, int32_t offsetX,
                int32_t offsetY);
    // Writes into target's BackgroundImage the picture's id once carried from source into destination.
    void Duplicate(claDynamicVariables& target, claMedia* source, claMedia* destination) const;

    // The size of the tile buffer for a picture: whole copies up to 200 pixels in each repeated direction.
    static QSize BufferSize(const QSize& picture, int32_t mode);
    // Where the buffer is drawn for the rectangle (x, y, width, height) at the zoom.
    static QList<Tile> Tiles(const QSize& buffer, int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height,
                             double zoom, int32_t offsetX, int32_t offsetY);

    bool CanDisableBackgroundColor;

protected:
    void Event_BuildProperties(claPropertyEditSection& section) override;
    void Event_UseMedia(Dictionary& used) override;

private:
    void CreateBuffer(const QImage& picture, int32_t mode);

    QImage Buffer;
    qint64 BufferedPic = 0;
    int32_t BufferedRepeat = -1;
};
