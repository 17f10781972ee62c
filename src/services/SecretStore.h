#pragma once

#include <QString>

// Where secrets such as FTP passwords are kept instead of in our own files.
// A store that cannot keep a secret simply does not remember it.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // The secret stored under key, "" when there is none.
    virtual QString ReadSecret(const QString& key) = 0;
    virtual void WriteSecret(const QString& key, const QString& secret) = 0;
    virtual void DeleteSecret(const QString& key) = 0;

    // The key of an FTP login's password: server and user, each percent-encoded so no pair collides.
    static QString FtpPasswordKey(const QString& server, const QString& user);
};
