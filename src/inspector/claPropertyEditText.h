#pragma once

#include "inspector/claPropertyEdit.h"

#include <QRect>

// Edits one key holding a text (type 0) or an Int32 (type 1) through the inline field.
class claPropertyEditText : public claPropertyEdit
{
public:
    static constexpr int32_t TypeText = 0;
    static constexpr int32_t TypeInteger = 1;

    claPropertyEditText(const DynPtr& dyn, const QString& caption, const QString& key, int32_t type,
                        claProject* project, const QString& checkboxKey);

    QString Text;
    int32_t Type;

    // The stored value as the row shows it.
    QString ValueText() const;

protected:
    void Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height) override;
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void Event_EditorChangeValue(const QVariant& value) override;
    bool Event_SetFocus() override;

    // Raised each time the row has shown the inline field, before the user types.
    virtual void Event_TextAction() {}
    // Raised after a committed value has been stored under the key.
    virtual void Event_TextChangeValue() {}

private:
    void ShowField();

    QRect mFieldPlace;
};
