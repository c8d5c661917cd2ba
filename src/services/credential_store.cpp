#include "services/credential_store.h"

#include <algorithm>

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
    return recover<StoreError>(preferences.readText(CredentialStore::usernameKey),
                               [](const StoreError &) { return std::optional<QString>{}; });
}

// What deleting a list of entries left: the users whose entries stayed, and the first refusal.
struct Removal {
    QStringList stayed;
    QString failure;
};

// Deletes the entries of users one after the other, going on past a refusal.
QFuture<Removal> removeEntries(const std::shared_ptr<SecretStore> &secrets, QStringList users,
                               Removal soFar = {})
{
    using Refusal = std::optional<QString>;
    if (users.isEmpty())
        return readyFuture(soFar);
    const QString user = users.takeFirst();
    auto removed = andThen(secrets->remove(user), [] { return Refusal(); });
    auto refused =
        recover<StoreError>(removed, [](const StoreError &e) { return Refusal(e.message()); });
    return andThen(refused, [=](const Refusal &refusal) mutable {
        if (refusal) {
            soFar.stayed.append(user);
            if (soFar.stayed.size() == 1)
                soFar.failure = *refusal;
        }
        return removeEntries(secrets, users, soFar);
    });
}

// The users noted as having an entry left in the secret store; a note that cannot be read
// counts as none.
QFuture<std::optional<QStringList>> notedLeftovers(const PreferenceStore &preferences)
{
    return recover<StoreError>(preferences.readTextList(CredentialStore::leftoverUsersKey),
                               [](const StoreError &) { return std::optional<QStringList>{}; });
}

// The entries of earlier users go once the new login is safe, but only as far as the keyring
// lets them: one that cannot be deleted now is noted and tried again at the next save, and
// never fails the save that replaced it.
QFuture<void> removeLeftovers(const PreferenceStore &preferences,
                              const std::shared_ptr<SecretStore> &secrets, const QString &user,
                              const std::optional<QString> &previous)
{
    const QString key = CredentialStore::leftoverUsersKey;
    auto done =
        andThen(notedLeftovers(preferences), [=](const std::optional<QStringList> &earlier) {
            QStringList users = earlier.value_or(QStringList{});
            if (previous)
                users.append(*previous);
            users.removeAll(user);
            users.removeDuplicates();
            const bool wasNoted = earlier.has_value();
            return andThen(removeEntries(secrets, users), [=](const Removal &removal) {
                if (removal.stayed.isEmpty())
                    return wasNoted ? preferences.remove(key) : readyFuture();
                return preferences.writeTextList(key, removal.stayed);
            });
        });
    return recover<StoreError>(done, [](const StoreError &) {});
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
    return andThen(preferences.readText(usernameKey), [=](std::optional<QString> user) {
        if (!user)
            return nothing();
        return andThen(secrets->read(*user), [=, user = *user](std::optional<QString> password) {
            if (password)
                return readyFuture(MaybeCredentials(TavixCredentials(user, *password)));
            return andThen(preferences.readText(oldPasswordKey),
                           [=](std::optional<QString> oldPassword) {
                if (!oldPassword)
                    return nothing();
                // Into the secret store first: the old key goes only once the password is
                // safe there.
                auto moved = andThen(secrets->write(user, *oldPassword),
                                     [=] { return preferences.remove(oldPasswordKey); });
                return andThen(moved, [=] {
                    return MaybeCredentials(TavixCredentials(user, *oldPassword));
                });
            });
        });
    });
}

QFuture<void> CredentialStore::save(const TavixCredentials &credentials) const
{
    const PreferenceStore preferences = m_preferences;
    const auto secrets = m_secrets;
    const QString user = credentials.username();
    const QString password = credentials.password();
    return andThen(userToReplace(preferences), [=](std::optional<QString> previous) {
        auto saved = andThen(preferences.writeText(usernameKey, user),
                             [=] { return secrets->write(user, password); });
        auto cleaned = andThen(saved, [=] {
            return removeLeftovers(preferences, secrets, user,
                                   previous && *previous != user ? previous : std::nullopt);
        });
        return andThen(cleaned, [=] { return preferences.remove(oldPasswordKey); });
    });
}

QFuture<void> CredentialStore::clear() const
{
    const PreferenceStore preferences = m_preferences;
    const auto secrets = m_secrets;
    const QString leftoversKey = leftoverUsersKey;
    using Found = std::pair<QStringList, std::optional<QStringList>>; // users, noted before
    auto known = andThen(userToReplace(preferences), [=](std::optional<QString> user) {
        return andThen(notedLeftovers(preferences), [=](const std::optional<QStringList> &noted) {
            QStringList users = noted.value_or(QStringList{});
            if (user)
                users.prepend(*user);
            users.removeDuplicates();
            return Found(users, noted);
        });
    });
    return andThen(known, [=](const Found &found) {
        const std::optional<QStringList> noted = found.second;
        return andThen(removeEntries(secrets, found.first), [=](const Removal &removal) {
            // An entry the keyring kept is noted before its user name goes, so every later
            // clear or save tries it again: a retried logout must not leave the old password
            // behind with nothing pointing at it.
            QFuture<void> note = readyFuture();
            if (removal.stayed.isEmpty() && noted)
                note = preferences.remove(leftoversKey);
            else if (!removal.stayed.isEmpty() && removal.stayed != noted)
                note = preferences.writeTextList(leftoversKey, removal.stayed);
            auto forgotten = andThen(note, [=] { return preferences.remove(usernameKey); });
            auto done = andThen(forgotten, [=] { return preferences.remove(oldPasswordKey); });
            // The clear fails on an entry the keyring kept for the first time, and stops the
            // logout; tried again, it goes through with the entry still noted, so a keyring
            // that is gone for good cannot block logging out.
            const bool keptNewly = std::any_of(
                removal.stayed.cbegin(), removal.stayed.cend(),
                [&](const QString &user) { return !noted || !noted->contains(user); });
            if (!keptNewly)
                return done;
            return andThen(done, [=] { return failedFuture(StoreError(removal.failure)); });
        });
    });
}

} // namespace tavix
