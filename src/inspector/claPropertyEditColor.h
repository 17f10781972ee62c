#pragma once

#include "inspector/claPropertyEdit.h"

#include <QRect>

// Edits one colour: a swatch that opens the colour picker and a code box ("#rrggbb") edited
// through the inline field.
class claPropertyEditColor : public claPropertyEdit
{
public:
    enum class ClickZone { Swatch, Gap, Code };

    claPropertyEditColor(const DynPtr& dyn, const QString& caption, const QString& key, claProject* project,
                         const QString& checkboxKey);

    QString TheColor;

    // "#" and the six lower-case digits of the stored colour.
    QString CodeText() const;
    // Whether a typed code names a colour; the field keeps a code that does not open.
    static bool AcceptsCode(const QString& typed);
    // Which part of the editor box starting at left a click at x falls on.
    static ClickZone ZoneAt(int32_t left, int32_t x);

protected:
    void Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height) override;
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void Event_EditorChangeValue(const QVariant& value) override;
    bool Event_SetFocus() override;

private:
    void ShowField();
    bool PickColor();

    QRect mFieldPlace;
};
