/*
 * Builds lists of live channels and feeds three row models with them: the categories column, the
 * channel column and the guide of the chosen channel. A ChannelList keeps records, folded names
 * and stream id texts in parallel, so one index serves for the three, and a narrowed list is a new
 * object that reuses the folded names. The models tell apart a row, which is a place in the view,
 * from an item, which is a place in the data, and itemIndex and rowOf translate between them.
 * ChannelModel also follows the rows in view and asks the on-air guide for their programmes once
 * scrolling rests. In the setters the data goes in before the rows are renewed, because itemData
 * reads it by item.
 */
#include "screens/live_tv/live_tv_lists.h"

#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/on_air_guide.h"
#include "services/favorite_store.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>
#include <utility>


namespace tavix {

std::shared_ptr<const ChannelList> ChannelList::make(PanelRecords records)
{
    auto list = std::make_shared<ChannelList>();
    list->names.reserve(records.size());
    for (const PanelRecord &record : records)
        // The whole name, not the shortened text a row shows (up to a length no real name has).
        list->names.append(record.member("name").textFormUpTo(maxSearchedChars));
    list->names.squeeze();
    // Must come before the move below, which hands the records over; the texts are taken by
    // position and have to match the records one for one.
    list->streamIds = MemberTexts(records, "stream_id");
    list->records = std::move(records);
    return list;
}

std::shared_ptr<const ChannelList> ChannelList::favoritesOf(const ChannelList &from,
                                                            const Favorites &favorites)
{
    auto list = std::make_shared<ChannelList>();
    // With no favourites the empty list is already right, and no key has to be built for the
    // channels.
    if (favorites.keys().isEmpty())
        return list;
    for (size_t i = 0; i < from.records.size(); ++i) {
        if (favorites.contains(favoriteKey(FavoriteKind::Live, from.streamId(i)))) {
            list->records.push_back(from.records[i]);
            // The name is folded already, so it is copied as it is. It must be appended in step
            // with the record above, or a search would point at the wrong channel.
            list->names.appendFolded(from.names.folded(i));
        }
    }
    // Built anew rather than taken from the source list, because the kept records have moved to
    // other positions. If records 1 and 4 are kept, they are now 0 and 1.
    list->streamIds = MemberTexts(list->records, "stream_id");
    return list;
}

std::shared_ptr<const ChannelList> ChannelList::filtered(const std::shared_ptr<const ChannelList> &from,
                                                        const ListFilter &filter)
{
    // Handing back the same pointer copies nothing, and sharing it is fine because the list is
    // const to its holders.
    if (filter.keepsAll())
        return from;
    auto list = std::make_shared<ChannelList>();
    for (size_t i = 0; i < from->records.size(); ++i) {
        if (filter.keeps(from->records[i])) {
            list->records.push_back(from->records[i]);
            list->names.appendFolded(from->names.folded(i));
        }
    }
    list->streamIds = MemberTexts(list->records, "stream_id");
    return list;
}

// Walks the list from the start, so where a stream_id occurs twice the first one is found.
// setSelected takes an index hint to tell such rows apart.
int ChannelList::rowOf(const PanelRecord &channel) const
{
    const PanelValue id = channel.member("stream_id");
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].member("stream_id").equalJson(id))
            return int(i);
    return -1;
}

// ---- categories

CategoryModel::CategoryModel(QObject *parent) : RowListModel(parent)
{
    // The two fixed rows stay; the categories after them go and come (see the channel list).
    setRenewal(Renewal::RemoveAndInsert);
    // The fixed rows are items 0 and 1, so the category at index i is item i + 2. That is why item
    // - 2 appears throughout this model.
    setLeadingItems(2);
    setSearchIndex(std::make_shared<SearchIndex>());
}

