#pragma once

#include "inspector/claPropertyEditButton.h"

// The row of a meta-tag list: its button opens the meta-tag dialog on the list under Value
// and writes the list back when the dialog ends with OK.
class claPropertyEditMetaTags : public claPropertyEditButton
{
public:
    claPropertyEditMetaTags(const DynPtr& dyn, const QString& caption, const QString& key);

    QString Value;

protected:
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
};
