#pragma once

#include "services/claPreferences.h"

#include <QString>

class claGraphicsLibrary;

// The application object's global services. One per run; tests use it too.
// Folders are absolute paths.
class App
{
public:
    // The program's Data folder: $PAVLUNE_DATA, else share/pavlune/Data beside the program.
    static QString DataFolder();
    // "Multilingual" inside the Data folder: one folder per language.
    static QString LanguageFolder();
    // A private temporary folder made on first use and removed when the program ends.
    static QString TempFolder();
    // The user's Designs folder, created when missing.
    static QString DesignsFolder();
    // The program's version text, shown in the about box and written into every built page.
    static QString LongVersion();
    // The maker's home page: the about box's link and the generator comment of built pages.
    static QString HomePageAddress();

    // Settings of the run.
    // The one settings object of the run, made with its defaults on first use.
    static claPreferences& Preferences();

    // Messages, questions and small utilities.

    // Picture processing.
    // The one picture processor of the run, made on first use.
    static claGraphicsLibrary& GraphicsLibrary();

    // Protocol and logging.
};
