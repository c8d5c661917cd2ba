#pragma once

#include "services/secret_store.h"

#include <QMap>

#include <functional>
#include <utility>
#include <vector>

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
    // Deleting fails while set, the rest works: a keyring that refuses one operation.
    bool refuseRemove = false;
    // Reads wait for releaseReads() while set: a keyring that has not answered yet.
    bool holdReads = false;

    QFuture<std::optional<QString>> read(const QString &account) override
    {
        auto lookup = [this, account]() -> std::optional<QString> {
            failIfUnavailable();
            const auto it = entries.constFind(account);
            return it == entries.cend() ? std::nullopt : std::optional(*it);
        };
        if (!holdReads)
            return completeSoon(lookup);
        auto promise = std::make_shared<QPromise<std::optional<QString>>>();
        promise->start();
        m_heldReads.push_back([promise, lookup] {
            try {
                promise->addResult(lookup());
                promise->finish();
            } catch (const StoreError &e) {
                failPromise(*promise, e);
            }
        });
        return promise->future();
    }

    int heldReads() const { return int(m_heldReads.size()); }

    void releaseReads()
    {
        const auto held = std::exchange(m_heldReads, {});
        for (const auto &answer : held)
            answer();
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
            if (refuseRemove)
                throw StoreError(QStringLiteral("The keyring refused to delete the entry."));
            entries.remove(account);
        });
    }

private:
    std::vector<std::function<void()>> m_heldReads;

    void failIfUnavailable() const
    {
        if (unavailable)
            throw StoreError(unavailableText);
    }
};

} // namespace tavix::test
