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

// The favourites of every kind in one stored list of texts under "tavix.favorites". Holds nothing
// between calls; every instance works on the same stored list.
class FavoriteStore
{
public:
    static inline const QString key = QStringLiteral("tavix.favorites");

    // All favourites; a key stored more than once counts once, at its first place.
    QFuture<FavoriteSet> read() const;
    // Removes favorite (a favourite key) when present, else adds it at the end; completes with
    // the whole set once it is stored. Each toggle works on the list as the one before it left
    // it, however close together they are started.
    QFuture<FavoriteSet> toggle(const QString &favorite) const;

private:
    PreferenceStore m_preferences;
};

} // namespace tavix
