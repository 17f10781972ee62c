#pragma once

#include "inspector/claPropertyEdit.h"

// A push button across the editor box. The kinds derived from it do the button's job in
// their Event_EditorAction; the button itself edits nothing.
class claPropertyEditButton : public claPropertyEdit
{
public:
    // An empty button caption shows the translation of "ButtonChoose...".
    claPropertyEditButton(const DynPtr& dyn, const QString& caption, const QString& buttonCaption,
                          claProject* project, const QString& checkboxKey);

    QString ButtonCaption;

protected:
    void Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height) override;
};
