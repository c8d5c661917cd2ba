#pragma once

#include "services/secret_store.h"

#include <QMap>

namespace tavix::test {

// A secret store in memory for tests. While unavailable, every call fails the way a locked or
// missing keyring does, without touching the entries.
class MemorySecretStore : public SecretStore
{
public:
    static inline const QString unavailableText =
        QStringLiteral("The password could not be stored: the keyring is locked.");

    QMap<QString, QString> entries;
    bool unavailable = false;

    QFuture<std::optional<QString>> read(const QString &account) override
    {
        return completeSoon([this, account]() -> std::optional<QString> {
            failIfUnavailable();
            const auto it = entries.constFind(account);
            return it == entries.cend() ? std::nullopt : std::optional(*it);
        });
    }

    QFuture<void> write(const QString &account, const QString &secret) override
    {
        return completeSoon([this, account, secret] {
            failIfUnavailable();
            entries.insert(account, secret);
        });
    }

    QFuture<void> remove(const QString &account) override
    {
        return completeSoon([this, account] {
            failIfUnavailable();
            entries.remove(account);
        });
    }

private:
    void failIfUnavailable() const
    {
        if (unavailable)
            throw StoreError(unavailableText);
    }
};

} // namespace tavix::test
