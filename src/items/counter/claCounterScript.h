#pragma once

#include <QString>

class claCreateWebsite;

// The server side of the site's counters: "counter.php" in the support folder counts each
// visitor address once in twelve hours in "saved/counter.txt" and answers with a picture of
// the count drawn from a digit strip; "saved/.htaccess" keeps that data file off the web.
// All counters of a site share the script and one count.
class claCounterScript
{
public:
    static inline const QString ScriptName = QStringLiteral("counter.php");
    // Where the salt of the stored visitor addresses goes into the script template.
    static inline const QString SaltMark = QStringLiteral("%COUNTER_SALT%");

    // Writes the script (with a new salt) and the access file where they are missing, and
    // makes the saved folder; returns the script's path.
    static QString Install(claCreateWebsite& website);
    // The script template with salt put in, its lines ending in the model's line end.
    static QString ScriptText(const QString& salt);
};
