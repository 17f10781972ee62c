#pragma once

#include "inspector/claPropertyEditFile.h"

// The media file row of the media item: choosing a movie sizes the item to the movie, with
// room for a controller when one is shown, and records the movie's own size. A file that shows
// no picture (a sound, a damaged file) is kept and leaves the sizes alone.
class claPropertyEditFileMedia : public claPropertyEditFile
{
public:
    claPropertyEditFileMedia(const DynPtr& dyn, const QString& caption, const QString& key, claMedia* media,
                             const QString& fileTypes, const QString& checkboxKey);

protected:
    void Event_FileAction(const QString& file) override;
};
