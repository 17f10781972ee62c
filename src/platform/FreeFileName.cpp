/*
 * Counts up from 1 to the first name not taken in the folder: with "Page 1.txt" there, "Page
 * 2.txt" is returned.
 */
#include "platform/FreeFileName.h"

#include <QDir>
#include <QFileInfo>

QString FreeFileName(const QString& folder, const QString& base, const QString& extension)
{
    const QDir in(folder);
    for (int n = 1;; ++n) {
        const QString candidate = base + QLatin1Char(' ') + QString::number(n) + extension;
        // A link that leads nowhere still takes its name.
        const QFileInfo there(in.filePath(candidate));
        if (!there.exists() && !there.isSymLink())
            return candidate;
    }
}
