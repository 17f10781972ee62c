#pragma once

#include "inspector/claPropertyEditButton.h"

class claMedia;

// The button row that opens the media library dialog of a library.
class claPropertyEditMedia : public claPropertyEditButton
{
public:
    claPropertyEditMedia(const DynPtr& dyn, const QString& caption, claMedia* media, const QString& buttonCaption,
                         claProject* project, const QString& checkboxKey);

    claMedia* Media;

protected:
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
};
