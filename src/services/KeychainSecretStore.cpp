/*
 * Stores secrets in the desktop keyring through QtKeychain, whose jobs answer by signal. Run turns
 * each job into a blocking call with a local event loop, so other events are still handled while a
 * caller waits.
 */
#include "services/KeychainSecretStore.h"

#ifdef PAVLUNE_HAVE_KEYCHAIN

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {
const QString kService = QStringLiteral("Pavlune");

// Runs a keyring job to its end; true when it succeeded.
bool Run(QKeychain::Job& job, const QString& key)
{
    // The jobs live on the caller's stack; one that deleted itself after finishing would be
    // destroyed twice.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    // Some keyrings answer inside start(); waiting then would never end.
    if (!finished)
        loop.exec();
    return job.error() == QKeychain::NoError;
}
}

QString KeychainSecretStore::ReadSecret(const QString& key)
{
    QKeychain::ReadPasswordJob job(kService);
    // A failed read and a stored empty secret look the same to the caller.
    return Run(job, key) ? job.textData() : QString();
}

void KeychainSecretStore::WriteSecret(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(kService);
    job.setTextData(secret);
    Run(job, key);
}

void KeychainSecretStore::DeleteSecret(const QString& key)
{
    QKeychain::DeletePasswordJob job(kService);
    Run(job, key);
}

#endif
