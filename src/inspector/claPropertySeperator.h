#pragma once

#include "inspector/claPropertyElement.h"

#include <QString>

// A thin grey line between groups of rows, or with a caption a titled band across the inspector.
class claPropertySeperator : public claPropertyElement
{
public:
    explicit claPropertySeperator(const QString& caption);

    QString Caption;

protected:
    int32_t Event_GetHeight() override;
    int32_t Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width) override;
};
