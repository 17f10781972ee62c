#pragma once

#include <QString>
#include <cstdint>

// One entry of the media library as its dialog shows and edits it.
struct MediaEditorRow
{
    int32_t Id = 0;
    QString Name;
    QString Size;  // the entry's size as text, shown only
    QString Description;
};
