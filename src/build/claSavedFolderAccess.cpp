/*
 * Writes a deny-all access file into a website's saved folder and makes salts for its scripts:
 * hashed from the build's secret and the script when there is a secret, otherwise drawn from the
 * system's random source.
 */
#include "build/claSavedFolderAccess.h"

#include "build/claCreateWebsite.h"
#include "model/EndOfLine.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// Denies every request on both the old and the new access rules of the web server.
const QStringList kAccessRules = {
    QStringLiteral("<IfModule mod_authz_core.c>"),
    QStringLiteral("Require all denied"),
    QStringLiteral("</IfModule>"),
    QStringLiteral("<IfModule !mod_authz_core.c>"),
    QStringLiteral("Order deny,allow"),
    QStringLiteral("Deny from all"),
    QStringLiteral("</IfModule>"),
};

}

QString claSavedFolderAccess::Install(claCreateWebsite& website)
{
    const QString saved = website.GetSavedFolder();
    const QString path = saved + QLatin1Char('/') + claCreateWebsite::SavedFolderAccessName;
    // join puts line ends only between the rules, so the last one is added here.
    website.WriteTextOnce(path, [] { return kAccessRules.join(EndOfLine()) + EndOfLine(); });
    return saved;
}

QString claSavedFolderAccess::Salt(const claCreateWebsite& website, const QString& script)
{
    if (website.ScriptSecret.isEmpty())
        return NewSalt();
    // The line feed keeps the two parts distinct: "ab" with "c" and "a" with "bc" hash
    // differently.
    const QByteArray hash = QCryptographicHash::hash((website.ScriptSecret + QLatin1Char('\n') + script).toUtf8(),
                                                     QCryptographicHash::Sha256);
    // As long as a new salt.
    return QString::fromLatin1(hash.left(16).toHex());
}

QString claSavedFolderAccess::NewSalt()
{
    // Four 32-bit words make 16 bytes, thus 32 hex digits, the length Salt cuts its hash to.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex());
}