QVariant CategoryModel::itemData(int item, int row, int role) const
{
    const Kind k = kind(row);
    switch (role) {
    case KindRole:
        return int(k);
    case CountRole:
        return k == Favorites ? m_favoriteCount : 0;
    case HiddenRole:
        // The marks arrive through setMarks, apart from the categories, and may be shorter than
        // they are. A category without a mark counts as not hidden, and the lock below works the
        // same way.
        return k == Category && size_t(item - 2) < m_hidden.size() && m_hidden[size_t(item - 2)];
    case LockedRole:
        return k == Category && size_t(item - 2) < m_heldBack.size() && m_heldBack[size_t(item - 2)];
    case SelectedRole:
        // The selection has three states: the favourites flag set, no flag and no id for all
        // channels, or no flag and an id for one category. The flag is tested in each case, so an
        // id passed along with it highlights no category.
        if (k == AllChannels)
            return !m_favorites && !m_selectedId;
        if (k == Favorites)
            return m_favorites;
        return !m_favorites && m_selectedId && *m_selectedId == m_ids[size_t(item - 2)];
    case TitleRole:
        if (k == AllChannels)
            return tr("All channels");
        if (k == Favorites)
            return tr("Favorites");
        return shownTextOr(m_categories[size_t(item - 2)], {"category_name"},
                           tr("Country"));
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryModel::roleNames() const
{
    return {{TitleRole, "title"},   {KindRole, "kind"},     {CountRole, "count"},
            {SelectedRole, "selected"}, {HiddenRole, "hidden"}, {LockedRole, "locked"}};
}

void CategoryModel::setMarks(std::vector<bool> hidden, std::vector<bool> heldBack)
{
    // Both vectors go by category index as given to setCategories, not by row, so a search that
    // leaves out rows does not shift them.
    m_hidden = std::move(hidden);
    m_heldBack = std::move(heldBack);
    allRowsChanged({HiddenRole, LockedRole});
}

bool CategoryModel::isHidden(int row) const
{
    // The fixed rows come out as -2 and -1 here, and a row with no item is lower still, so the
    // test for item >= 0 answers false for them.
    const int item = itemIndex(row) - 2;
    return item >= 0 && size_t(item) < m_hidden.size() && m_hidden[size_t(item)];
}

bool CategoryModel::isHeldBack(int row) const
{
    const int item = itemIndex(row) - 2;
    return item >= 0 && size_t(item) < m_heldBack.size() && m_heldBack[size_t(item)];
}

void CategoryModel::setCategories(PanelRecords categories)
{
    // Records and ids are filled before the search index is set at the end, since renewed rows
    // read both by item.
    m_categories = std::move(categories);
    m_ids.clear();
    auto names = std::make_shared<SearchIndex>();
    names->reserve(m_categories.size());
    for (const PanelRecord &category : m_categories) {
        names->append(category.member("category_name").textFormUpTo(maxSearchedChars));
        m_ids.push_back(category.member("category_id").textForm());
    }
    setSearchIndex(std::move(names));
}

void CategoryModel::setSelection(bool favorites, const std::optional<QString> &categoryId)
{
    m_favorites = favorites;
    m_selectedId = categoryId;
    allRowsChanged({SelectedRole});
}

void CategoryModel::setFavoriteCount(int count)
{
    if (count == m_favoriteCount)
        return;
    m_favoriteCount = count;
    // The favourites are a leading item and so stay at row 1 whatever the search, which lets the
    // row be named directly.
    emit dataChanged(index(1), index(1), {CountRole});
}

QString CategoryModel::categoryId(int row) const
{
    const int item = itemIndex(row);
    // The fixed rows, and a row with no item, give a null string, so a caller has to tell those
    // rows apart by kind.
    return item < 2 ? QString() : m_ids[size_t(item - 2)];
}

// ---- channels

ChannelModel::ChannelModel(QObject *parent) : RowListModel(parent)
{
    // Removal and insertion rather than a reset: a view that reuses its rows hands the rows in
    // view over to the new ones instead of building them anew.
    setRenewal(Renewal::RemoveAndInsert);
    // m_list starts out as an empty list and not as null, so its names can be pointed at before
    // the first setList.
    setSearchIndex(SearchIndexPtr(m_list, &m_list->names));
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &ChannelModel::wantRowsInView);
}

QVariant ChannelModel::itemData(int item, int, int role) const
{
    const PanelRecord &channel = m_list->records[size_t(item)];
    switch (role) {
    case NameRole:
        return shownTextOr(channel, {"name"}, namelessName());
    case LogoRole:
        return webImageAddress(textOr(channel, {"stream_icon"}, QString())).toString();
    case FavoriteRole:
        // Without favourites set, or once the object followed has been destroyed, the pointer is
        // null and the heart is shown empty.
        return m_favorites &&
               m_favorites->contains(favoriteKey(FavoriteKind::Live, m_list->streamId(size_t(item))));
    case SelectedRole:
        // The first test keeps rows from being highlighted when nothing is selected, even channels
        // that have no stream_id themselves.
        return !m_selectedId.isMissing() && channel.member("stream_id").equalJson(m_selectedId);
    case HiddenRole:
        return m_marks.isHidden(channel);
    case OnAirTitleRole:
    case OnAirProgressRole:
    case NextTitleRole:
    case NextStartRole: {
        const OnAirGuide::OnAir onAir =
            m_onAir ? m_onAir->onAir(channel, m_list->streamId(size_t(item))) : OnAirGuide::OnAir();
        if (role == OnAirTitleRole)
            return onAir.now ? onAir.now->title : QString();
        // A programme from 1000 to 4600 seen at 1900 gives 900 / 3600 = 0.25. The division is done
        // in double because whole seconds would give 0, and the clamp holds a programme that has
        // run past its end at 1.
        if (role == OnAirProgressRole)
            return onAir.now ? std::clamp(double(m_onAir->now() - onAir.now->start) /
                                              double(onAir.now->end - onAir.now->start),
                                          0.0, 1.0)
                             : -1.0;
        if (role == NextTitleRole)
            return onAir.next ? onAir.next->title : QString();
        return onAir.next
                   ? QDateTime::fromSecsSinceEpoch(onAir.next->start).toString(tr("HH:mm"))
                   : QString();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelModel::roleNames() const
{
    return {{NameRole, "name"},
            {LogoRole, "logo"},
            {FavoriteRole, "favorite"},
            {SelectedRole, "selected"},
            {OnAirTitleRole, "onAirTitle"},
            {OnAirProgressRole, "onAirProgress"},
            {NextTitleRole, "nextTitle"},
            {NextStartRole, "nextStart"},
            {HiddenRole, "hidden"}};
}

void ChannelModel::setMarks(const ListFilter &filter)
{
    // Equal marks return early, so setting the same filter again does not make the views read the
    // rows anew.
    if (filter.hiddenCategories == m_marks.hiddenCategories &&
        filter.hiddenItems == m_marks.hiddenItems)
        return;
    m_marks = filter;
    allRowsChanged({HiddenRole});
}

void ChannelModel::setOnAirGuide(OnAirGuide *guide)
{
    // Drops the three connections made below for the guide before. Without this the old guide
    // would go on refreshing these rows, and setting the same guide twice would answer its signals
    // twice.
    if (m_onAir)
        disconnect(m_onAir, nullptr, this, nullptr);
    m_onAir = guide;
    if (guide) {
        connect(guide, &OnAirGuide::updated, this,
                [this](const QString &streamId) { onAirChanged(&streamId); });
        // Progress moves on; a programme that ended is asked for again, for rows in view only.
        connect(guide, &OnAirGuide::minuteTurned, this, [this] {
            onAirChanged(nullptr);
            // While the rows move, the settling asks once they stop.
            if (!m_settle.isActive())
                wantRowsInView();
        });
        // The whole guide arrived or was read anew: the rows read it in place (what they showed
        // from the short guides is the same programme), and stop asking for the channels it knows.
        connect(guide, &OnAirGuide::fullGuideChanged, this, [this] {
            onAirChanged(nullptr);
            if (!m_settle.isActive())
                wantRowsInView();
        });
    }
}

void ChannelModel::showRowsInView(int first, int last)
{
    if (first == m_viewFirst && last == m_viewLast)
        return;
    m_viewFirst = first;
    m_viewLast = last;
    // Moving on: the guides still waiting to be asked for are of rows no longer in view.
    if (m_onAir && !m_settle.isActive())
        m_onAir->want(QStringList());
    // Starting a running timer begins its wait again: moves at 0, 100 and 200 ms lead to one
    // request at 350 ms. It has to come after the test above, which sees a running timer as a
    // scroll under way and clears the waiting guides only at its first move.
    m_settle.start();
}

void ChannelModel::rowsReplaced()
{
    findSelectedRow();
    // Other channels stand in the rows in view now.
    m_settle.start();
}

ChannelModel::RowsAround ChannelModel::rowsAround() const
{
    const int rows = rowCount();
    // With first 0, last -1 and no margin, the loops of both callers run over nothing, so they
    // need no check of their own.
    if (m_viewFirst < 0 || rows == 0)
        return {0, -1, 0};
    // The view's numbers may be older than the rows. If it last told 40 to 49 and a search leaves
    // 10 rows, both ends become 9.
    const int first = std::min(m_viewFirst, rows - 1);
    const int last = std::clamp(m_viewLast < 0 ? rows - 1 : m_viewLast, first, rows - 1);
    // Half the rows in view, but at least 4: rows 20 to 29 give a margin of 5, a single row gives
    // 4.
    const int margin = std::max(4, (last - first + 1) / 2);
    return {first, last, margin};
}

void ChannelModel::wantRowsInView()
{
    if (!m_onAir)
        return;
    const auto [first, last, margin] = rowsAround();
    // Channels the whole guide knows are not asked about.
    QStringList ids;
    // The margin is not cut to the list, so rows before the first and after the last are dropped
    // here.
    auto add = [&](int row) {
        if (row < 0 || row >= rowCount())
            return;
        const auto index = size_t(itemIndex(row));
        if (m_onAir->guideChannel(m_list->records[index]) < 0)
            ids.append(m_list->streamId(index));
    };
    // The rows in view first, then those below (users more often scroll on down), then above.
    for (int row = first; row <= last; ++row)
        add(row);
    // Goes outwards from the view, nearest first. With rows 20 to 29 in view and a margin of 5, it
    // asks for 30 to 34 and then for 19 down to 15.
    for (int i = 1; i <= margin; ++i)
        add(last + i);
    for (int i = 1; i <= margin; ++i)
        add(first - i);
    m_onAir->want(ids);
}

void ChannelModel::onAirChanged(const QString *streamId)
{
    // Only rows in view and near it can have a delegate to tell; others read the guide when
    // they are made.
    const auto [first, last, margin] = rowsAround();
    static const QList<int> roles{OnAirTitleRole, OnAirProgressRole, NextTitleRole, NextStartRole};
    const int from = std::max(0, first - margin);
    const int to = std::min(rowCount() - 1, last + margin);
    for (int row = from; row <= to; ++row) {
        // The loop goes on after a match, because the same channel may stand in several rows.
        if (streamId && m_list->streamId(size_t(itemIndex(row))) != *streamId)
            continue;
        emit dataChanged(index(row), index(row), roles);
    }
}

void ChannelModel::setList(ChannelListPtr list)
{
    m_list = std::move(list);
    // Looked up before the search index is set, since findSelectedRow turns this index into a row.
    // The index from the old list means nothing in the new one, so the channel is searched for by
    // its stream_id.
    m_selectedIndex = m_selected.isMissing() ? -1 : m_list->rowOf(m_selected);
    // The index shares the list's ownership.
    setSearchIndex(SearchIndexPtr(m_list, &m_list->names));
    emit selectedRowMoved();
}

void ChannelModel::replaceList(ChannelListPtr list)
{
    // Where each old channel went: its index in the new list, or -1 when it is gone. The new
    // list must be the old one in order with some channels left out.
    const PanelRecords &before = m_list->records;
    const PanelRecords &after = list->records;
    // Walks both lists at once, moving on in the new one only at a match. From A B C D to A C D
    // this gives 0, -1, 1, 2 and uses up the new list. From A B C D to C A only C is matched, so
    // the new list is left unfinished and is set as a whole.
    std::vector<int> moved(before.size(), -1);
    size_t next = 0;
    for (size_t i = 0; i < before.size() && next < after.size(); ++i)
        if (favoriteKey(FavoriteKind::Live, before[i]) == favoriteKey(FavoriteKind::Live, after[next]))
            moved[i] = int(next++);
    if (next != after.size()) {
        setList(std::move(list));
        return;
    }
    // Has to be carried over while moved still speaks of the list the index belongs to. A channel
    // that is gone leaves -1, but m_selected keeps it, so a later setList can find it again.
    m_selectedIndex = m_selectedIndex >= 0 ? moved[size_t(m_selectedIndex)] : -1;
    m_list = std::move(list);
    narrowSearchIndex(SearchIndexPtr(m_list, &m_list->names), moved);
}

void ChannelModel::setQuery(const QString &query)
{
    if (RowListModel::setQuery(query))
        emit selectedRowMoved();
}

void ChannelModel::setFavorites(const tavix::Favorites *favorites)
{
    // Disconnecting by the stored connection does no harm when no favourites were set before or
    // the old object is gone.
    disconnect(m_favoritesConnection);
    m_favorites = favorites;
    if (favorites)
        m_favoritesConnection = connect(favorites, &Favorites::changed, this,
                                        [this] { allRowsChanged({FavoriteRole}); });
    allRowsChanged({FavoriteRole});
}

void ChannelModel::setSelected(const PanelRecord &channel, int listIndex)
{
    m_selected = channel;
    // Set before the index is worked out, because the check of listIndex compares against it. With
    // the channel at 3 and 8, a listIndex of 8 is kept, while a missing or outdated one falls back
    // to rowOf and gives 3.
    m_selectedId = channel.member("stream_id");
    if (channel.isMissing())
        m_selectedIndex = -1;
    else if (listIndex >= 0 && size_t(listIndex) < m_list->records.size() &&
             m_list->records[size_t(listIndex)].member("stream_id").equalJson(m_selectedId))
        m_selectedIndex = listIndex;
    else
        m_selectedIndex = m_list->rowOf(channel);
    findSelectedRow();
    // The same channel may stand in several rows; only rows in view have delegates to update.
    allRowsChanged({SelectedRole});
    emit selectedRowMoved();
}

void ChannelModel::findSelectedRow()
{
    // Highlight by the received stream_id (so "5" and 5 are different channels).
    m_selectedRow = m_selectedIndex < 0 ? -1 : rowOf(m_selectedIndex);
}

PanelRecord ChannelModel::record(int row) const
{
    const int item = itemIndex(row);
    // A row outside the visible ones gives a missing record rather than reading past the list.
    return item < 0 ? PanelRecord() : m_list->records[size_t(item)];
}

// ---- guide

QVariant GuideModel::itemData(int item, int, int role) const
{
    const PanelRecord &listing = m_listings[size_t(item)];
    switch (role) {
    case TitleRole:
        return shownText(decodeGuideText(listing.member("title")));
    case TimesRole:
        return guideTimes(listing, m_zone, m_now);
    case OnAirRole:
        return item == m_onAirRow;
    case BegunRole:
        // A programme counts as begun from the very second it starts. One whose start could not be
        // read stays not begun.
        return m_starts[size_t(item)] && *m_starts[size_t(item)] <= m_now;
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideModel::roleNames() const
{
    return {{TitleRole, "title"}, {TimesRole, "times"}, {OnAirRole, "onAir"}, {BegunRole, "begun"}};
}

void GuideModel::setListings(PanelRecords listings, qint64 now)
{
    m_listings = std::move(listings);
    m_spans.clear();
    m_spans.reserve(m_listings.size());
    m_starts.clear();
    m_starts.reserve(m_listings.size());
    // A listing whose times cannot be read still gets an empty entry in both vectors, so that
    // index i means the same listing in all three.
    for (const PanelRecord &listing : m_listings) {
        const std::optional<ProgrammeSpan> span = programmeSpan(listing, m_zone);
        m_spans.push_back(span ? std::optional(std::pair(span->start, span->end)) : std::nullopt);
        const std::optional<QDateTime> start =
            readGuideTime(textOr(listing, {"start"}, QString()), m_zone);
        m_starts.push_back(start ? std::optional(start->toSecsSinceEpoch()) : std::nullopt);
    }
    // The mark and the time are reset before the rows are shown, so that new rows are not drawn
    // with the old listing's mark or clock. It also means that setNow below finds no start crossed
    // and looks only for the programme on air.
    m_onAirRow = -1;
    m_now = now;
    std::vector<int> rows(m_listings.size());
    std::iota(rows.begin(), rows.end(), 0);
    showRows(std::move(rows));
    setNow(now);
    // Sent even if the number is unchanged, because the same row now stands for another listing;
    // setNow stays silent when nothing is on air.
    emit onAirRowChanged();
}

void GuideModel::setZone(const GuideZone &zone)
{
    if (zone.panel == m_zone.panel && zone.offsetHours == m_zone.offsetHours)
        return;
    m_zone = zone;
    // The listings are moved out into the parameter and from there back into the member, so they
    // are read again in the new zone without a copy.
    setListings(std::move(m_listings), m_now);
}

void GuideModel::setNow(qint64 now)
{
    const qint64 then = std::exchange(m_now, now);
    // Tells just the rows whose start lies between the two times. A start of 1000 is reported when
    // the clock goes from 900 to 1100, and also when it is set back.
    for (size_t i = 0; i < m_starts.size(); ++i)
        if (m_starts[i] && (*m_starts[i] <= then) != (*m_starts[i] <= now))
            emit dataChanged(index(int(i)), index(int(i)), {BegunRole});
    int onAir = -1;
    // The end does not belong to the programme: with 1000 to 2000 and 2000 to 3000, the time 2000
    // falls to the second. Where listings overlap, the first in the list wins.
    for (size_t i = 0; i < m_spans.size(); ++i)
        if (m_spans[i] && m_spans[i]->first <= now && now < m_spans[i]->second) {
            onAir = int(i);
            break;
        }
    if (onAir == m_onAirRow)
        return;
    // Kept so that both rows are told, the one losing the mark and the one gaining it; either may
    // be -1 when nothing was or is on air.
    const int before = m_onAirRow;
    m_onAirRow = onAir;
    // Every row shows its listing (no search), so a row is the listing's index.
    for (const int row : {before, onAir})
        if (row >= 0)
            emit dataChanged(index(row), index(row), {OnAirRole});
    emit onAirRowChanged();
}

} // namespace tavix
