#pragma once

#include "services/SecretStore.h"

#ifdef PAVLUNE_HAVE_KEYCHAIN

// Secrets in the desktop keyring. Each call waits for the keyring's answer; a keyring that
// is missing or refuses reads as "no secret" and writes nothing. Never falls back to a plain file.
class KeychainSecretStore : public SecretStore
{
public:
    QString ReadSecret(const QString& key) override;
    void WriteSecret(const QString& key, const QString& secret) override;
    void DeleteSecret(const QString& key) override;
};

#endif
