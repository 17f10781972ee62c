#pragma once

#include <QString>

class claCreateWebsite;

// The saved folder of the site's server-side scripts and its access file "saved/.htaccess",
// which keeps the scripts' data off the web.
class claSavedFolderAccess
{
public:
    static inline const QString FileName = QStringLiteral(".htaccess");

    // Makes the saved folder and writes its access file where it is missing; returns the folder.
    static QString Install(claCreateWebsite& website);
    // A new random salt for the visitor addresses that the scripts store as hashes.
    static QString NewSalt();
};
