#pragma once

#include "core/async.h"
#include "core/panel_records.h"
#include "services/preference_store.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// The favourites as handed out: keys in the order they were first added, each once.
using FavoriteSet = QStringList;

// What a favourite (and a search result) is. QML reads the kinds as FavoriteKind.Live,
// FavoriteKind.Movie and FavoriteKind.Series.
namespace FavoriteKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(FavoriteKind)
enum class FavoriteKind { Live, Movie, Series };
Q_ENUM_NS(FavoriteKind)
} // namespace FavoriteKinds
using FavoriteKinds::FavoriteKind;

// The key of a record's favourite: the kind word, a colon and the text form of the record's id
// ("stream_id", for series "series_id"); a record without an id gets "…:null".
QString favoriteKey(FavoriteKind kind, const PanelRecord &record);
// The same from the text form of the id, for lists that keep it.
QString favoriteKey(FavoriteKind kind, const QString &idText);

// The favourites of every kind of one subscriber in one stored list of texts under
// "tavix.favorites.<subscriber key>". The list of before favourites were kept per subscriber,
// "tavix.favorites", goes to the first subscriber whose favourites are read, once. Holds nothing
// between calls but the subscriber; instances for one subscriber work on the same stored list.
class FavoriteStore
{
public:
    // The list of the time before subscribers; also the one an instance without a subscriber uses.
    static inline const QString key = QStringLiteral("tavix.favorites");
    // Every subscriber's list is under this prefix and the subscriber key.
    static inline const QString subscriberPrefix = QStringLiteral("tavix.favorites.");

    explicit FavoriteStore(QString subscriber = {}) : m_subscriber(std::move(subscriber)) {}

    const QString &subscriber() const { return m_subscriber; }
    // Where this subscriber's favourites are stored.
    QString storedKey() const { return m_subscriber.isEmpty() ? key : subscriberPrefix + m_subscriber; }

    // All favourites; a key stored more than once counts once, at its first place.
    QFuture<FavoriteSet> read() const;
    // Removes favorite (a favourite key) when present, else adds it at the end; completes with
    // the whole set once it is stored. Each toggle works on the list as the one before it left
    // it, however close together they are started.
    QFuture<FavoriteSet> toggle(const QString &favorite) const;

    // Adds those of favorites not there yet at the end, in their order, in one write; completes
    // with the whole set.
    QFuture<FavoriteSet> addAll(const QStringList &favorites) const;

private:
    PreferenceStore m_preferences;
    QString m_subscriber;
};

} // namespace tavix
