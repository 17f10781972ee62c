#pragma once

#include "services/SecretStore.h"

#include <QMap>

// A secret store that keeps its secrets in memory, so tests never touch the desktop keyring.
class InMemorySecretStore : public SecretStore
{
public:
    QString ReadSecret(const QString& key) override { return Secrets.value(key); }
    void WriteSecret(const QString& key, const QString& secret) override { Secrets.insert(key, secret); }
    void DeleteSecret(const QString& key) override { Secrets.remove(key); }

    QMap<QString, QString> Secrets;
};
