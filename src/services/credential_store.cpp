#include "services/credential_store.h"

namespace tavix {

namespace {

using MaybeCredentials = std::optional<TavixCredentials>;

QFuture<MaybeCredentials> nothing()
{
    return readyFuture(MaybeCredentials{});
}

// The remembered user name where it only serves to find an entry to replace or delete: a value
// that cannot be read as one counts as none, so it cannot block saving or forgetting a login.
// (A store that fails to load fails the write that follows.)
QFuture<std::optional<QString>> userToReplace(const PreferenceStore &preferences)
{
    return preferences.readText(CredentialStore::usernameKey)
        .onFailed([](const StoreError &) { return std::optional<QString>{}; });
}

} // namespace

CredentialStore::CredentialStore(std::shared_ptr<SecretStore> secrets)
    : m_secrets(secrets ? std::move(secrets) : defaultSecretStore())
{
}

// The continuations capture copies, never this: a screen may drop its store while a call runs.

QFuture<std::optional<TavixCredentials>> CredentialStore::read() const
{
    const PreferenceStore preferences = m_preferences;
    const auto secrets = m_secrets;
    return preferences.readText(usernameKey)
        .then([=](std::optional<QString> user) {
            if (!user)
                return nothing();
            return secrets->read(*user)
                .then([=, user = *user](std::optional<QString> password) {
                    if (password)
                        return readyFuture(MaybeCredentials(TavixCredentials(user, *password)));
                    return preferences.readText(oldPasswordKey)
                        .then([=](std::optional<QString> oldPassword) {
                            if (!oldPassword)
                                return nothing();
                            // Into the secret store first: the old key goes only once the
                            // password is safe there.
                            return secrets->write(user, *oldPassword)
                                .then([=] { return preferences.remove(oldPasswordKey); })
                                .unwrap()
                                .then([=] {
                                    return MaybeCredentials(TavixCredentials(user, *oldPassword));
                                });
                        })
                        .unwrap();
                })
                .unwrap();
        })
        .unwrap();
}

QFuture<void> CredentialStore::save(const TavixCredentials &credentials) const
{
    const PreferenceStore preferences = m_preferences;
    const auto secrets = m_secrets;
    const QString user = credentials.username();
    const QString password = credentials.password();
    return userToReplace(preferences)
        .then([=](std::optional<QString> previous) {
            return preferences.writeText(usernameKey, user)
                .then([=] { return secrets->write(user, password); })
                .unwrap()
                .then([=] {
                    return previous && *previous != user ? secrets->remove(*previous)
                                                         : readyFuture();
                })
                .unwrap()
                .then([=] { return preferences.remove(oldPasswordKey); })
                .unwrap();
        })
        .unwrap();
}

QFuture<void> CredentialStore::clear() const
{
    const PreferenceStore preferences = m_preferences;
    const auto secrets = m_secrets;
    return userToReplace(preferences)
        .then([=](std::optional<QString> user) {
            return preferences.remove(usernameKey)
                .then([=] { return user ? secrets->remove(*user) : readyFuture(); })
                .unwrap()
                .then([=] { return preferences.remove(oldPasswordKey); })
                .unwrap();
        })
        .unwrap();
}

} // namespace tavix
