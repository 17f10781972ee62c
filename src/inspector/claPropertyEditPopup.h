#pragma once

#include "inspector/claPropertyEdit.h"

#include <QList>

// Edits one key whose value is one of a fixed set of choices, chosen from a pop-up menu.
// The chosen entry's tag is stored with its type (Int32 tags store Int32 values).
class claPropertyEditPopup : public claPropertyEdit
{
public:
    struct Choice
    {
        QVariant Tag;
        QString Text;
        bool IsSeperator = false;
    };

    claPropertyEditPopup(const DynPtr& dyn, const QString& caption, const QString& key, claProject* project,
                         const QString& checkboxKey);

    void AddRow(const QVariant& tag, const QString& text);
    void AddSeperator();

    const QList<Choice>& Choices() const { return Menu; }
    // The first choice whose tag equals the stored value; null when none does.
    const Choice* CurrentChoice() const;
    bool IsCurrent(const Choice& choice) const;
    // Stores a chosen tag unless it is already stored or the kind refuses it; true when it stands.
    bool Choose(const QVariant& tag);

protected:
    void Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height) override;
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
    // Raised after a new tag has been stored; true refuses it and the old value comes back.
    virtual bool Event_PopupAction(const QVariant&) { return false; }

    QList<Choice> Menu;
    QString Value;
};
