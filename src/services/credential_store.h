#pragma once

#include "core/tavix_credentials.h"
#include "core/async.h"
#include "services/preference_store.h"
#include "services/secret_store.h"

#include <memory>
#include <optional>

namespace tavix {

// The one remembered login: the user name in the preference store, the password in the secret
// store under that user name. Holds nothing between calls; every instance is equivalent.
//
// The password is never written to the preference store, also not when the secret store fails.
// An old version kept it there under "tavix.password"; read moves it into the secret store.
class CredentialStore
{
public:
    static inline const QString usernameKey = QStringLiteral("tavix.username");
    static inline const QString oldPasswordKey = QStringLiteral("tavix.password");
    // Earlier users whose secret-store entries could not be deleted yet.
    static inline const QString leftoverUsersKey = QStringLiteral("tavix.leftoverUsers");

    explicit CredentialStore(std::shared_ptr<SecretStore> secrets = defaultSecretStore());

    // The remembered login, or nothing when there is none. Fails when either store fails.
    QFuture<std::optional<TavixCredentials>> read() const;
    // Remembers credentials in place of any earlier login. The earlier user's secret-store entry
    // is deleted, so no stale password stays behind; when the keyring refuses that, the save
    // still succeeds and the next save tries again.
    QFuture<void> save(const TavixCredentials &credentials) const;
    // Forgets the remembered login in both stores, with the entries of earlier users noted as
    // left over. An entry the keyring keeps stays noted, and every later clear or save tries
    // it again, though the user name is gone by then. Fails when the keyring keeps an entry
    // that was not noted before, so a retry after a refusal goes through.
    QFuture<void> clear() const;

private:
    PreferenceStore m_preferences;
    std::shared_ptr<SecretStore> m_secrets;
};

} // namespace tavix
