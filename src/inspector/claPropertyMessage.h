#pragma once

#include "inspector/claPropertyElement.h"

#include <QString>

// A note with an information icon, word-wrapped, that grows with its text. Edits nothing.
class claPropertyMessage : public claPropertyElement
{
public:
    explicit claPropertyMessage(const QString& message);

    QString Message;

protected:
    int32_t Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width) override;
    int32_t Event_GetHeight() override;

private:
    // Height of the wrapped note at the last drawing.
    int32_t Height = 0;
};
