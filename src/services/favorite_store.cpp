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
    return andThen(m_preferences.readTextList(key), [](std::optional<QStringList> stored) {
        return withoutRepeats(stored.value_or(QStringList{}));
    });
}

QFuture<FavoriteSet> FavoriteStore::toggle(const QString &favorite) const
{
    // One update of the stored list, so no other call can come between reading and writing it.
    return m_preferences.updateTextList(key, [favorite](QStringList stored) {
        FavoriteSet set = withoutRepeats(std::move(stored));
        if (!set.removeOne(favorite))
            set.append(favorite);
        return set;
    });
}

} // namespace tavix
