#pragma once

#include "core/async.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavix {

// A store of secrets by account name within this application's own namespace: the system
// keyring in the program, a stand-in in tests. Failures are StoreErrors whose text names what
// went wrong, never an account or a secret.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // The secret of account, or nothing when there is no entry for it.
    virtual QFuture<std::optional<QString>> read(const QString &account) = 0;
    // Stores secret for account, replacing an entry of the same account.
    virtual QFuture<void> write(const QString &account, const QString &secret) = 0;
    // Deletes the entry of account; succeeds when there is none.
    virtual QFuture<void> remove(const QString &account) = 0;
};

// The namespace of our entries in the system keyring.
inline constexpr auto secretServiceName = "tavix-player";

// The system keyring (Secret Service through QtKeychain and libsecret). The insecure fallback
// stays off: without a usable keyring an operation fails instead of writing a plain file.
class KeychainSecretStore : public SecretStore
{
public:
    explicit KeychainSecretStore(QString service = QString::fromLatin1(secretServiceName));

    QFuture<std::optional<QString>> read(const QString &account) override;
    QFuture<void> write(const QString &account, const QString &secret) override;
    QFuture<void> remove(const QString &account) override;

private:
    QString m_service;
};

// The store that a CredentialStore made without one uses: the system keyring unless replaced.
// Screens create their own CredentialStore, so their tests replace the default with a stand-in;
// nullptr brings back the system keyring.
std::shared_ptr<SecretStore> defaultSecretStore();
void setDefaultSecretStore(std::shared_ptr<SecretStore> store);

} // namespace tavix
