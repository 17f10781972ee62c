/*
 * Builds the service addresses from one base and judges addresses by scheme and host.
 * IsAllowedServiceUrl is the stricter test, for the program's own requests; IsWebAddress accepts
 * plain http to other hosts as well.
 */
#include "online/claOnlineServices.h"

#include <QHostAddress>

const QString claOnlineServices::UpdateSystem = QStringLiteral("linux");

QString claOnlineServices::BaseAddress()
{
    QString base = qEnvironmentVariable("PAVLUNE_SERVICE_URL");
    if (base.isEmpty())
        base = QStringLiteral("https://www.example.org");
    // The service paths start with "/", so "host//" is cut to "host" to avoid a double slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QUrl claOnlineServices::UpdateUrl(const QString& name, const QString& version, const QString& language)
{
    return QUrl(BaseAddress() + QStringLiteral("/services/update.php?name=") + name + QStringLiteral("&version=")
                + version + QStringLiteral("&language=") + language + QStringLiteral("&system=") + UpdateSystem);
}

QUrl claOnlineServices::FeedbackUrl()
{
    return QUrl(BaseAddress() + QStringLiteral("/services/feedback.php"));
}

QString claOnlineServices::FeedbackSystem()
{
    return QStringLiteral("Linux");
}

bool claOnlineServices::IsAllowedServiceUrl(const QUrl& url)
{
    // A URL without a host, such as a bare path, ends here whatever its scheme.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses numeric addresses and looks no name up, so other host names give a null
    // address and false.
    return QHostAddress(url.host()).isLoopback();
}

bool claOnlineServices::IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}
