#pragma once

#include "inspector/claProperties.h"

#include <QList>
#include <QRect>

// The keyboard's place in the inspector content: a section header or an editing row of an open
// section. The arrow keys move it, Return and Space act on it as a click would.
class claPropertiesKeyboard
{
public:
    struct Place
    {
        // Row 0 is the section's header.
        int32_t Section = 0;
        int32_t Row = 0;
        bool operator==(const Place&) const = default;
    };

    Place Current;

    // Moves Current by step places down (up when negative), staying on the first or last place;
    // step 0 only puts a Current that no longer exists back on the first place.
    void Move(const claProperties& content, int32_t step);
    // Where Current lies on the canvas, the content scrolled by scrollY; empty when nowhere.
    QRect CurrentPlace(const claProperties& content, int32_t width, int32_t scrollY) const;
    // Acts on Current as a click would: a header opens or closes; a row takes the click on its
    // checkbox (onCheckbox) or in its editor box.
    claProperties::ClickResult Activate(claProperties& content, int32_t width, int32_t scrollY, bool onCheckbox,
                                        bool propertiesClose) const;

private:
    // The places the keyboard visits, top down.
    static QList<Place> Places(const claProperties& content);
};
