#pragma once

#include "inspector/claPropertyEditText.h"

class claItemText;

// The list indent of the selected paragraphs, in pixels; applied with their paragraph type.
class claPropertyEditTextTextListPadding : public claPropertyEditText
{
public:
    claPropertyEditTextTextListPadding(const DynPtr& dyn, const QString& caption, const QString& key,
                                       claItemText* item, claProject* project, const QString& checkboxKey);

    claItemText* ItemText;

protected:
    void Event_TextChangeValue() override;
};
