#include "services/favorite_store.h"

namespace tavix {

namespace {

FavoriteSet withoutRepeats(QStringList keys)
{
    keys.removeDuplicates(); // keeps the first of each
    return keys;
}

} // namespace

QString favoriteKey(FavoriteKind kind, const PanelRecord &record)
{
    return favoriteKey(kind, record.member(kind == FavoriteKind::Series ? "series_id" : "stream_id")
                                 .textForm());
}

QString favoriteKey(FavoriteKind kind, const QString &idText)
{
    switch (kind) {
    case FavoriteKind::Live:
        return QStringLiteral("live:") + idText;
    case FavoriteKind::Movie:
        return QStringLiteral("movie:") + idText;
    case FavoriteKind::Series:
        return QStringLiteral("series:") + idText;
    }
    return {};
}

QFuture<FavoriteSet> FavoriteStore::read() const
{
    const QString mine = storedKey();
    if (mine == key)
        return andThen(m_preferences.readTextList(key), [](std::optional<QStringList> stored) {
            return withoutRepeats(stored.value_or(QStringList{}));
        });
    // The list of before goes to this subscriber: joined to theirs, then removed, so nobody
    // else gets it. A kill between the two joins it again on the next read, which adds nothing.
    const PreferenceStore preferences = m_preferences;
    return andThen(m_preferences.readTextList(key),
                   [preferences, mine](std::optional<QStringList> old) -> QFuture<FavoriteSet> {
                       if (!old)
                           return andThen(preferences.readTextList(mine),
                                          [](std::optional<QStringList> stored) {
                                              return withoutRepeats(stored.value_or(QStringList{}));
                                          });
                       QFuture<QStringList> joined = preferences.updateTextList(
                           mine, [old = *old](QStringList stored) {
                               return withoutRepeats(stored + old);
                           });
                       return andThen(joined, [preferences](QStringList set) {
                           return andThen(preferences.remove(key),
                                          [set = withoutRepeats(set)] { return set; });
                       });
                   });
}

QFuture<FavoriteSet> FavoriteStore::toggle(const QString &favorite) const
{
    // One update of the stored list, so no other call can come between reading and writing it.
    return m_preferences.updateTextList(storedKey(), [favorite](QStringList stored) {
        FavoriteSet set = withoutRepeats(std::move(stored));
        if (!set.removeOne(favorite))
            set.append(favorite);
        return set;
    });
}

QFuture<FavoriteSet> FavoriteStore::addAll(const QStringList &favorites) const
{
    return m_preferences.updateTextList(storedKey(), [favorites](QStringList stored) {
        return withoutRepeats(std::move(stored) + favorites);
    });
}

} // namespace tavix
