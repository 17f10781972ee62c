#pragma once

#include <QString>

class claCreateWebsite;

// The saved folder of the site's server-side scripts and its access file "saved/.htaccess",
// which keeps the scripts' data off the web.
class claSavedFolderAccess
{
public:
    // Makes the saved folder and writes its access file where it is missing; returns the folder.
    static QString Install(claCreateWebsite& website);
    // A new random salt, or secret to draw salts from.
    static QString NewSalt();
    // The salt of the visitor addresses that the script stores as hashes: one of its own for each
    // script, drawn from the build's ScriptSecret, so a build that keeps the secret keeps the
    // scripts' bytes; a new random one when the build has no secret.
    static QString Salt(const claCreateWebsite& website, const QString& script);
};
