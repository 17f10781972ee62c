#pragma once

#include <QString>

// Qt's own texts (file and colour dialogs, standard buttons) in the language the user chose,
// from the translations Qt ships for its own libraries.
class QtTranslation
{
public:
    // Replaces Qt's translation with the one for the language code ("de"); English, an empty
    // code or a code Qt has no translation for leave Qt's own English texts.
    static void Load(const QString& languageCode);
    // The folder of Qt's translations of its own libraries.
    static QString Folder();
};
