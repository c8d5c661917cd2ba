#pragma once

#include "services/favorite_store.h"

#include <QObject>
#include <QSet>

namespace tavix {

// The favourites every area shows: read once from the store, toggled through it, and announced
// to every list that marks them, so a heart set in one area shows in all at once.
class Favorites : public QObject
{
    Q_OBJECT
public:
    explicit Favorites(QObject *parent = nullptr);

    // Reads the stored favourites (again); a store that cannot be read leaves the set as it is.
    void load();
    // Whose favourites these are (TavixCredentials::subscriberKey()): another subscriber's are
    // read anew, and until they are none shows.
    void setSubscriber(const QString &subscriber);
    // The first read has answered (or failed: then with no favourites).
    bool loaded() const { return m_loaded; }

    // In the order they were first added.
    const FavoriteSet &all() const { return m_all; }
    bool contains(const QString &key) const { return m_keys.contains(key); }
    bool contains(FavoriteKind kind, const PanelRecord &record) const
    {
        return contains(favoriteKey(kind, record));
    }
    const QSet<QString> &keys() const { return m_keys; }

    // Adds or removes key; the set changes once the store has kept it, and a failed write
    // changes nothing. The future finishes with the stored set (or the store's failure).
    QFuture<FavoriteSet> toggle(const QString &key);

    // Adds every key of keys not there yet, in one write; as toggle otherwise.
    QFuture<FavoriteSet> addAll(const QStringList &keys);

signals:
    // The set changed (or was read for the first time).
    void changed();

private:
    void take(const FavoriteSet &set);

    FavoriteStore m_store;
    FavoriteSet m_all;
    QSet<QString> m_keys;
    bool m_loaded = false;
    // Answers for a subscriber of before are dropped.
    int m_generation = 0;
};

} // namespace tavix
