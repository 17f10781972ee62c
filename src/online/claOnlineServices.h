#pragma once

#include <QString>
#include <QUrl>

// Where the maker's web services live, and which addresses the program talks to. The service
// host is kept here once: the environment variable PAVLUNE_SERVICE_URL replaces it (tests point
// it at a server on the loopback).
class claOnlineServices
{
public:
    // The service base address without a trailing "/"; a reserved example host until a real one exists.
    static QString BaseAddress();
    // The update request with its query values inserted as they stand.
    static QUrl UpdateUrl(const QString& name, const QString& version, const QString& language);
    static QUrl FeedbackUrl();
    // The platform name the update service expects in its "system" query value.
    static const QString UpdateSystem;
    // The platform name of a feedback report.
    static QString FeedbackSystem();

    // Requests go out over https only; plain http only to a server on the loopback.
    static bool IsAllowedServiceUrl(const QUrl& url);
    // Downloads of new versions come over https only (or from a loopback test server).
    static bool IsAllowedDownloadUrl(const QUrl& url) { return IsAllowedServiceUrl(url); }
    // The text of a web address a page or a menu hands to the browser: http or https only.
    static bool IsWebAddress(const QUrl& url);
};
