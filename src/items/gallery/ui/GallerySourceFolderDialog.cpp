/*
 * Asks for an existing folder in a dialog over the active window; cancelling gives a null string,
 * which counts as empty.
 */
#include "items/gallery/ui/GallerySourceFolderDialog.h"

#include "services/Multilingual.h"

#include <QApplication>
#include <QFileDialog>

QString GallerySourceFolderDialog::Choose()
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                             Multilingual::GetString(QStringLiteral("GalleryPropertyReadFromFolder")));
}
