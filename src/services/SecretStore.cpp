/*
 * Builds the key for an FTP login; a slash inside either part becomes "%2F".
 */
#include "services/SecretStore.h"

#include <QUrl>

QString SecretStore::FtpPasswordKey(const QString& server, const QString& user)
{
    return QStringLiteral("ftp/") + QString::fromLatin1(QUrl::toPercentEncoding(server)) + QLatin1Char('/')
           + QString::fromLatin1(QUrl::toPercentEncoding(user));
}
