#pragma once

#include "pages/claPageItem.h"
#include "model/claCode.h"
#include "pages/claTranslucentItemBox.h"

#include <memory>

// HTML code of the user's own, written into the built page exactly as stored: that is its job,
// so nothing is escaped. The editor shows the translucent item box with the code icon.
class claItemCode : public claPageItem
{
public:
    // The bag key of the code, kept by the code part under the empty prefix.
    static inline const QString CodeKey = QStringLiteral("Code");

    std::unique_ptr<claCode> Code;

protected:
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t left,
                      int32_t top) override;
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
    void Event_UseMedia(Dictionary& used) override;
    void Event_SetBase(claProject* project) override;

private:
    std::unique_ptr<claTranslucentItemBox> Box;
};
