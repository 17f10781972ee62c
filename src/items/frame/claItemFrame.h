#pragma once

#include "pages/claPageItem.h"
#include "pages/claTranslucentItemBox.h"

#include <memory>

// An inline frame showing another web page at an address the user types. The editor does not
// load that page: it shows the translucent item box with the frame icon.
class claItemFrame : public claPageItem
{
public:
    static inline const QString FrameUrlKey = QStringLiteral("FrameUrl");
    static inline const QString ShowScrollbarsKey = QStringLiteral("ShowScrollbars");
    // A reserved example host until the user types an address.
    static inline const QString DefaultUrl = QStringLiteral("http://www.example.com/");
    static constexpr int32_t MinimumSize = 100;

protected:
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t left,
                      int32_t top) override;
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;

private:
    std::unique_ptr<claTranslucentItemBox> Box;
};
