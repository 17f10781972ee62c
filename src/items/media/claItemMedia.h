#pragma once

#include "pages/claPageItem.h"
#include "pages/claTranslucentItemBox.h"

#include <QImage>
#include <memory>

// A movie, sound or animation of the media library, played in the built page by one of four
// browser players. The build copies the file into the site's media folder and writes the
// player's object and embed markup; the editor shows a translucent box with the media icon and
// the player's controller bar, never the file itself.
class claItemMedia : public claPageItem
{
public:
    static inline const QString FileIdKey = QStringLiteral("FileId");
    static inline const QString HasMediaKey = QStringLiteral("HasMedia");
    static inline const QString OrgWidthKey = QStringLiteral("OrgWidth");
    static inline const QString OrgHeightKey = QStringLiteral("OrgHeight");
    static inline const QString PlayerKey = QStringLiteral("Player");
    static inline const QString HasControllerKey = QStringLiteral("HasController");
    static inline const QString AutoStartKey = QStringLiteral("AutoStart");
    static inline const QString LoopKey = QStringLiteral("Loop");
    static inline const QString KioskKey = QStringLiteral("Kiosk");
    static inline const QString TransparentKey = QStringLiteral("Transparent");

    // The values of Player.
    static constexpr int32_t PlayerQuicktime = 0;
    static constexpr int32_t PlayerFlash = 1;
    static constexpr int32_t PlayerReal = 2;
    static constexpr int32_t PlayerWindowsMedia = 3;
    // The inspector adds or takes this much height for the controller, whatever the player.
    static constexpr int32_t ControllerAllowance = 16;

    // The height of a player's controller bar; 0 for a player without one and for unknown codes.
    static int32_t BarHeightOf(int32_t player);
    // The bar height of this item: its player's, or 0 while the controller is off.
    int32_t ControllerBarHeight() const;

protected:
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t left,
                      int32_t top) override;
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
    void Event_UseMedia(Dictionary& used) override;
    void Event_CalculateMinMax() override;

private:
    // The address of the item's file, copied into the media folder, as seen from the page; ""
    // without a file, with a build error when the file is missing from the library or cannot be
    // written.
    QString ExportedMediaPath(claHtmlFile& file, claCreateWebsite& website);
    void ReportMissingFile(claHtmlFile& file, claCreateWebsite& website);

    // The four player writers, each appending whole lines inside the item's div.
    void ExportQuicktime(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height,
                         int32_t barHeight, const QString& src);
    void ExportReal(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t barHeight,
                    const QString& src);
    void ExportFlash(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t barHeight,
                     const QString& src);
    void ExportWMV(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t barHeight,
                   const QString& src);

    void DrawControllerBar(QPainter& g, int32_t x, int32_t top, int32_t width, int32_t barHeight) const;
    bool Flag(const QString& key) const;

    // The translucent pixel and the masked media icon, made once per item.
    std::unique_ptr<claTranslucentItemBox> Box;
};
