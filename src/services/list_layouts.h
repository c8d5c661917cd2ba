#pragma once

#include "core/async.h"
#include "services/favorite_store.h"
#include "services/preference_store.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <array>
#include <vector>

namespace tavix {

// What a subscriber made of one of the panel's lists: the categories in an order of their own,
// the categories and the items they hid. Keyed by the panel's ids (category_id, and stream_id or
// series_id), so a panel that renames or reorders its lists changes none of it.
struct ListLayout
{
    // Category ids in the subscriber's order; categories not in it follow in the panel's order.
    QStringList order;
    QSet<QString> hiddenCategories;
    QSet<QString> hiddenItems;

    // The panel's categories (their ids, in the panel's order) as the subscriber arranged them:
    // the indices into panelIds, ordered ones first.
    std::vector<int> arrange(const QStringList &panelIds) const;
    // The order after id changes places with its neighbour in shown (ids in their arranged order,
    // those the list shows): delta -1 moves it up, +1 down. The whole of arranged (every id in
    // its arranged order) is kept, so ids between the two that the list hides stay where they are.
    static QStringList moved(const QStringList &arranged, const QStringList &shown,
                             const QString &id, int delta);

    bool operator==(const ListLayout &) const = default;
};

// The list layouts of the subscriber logged in, one per kind of list (Live TV, Movies, Series),
// in the preference store under "tavix.lists.<subscriber>.<kind>.<part>". Read when the
// subscriber is set; a change shows once it is stored, and a failed write changes nothing (the
// future fails with the store's error).
class ListLayouts : public QObject
{
    Q_OBJECT
public:
    static inline const QString keyPrefix = QStringLiteral("tavix.lists.");

    explicit ListLayouts(QObject *parent = nullptr);

    void setSubscriber(const QString &subscriber);
    const QString &subscriber() const { return m_subscriber; }
    // The layouts of this subscriber have been read (or could not be: then they are empty).
    bool loaded() const { return m_loaded; }

    const ListLayout &layout(FavoriteKind kind) const { return m_layouts[size_t(kind)]; }

    QFuture<void> setCategoryHidden(FavoriteKind kind, const QString &categoryId, bool hidden);
    QFuture<void> setItemHidden(FavoriteKind kind, const QString &itemId, bool hidden);
    // See ListLayout::moved.
    QFuture<void> moveCategory(FavoriteKind kind, const QStringList &arranged,
                               const QStringList &shown, const QString &categoryId, int delta);

    // Takes a layout kept elsewhere: its order where this one has none, its hidden sets joined
    // to these.
    QFuture<void> merge(FavoriteKind kind, const ListLayout &other);

    // Where a part of a layout is stored ("order", "hidden", "hiddenItems").
    static QString key(const QString &subscriber, FavoriteKind kind, const char *part);

signals:
    void changed(tavix::FavoriteKind kind);
    void loadedChanged();

private:
    QFuture<void> store(FavoriteKind kind, ListLayout next);

    PreferenceStore m_preferences;
    QString m_subscriber;
    std::array<ListLayout, 3> m_layouts;
    bool m_loaded = false;
    int m_generation = 0;
};

} // namespace tavix
