/*
 * Keeps a copy in memory of one subscriber's stored favourites, so lists can ask about a key
 * without touching the store. Reads and writes go through m_store, and their answers come back to
 * take, which replaces the list and the lookup set together and announces the change. Each call
 * captures m_generation, so an answer that arrives after a change of subscriber is dropped.
 */
#include "services/favorites.h"

namespace tavix {

Favorites::Favorites(QObject *parent) : QObject(parent) {}

void Favorites::load()
{
    // A store that cannot be read leaves every heart an outline; nothing is shown about it.
    const int generation = m_generation;
    deliver(m_store.read(), this,
            [this, generation](const FavoriteSet &set) {
                if (generation == m_generation)
                    take(set);
            },
            [this, generation](const TavixError &) {
                // A failed first read still counts as an answer and is announced once; after that
                // a failed read is silent and the set stays.
                if (generation == m_generation && !std::exchange(m_loaded, true))
                    emit changed();
            });
}

void Favorites::setSubscriber(const QString &subscriber)
{
    if (subscriber == m_store.subscriber() && m_loaded)
        return;
    // Raised before load(), which captures the new number; answers still on their way carry the
    // old one.
    ++m_generation;
    m_store = FavoriteStore(subscriber);
    const bool had = !m_all.isEmpty();
    m_all.clear();
    m_keys.clear();
    m_loaded = false;
    if (had)
        emit changed();
    load();
}

QFuture<FavoriteSet> Favorites::toggle(const QString &key)
{
    QFuture<FavoriteSet> stored = m_store.toggle(key);
    const int generation = m_generation;
    deliver(stored, this,
            [this, generation](const FavoriteSet &set) {
                if (generation == m_generation)
                    take(set);
            },
            [](const TavixError &) {});
    return stored;
}

QFuture<FavoriteSet> Favorites::addAll(const QStringList &keys)
{
    QFuture<FavoriteSet> stored = m_store.addAll(keys);
    const int generation = m_generation;
    deliver(stored, this,
            [this, generation](const FavoriteSet &set) {
                if (generation == m_generation)
                    take(set);
            },
            [](const TavixError &) {});
    return stored;
}

void Favorites::take(const FavoriteSet &set)
{
    const bool first = !m_loaded;
    m_loaded = true;
    // The first answer is announced even when the set is empty, because loaded() changes with it.
    if (!first && set == m_all)
        return;
    m_all = set;
    m_keys = QSet<QString>(set.begin(), set.end());
    emit changed();
}

} // namespace tavix
