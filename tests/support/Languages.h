#pragma once

#include "services/App.h"
#include "services/Multilingual.h"

// Loads a shipped translation table, English unless named.
inline void LoadLanguage(const QString& language = QStringLiteral("English"))
{
    Multilingual::LoadLanguageFile(App::LanguageFolder() + QLatin1Char('/') + language + QStringLiteral("/strings.txt"));
}
