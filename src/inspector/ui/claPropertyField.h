#pragma once

#include "inspector/claPropertyEditSection.h"

#include <QLineEdit>

class claPropertiesEdit;

// The one inline edit field of a document window's inspector. A text or colour row lays it
// over its editor box; the typed text is committed to that row on Return, Tab, a click on the
// inspector or any other loss of focus. A text the row refuses keeps the field open on Return
// and Tab, shown as invalid until it is corrected or Escape drops it; any other loss of focus
// drops it. The row then keeps its value.
class claPropertyField : public QLineEdit
{
    Q_OBJECT

public:
    // Made as a hidden child of the canvas, and wired as the canvas's Field.
    explicit claPropertyField(claPropertiesEdit* canvas);

    claPropertiesEdit* Parent;
    // The row edited now or last; keeps the row and its section alive through a rebuild.
    PropertyElementPtr TheProperty;

    // Shows the field over place (canvas coordinates) with text, all selected, focused.
    void ShowFor(const PropertyElementPtr& row, const QRect& place, const QString& text);
    // Hands the text to the row and reports the change; nothing when no edit is open. A text the
    // row refuses is dropped.
    void Commit();
    bool IsEditing() const { return mEditing; }
    bool IsInvalid() const { return mInvalid; }

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Whether the row takes the text.
    bool Accepts(const QString& text) const;
    // Commits unless the row refuses the text, which keeps the field open and shown invalid.
    bool TryCommit();
    void CommitAndMoveOn();
    // Ends the edit without giving the text to the row.
    void Drop();
    void ShowInvalid(bool invalid);

    SectionPtr mSection;
    bool mEditing = false;
    bool mInvalid = false;
};
