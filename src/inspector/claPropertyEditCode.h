#pragma once

#include "inspector/claPropertyEdit.h"

// Shows a one-line preview of a code text and edits it in the code editor dialog.
class claPropertyEditCode : public claPropertyEdit
{
public:
    claPropertyEditCode(const DynPtr& dyn, const QString& caption, const QString& key, claProject* project);

    QString Code;

    // The first 50 characters, line ends as spaces, trimmed.
    static QString PreviewText(const QString& code);

protected:
    void Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height) override;
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
};
