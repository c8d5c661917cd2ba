/*
 * Applies and stores how a subscriber has arranged each kind of list: the order of entries, the
 * hidden categories and the hidden items. setSubscriber reads all parts and shows them together,
 * and the editing methods change a copy of one layout and pass it to store. That writes the parts
 * that differ and changes the layout in memory once the writes are done, so what is shown follows
 * what is kept. A generation number drops answers meant for an earlier subscriber.
 */
#include "services/list_layouts.h"

#include <QHash>

namespace tavix {

namespace {

// These words are part of the stored keys, so changing one would leave the layouts saved under it
// unread.
const char *kindWord(FavoriteKind kind)
{
    switch (kind) {
    case FavoriteKind::Live:
        return "live";
    case FavoriteKind::Movie:
        return "movie";
    case FavoriteKind::Series:
        return "series";
    }
    return "live";
}

// A QSet has no fixed order, so sorting makes equal sets give the same stored list.
QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

// Must follow the order of the enum's values: setSubscriber fills the layouts by position in this
// array, while store indexes them by the value of the kind.
constexpr std::array<FavoriteKind, 3> kinds{FavoriteKind::Live, FavoriteKind::Movie,
                                            FavoriteKind::Series};

} // namespace

// Returns positions in panelIds: first those named by order, then the rest as the panel sent them.
// For the ids a, b, c, d and the order c, x, a, c the result is 2, 0, 1, 3; the unknown x and the
// second c are skipped.
std::vector<int> ListLayout::arrange(const QStringList &panelIds) const
{
    std::vector<int> out;
    out.reserve(size_t(panelIds.size()));
    QHash<QString, int> where;
    where.reserve(panelIds.size());
    for (int i = 0; i < panelIds.size(); ++i)
        where.insert(panelIds[i], i); // a repeated id: its last place (each place shows once)
    std::vector<bool> placed(size_t(panelIds.size()), false);
    for (const QString &id : order) {
        const auto it = where.constFind(id);
        if (it == where.cend() || placed[size_t(*it)])
            continue;
        placed[size_t(*it)] = true;
        out.push_back(*it);
    }
    for (int i = 0; i < panelIds.size(); ++i)
        if (!placed[size_t(i)])
            out.push_back(i);
    return out;
}

// Moves id one step among the shown entries by swapping it with its shown neighbour in the full
// list, so hidden entries between them keep their places. With a, h, b arranged and a, b shown,
// moving b up gives b, h, a. Just the sign of delta counts, and zero moves down.
QStringList ListLayout::moved(const QStringList &arranged, const QStringList &shown,
                              const QString &id, int delta)
{
    const qsizetype at = shown.indexOf(id);
    const qsizetype to = at + (delta < 0 ? -1 : 1);
    // An id that is not shown, or one already at that end, leaves the list as it was.
    if (at < 0 || to < 0 || to >= shown.size())
        return arranged;
    QStringList out = arranged;
    const qsizetype a = out.indexOf(id);
    const qsizetype b = out.indexOf(shown[to]);
    if (a < 0 || b < 0)
        return arranged;
    out.swapItemsAt(a, b);
    return out;
}

ListLayouts::ListLayouts(QObject *parent) : QObject(parent) {}

QString ListLayouts::key(const QString &subscriber, FavoriteKind kind, const char *part)
{
    return keyPrefix + subscriber + QLatin1Char('.') + QLatin1String(kindWord(kind)) +
           QLatin1Char('.') + QLatin1String(part);
}

void ListLayouts::setSubscriber(const QString &subscriber)
{
    if (subscriber == m_subscriber && m_loaded)
        return;
    m_subscriber = subscriber;
    const int generation = ++m_generation;
    m_layouts = {};
    // Stays false for an empty subscriber, as the method returns before any read.
    m_loaded = false;
    for (FavoriteKind kind : kinds)
        emit changed(kind);
    if (subscriber.isEmpty())
        return;
    QStringList keys;
    for (FavoriteKind kind : kinds)
        for (const char *part : {"order", "hidden", "hiddenItems"})
            keys.append(key(subscriber, kind, part));
    // One read per value; the layouts show together once all have answered.
    auto left = std::make_shared<int>(int(keys.size()));
    // Gathers the parts aside, so a half-read layout does not show in m_layouts.
    auto read = std::make_shared<std::array<ListLayout, 3>>();
    for (int i = 0; i < keys.size(); ++i) {
        const auto finish = [this, generation, left, read] {
            // Counts down for failed reads too, or the last answer would not be recognised. An
            // outdated round still counts but changes nothing.
            if (--*left > 0 || generation != m_generation)
                return;
            m_layouts = *read;
            m_loaded = true;
            for (FavoriteKind kind : kinds)
                emit changed(kind);
            emit loadedChanged();
        };
        deliver(m_preferences.readTextList(keys[i]), this,
                [i, read, finish](const std::optional<QStringList> &stored) {
                    // Keys were added kind by kind with three parts each: i = 5 gives 5 / 3 = 1,
                    // the movies, and 5 % 3 = 2, their hidden items.
                    ListLayout &layout = (*read)[size_t(i / 3)];
                    const QStringList list = stored.value_or(QStringList{});
                    if (i % 3 == 0)
                        layout.order = list;
                    else if (i % 3 == 1)
                        layout.hiddenCategories = QSet<QString>(list.begin(), list.end());
                    else
                        layout.hiddenItems = QSet<QString>(list.begin(), list.end());
                    finish();
                },
                // An unreadable part is as if nothing was made of it.
                [finish](const TavixError &) { finish(); });
    }
}

// Compares next with the layout in memory and writes just the parts that differ. Callers can
// therefore pass a whole changed copy.
QFuture<void> ListLayouts::store(FavoriteKind kind, ListLayout next)
{
    if (m_subscriber.isEmpty())
        return failSoon(StoreError(Errors::tr("Not signed in.")));
    const ListLayout &now = layout(kind);
    QList<QFuture<void>> writes;
    if (next.order != now.order)
        writes.append(m_preferences.writeTextList(key(m_subscriber, kind, "order"), next.order));
    if (next.hiddenCategories != now.hiddenCategories)
        writes.append(m_preferences.writeTextList(key(m_subscriber, kind, "hidden"),
                                                  sorted(next.hiddenCategories)));
    if (next.hiddenItems != now.hiddenItems)
        writes.append(m_preferences.writeTextList(key(m_subscriber, kind, "hiddenItems"),
                                                  sorted(next.hiddenItems)));
    // Nothing differs, so the future is ready at once and changed is not emitted.
    if (writes.isEmpty())
        return readyFuture();
    // Each write reaches the store as it is made; the change is done when the last is.
    QFuture<void> written = writes.first();
    for (qsizetype i = 1; i < writes.size(); ++i)
        written = andThen(written, [next = writes.at(i)] { return next; });
    const int generation = m_generation;
    deliver(written, this,
            [this, generation, kind, next = std::move(next)] {
                // The writes went under the earlier subscriber's keys, so the layouts now in
                // memory must not take them over.
                if (generation != m_generation)
                    return;
                m_layouts[size_t(kind)] = next;
                emit changed(kind);
            },
            [](const TavixError &) {});
    return written;
}

// An order already made here wins, and the other's is used just when there is none. Hidden entries
// are joined: 1, 2 here and 2, 3 there give 1, 2, 3.
QFuture<void> ListLayouts::merge(FavoriteKind kind, const ListLayout &other)
{
    ListLayout next = layout(kind);
    if (next.order.isEmpty())
        next.order = other.order;
    next.hiddenCategories.unite(other.hiddenCategories);
    next.hiddenItems.unite(other.hiddenItems);
    return store(kind, std::move(next));
}

// Hiding what is already hidden leaves the copy equal to the layout, so store writes nothing.
QFuture<void> ListLayouts::setCategoryHidden(FavoriteKind kind, const QString &categoryId,
                                             bool hidden)
{
    ListLayout next = layout(kind);
    if (hidden)
        next.hiddenCategories.insert(categoryId);
    else
        next.hiddenCategories.remove(categoryId);
    return store(kind, std::move(next));
}

QFuture<void> ListLayouts::setItemHidden(FavoriteKind kind, const QString &itemId, bool hidden)
{
    ListLayout next = layout(kind);
    if (hidden)
        next.hiddenItems.insert(itemId);
    else
        next.hiddenItems.remove(itemId);
    return store(kind, std::move(next));
}

QFuture<void> ListLayouts::moveCategory(FavoriteKind kind, const QStringList &arranged,
                                        const QStringList &shown, const QString &categoryId,
                                        int delta)
{
    ListLayout next = layout(kind);
    // The whole arranged list becomes the order, not just the moved entry, so categories that
    // appear later are placed after it by arrange.
    next.order = ListLayout::moved(arranged, shown, categoryId, delta);
    return store(kind, std::move(next));
}

} // namespace tavix
