#pragma once

#include "pages/claPageItem.h"

#include <QImage>

// Stands in for an item whose kind the program does not know. Its bag keeps every stored value
// and, under "Type", the tag it was found under; it is written back with the tag "NotSupported",
// or with its own tag when that names one of the program's kinds still to be registered.
class claItemNotSupported : public claPageItem
{
public:
    // The bag key that keeps the tag the item was read under.
    static inline const QString TypeKey = QStringLiteral("Type");

    claItemNotSupported() = default;

protected:
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
    // A translucent blue box over the content with the item's icon centred when it fits.
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;

private:
    // The tag the item was read under.
    QString KindName() const;
    const QImage& Icon();

    QImage mIcon;
};
