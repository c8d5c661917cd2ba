#include "services/favorites.h"

namespace tavix {

Favorites::Favorites(QObject *parent) : QObject(parent) {}

void Favorites::load()
{
    // A store that cannot be read leaves every heart an outline; nothing is shown about it.
    deliver(m_store.read(), this, [this](const FavoriteSet &set) { take(set); },
            [this](const TavixError &) {
                if (!std::exchange(m_loaded, true))
                    emit changed();
            });
}

QFuture<FavoriteSet> Favorites::toggle(const QString &key)
{
    QFuture<FavoriteSet> stored = m_store.toggle(key);
    deliver(stored, this, [this](const FavoriteSet &set) { take(set); }, [](const TavixError &) {});
    return stored;
}

void Favorites::take(const FavoriteSet &set)
{
    const bool first = !m_loaded;
    m_loaded = true;
    if (!first && set == m_all)
        return;
    m_all = set;
    m_keys = QSet<QString>(set.begin(), set.end());
    emit changed();
}

} // namespace tavix
