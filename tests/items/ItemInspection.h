#pragma once

#include "inspector/claProperties.h"
#include "model/claDynamicVariables.h"
#include "pages/claPageItem.h"

// An item kind whose selected-item rows a test can build directly, as the canvas does after
// the common rows of every item.
template <typename Kind>
class Inspected : public Kind
{
public:
    void BuildSelected(claProperties& inspector) { this->Event_BuildPropertiesSelected(inspector); }
    void BuildEditing(claProperties& inspector) { this->Event_BuildProperties(inspector); }
};
