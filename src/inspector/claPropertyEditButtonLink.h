#pragma once

#include "inspector/claPropertyEditButton.h"

#include <memory>

class claLink;

// The row of an owner's link: its checkbox switches the link on and off, its button runs the
// link dialog on the record under "Link" and stores the result back into the owner's bag.
class claPropertyEditButtonLink : public claPropertyEditButton
{
public:
    claPropertyEditButtonLink(const DynPtr& dyn, const QString& caption, std::shared_ptr<claLink> link,
                              const QString& buttonCaption, claProject* project, const QString& checkboxKey);

    // The owner's link object, shared, not copied.
    std::shared_ptr<claLink> Link;

protected:
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
    bool Event_CheckboxAction(bool value) override;

    // Raised after the dialog ran and the record was stored, whatever the user chose.
    virtual void Event_LinkAction() {}
    // Raised after a toggle of the checkbox, which stands.
    virtual void Event_LinkCheckBoxAction() {}
};
