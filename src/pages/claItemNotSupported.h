#pragma once

#include "pages/claPageItem.h"

// Stands in for an item whose kind the program does not know. Its bag keeps every stored value
// and, under "Type", the tag it was found under; it is written back with the tag "NotSupported".
class claItemNotSupported : public claPageItem
{
public:
    claItemNotSupported() = default;

protected:
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
};
