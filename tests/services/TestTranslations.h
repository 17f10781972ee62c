#pragma once

#include "services/Multilingual.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Replaces the translation table with the given "Key: Text" lines.
inline void LoadTranslations(const QStringList& lines)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("strings.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(lines.join(u'\n').toUtf8());
    file.close();
    Multilingual::LoadLanguageFile(path);
}
