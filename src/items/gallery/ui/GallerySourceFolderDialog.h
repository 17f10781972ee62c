#pragma once

#include <QString>

// The folder chooser of the gallery's picture source.
namespace GallerySourceFolderDialog {

// The folder the user chose, "" when cancelled.
QString Choose();

}
