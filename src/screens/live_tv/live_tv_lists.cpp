#include "screens/live_tv/live_tv_lists.h"

#include "screens/live_tv/guide_rules.h"
#include "services/favorite_store.h"

#include <algorithm>
#include <numeric>

#include <QStringMatcher>

namespace tavix {

QString foldForSearch(const QString &text)
{
    return text.toLower();
}

namespace {

// Separates the folded names; a match across it is not a match.
constexpr QChar nameSeparator = QChar(u'\n');

void appendName(ChannelList &list, QStringView folded)
{
    list.folded += folded;
    list.ends.push_back(list.folded.size());
    list.folded += nameSeparator;
}

} // namespace

std::shared_ptr<const ChannelList> ChannelList::make(PanelRecords records)
{
    auto list = std::make_shared<ChannelList>();
    list->ends.reserve(records.size());
    for (const PanelRecord &record : records)
        // The whole name, not the shortened text a row shows (up to a length no real name has).
        appendName(*list, foldForSearch(record.member("name").textFormUpTo(maxSearchedChars)));
    list->folded.squeeze();
    list->records = std::move(records);
    return list;
}

std::shared_ptr<const ChannelList> ChannelList::favoritesOf(const ChannelList &from,
                                                            const QSet<QString> &keys)
{
    auto list = std::make_shared<ChannelList>();
    if (keys.isEmpty())
        return list;
    for (size_t i = 0; i < from.records.size(); ++i) {
        if (keys.contains(favoriteKey(FavoriteKind::Live, from.records[i]))) {
            list->records.push_back(from.records[i]);
            appendName(*list, from.foldedName(i));
        }
    }
    return list;
}

std::vector<int> ChannelList::matching(const QString &foldedQuery) const
{
    std::vector<int> rows;
    if (foldedQuery.isEmpty()) {
        rows.resize(records.size());
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    const QStringMatcher matcher(foldedQuery);
    const qsizetype length = foldedQuery.size();
    qsizetype from = 0;
    auto row = ends.begin();
    for (;;) {
        const qsizetype at = matcher.indexIn(folded, from);
        if (at < 0)
            break;
        // The name the match starts in: the first whose end is not before it.
        row = std::lower_bound(row, ends.end(), at);
        if (row == ends.end())
            break;
        if (at + length <= *row) {
            rows.push_back(int(row - ends.begin()));
            from = *row + 1; // on to the next name
            ++row;
        } else {
            from = at + 1; // ran across the end of the name
        }
    }
    return rows;
}

int ChannelList::rowOf(const PanelRecord &channel) const
{
    const PanelValue id = channel.member("stream_id");
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].member("stream_id").equalJson(id))
            return int(i);
    return -1;
}

// ---- categories

int CategoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2 + int(m_visible.size());
}

QVariant CategoryListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= rowCount())
        return {};
    const Kind k = kind(row);
    switch (role) {
    case KindRole:
        return int(k);
    case CountRole:
        return k == Favorites ? m_favoriteCount : 0;
    case SelectedRole:
        if (k == AllChannels)
            return !m_favorites && !m_selectedId;
        if (k == Favorites)
            return m_favorites;
        return !m_favorites && m_selectedId && *m_selectedId == m_ids[size_t(m_visible[size_t(row - 2)])];
    case TitleRole:
        if (k == AllChannels)
            return QStringLiteral("All channels");
        if (k == Favorites)
            return QStringLiteral("Favorites");
        return shownTextOr(m_categories[size_t(m_visible[size_t(row - 2)])], {"category_name"},
                      QStringLiteral("Country"));
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryListModel::roleNames() const
{
    return {{TitleRole, "title"}, {KindRole, "kind"}, {CountRole, "count"}, {SelectedRole, "selected"}};
}

void CategoryListModel::setCategories(PanelRecords categories)
{
    m_categories = std::move(categories);
    m_folded.clear();
    m_ids.clear();
    for (const PanelRecord &category : m_categories) {
        m_folded.push_back(
            foldForSearch(category.member("category_name").textFormUpTo(maxSearchedChars)));
        m_ids.push_back(category.member("category_id").textForm());
    }
    refilter();
}

void CategoryListModel::setQuery(const QString &query)
{
    const QString folded = foldForSearch(query);
    if (folded == m_query)
        return;
    m_query = folded;
    refilter();
}

void CategoryListModel::refilter()
{
    std::vector<int> visible;
    for (size_t i = 0; i < m_folded.size(); ++i)
        if (m_folded[i].contains(m_query))
            visible.push_back(int(i));
    // The two fixed rows stay; the categories after them go and come (see the channel list).
    if (!m_visible.empty()) {
        beginRemoveRows({}, 2, 1 + int(m_visible.size()));
        m_visible.clear();
        endRemoveRows();
    }
    if (!visible.empty()) {
        beginInsertRows({}, 2, 1 + int(visible.size()));
        m_visible = std::move(visible);
        endInsertRows();
    }
}

void CategoryListModel::changed(int firstRow, int lastRow, const QList<int> &roles)
{
    if (lastRow >= firstRow)
        emit dataChanged(index(firstRow), index(lastRow), roles);
}

void CategoryListModel::setSelection(bool favorites, const std::optional<QString> &categoryId)
{
    m_favorites = favorites;
    m_selectedId = categoryId;
    changed(0, rowCount() - 1, {SelectedRole});
}

void CategoryListModel::setFavoriteCount(int count)
{
    if (count == m_favoriteCount)
        return;
    m_favoriteCount = count;
    changed(1, 1, {CountRole});
}

QString CategoryListModel::categoryId(int row) const
{
    if (row < 2 || row >= rowCount())
        return {};
    return m_ids[size_t(m_visible[size_t(row - 2)])];
}

// ---- channels

int ChannelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

QVariant ChannelListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= m_visible.size())
        return {};
    const PanelRecord &channel = m_list->records[size_t(m_visible[size_t(index.row())])];
    switch (role) {
    case NameRole:
        return shownTextOr(channel, {"name"}, namelessName());
    case LogoRole:
        return webImageAddress(textOr(channel, {"stream_icon"}, QString())).toString();
    case FavoriteRole:
        return m_favorites && m_favorites->contains(favoriteKey(FavoriteKind::Live, channel));
    case SelectedRole:
        return !m_selectedId.isMissing() && channel.member("stream_id").equalJson(m_selectedId);
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelListModel::roleNames() const
{
    return {{NameRole, "name"}, {LogoRole, "logo"}, {FavoriteRole, "favorite"},
            {SelectedRole, "selected"}};
}

void ChannelListModel::setList(ChannelListPtr list)
{
    m_list = std::move(list);
    m_selectedIndex = m_selected.isMissing() ? -1 : m_list->rowOf(m_selected);
    refilter();
    emit selectedRowMoved();
}

void ChannelListModel::replaceList(ChannelListPtr list)
{
    // Where each old channel went: its index in the new list, or -1 when it is gone. The new
    // list must be the old one in order with some channels left out.
    const PanelRecords &before = m_list->records;
    const PanelRecords &after = list->records;
    std::vector<int> moved(before.size(), -1);
    size_t next = 0;
    for (size_t i = 0; i < before.size() && next < after.size(); ++i)
        if (favoriteKey(FavoriteKind::Live, before[i]) == favoriteKey(FavoriteKind::Live, after[next]))
            moved[i] = int(next++);
    if (next != after.size()) {
        setList(std::move(list));
        return;
    }
    // Remove the rows of the channels that went, last run first, so earlier rows keep their
    // numbers meanwhile.
    for (int end = int(m_visible.size()); end > 0;) {
        if (moved[size_t(m_visible[size_t(end - 1)])] >= 0) {
            --end;
            continue;
        }
        int first = end - 1;
        while (first > 0 && moved[size_t(m_visible[size_t(first - 1)])] < 0)
            --first;
        beginRemoveRows({}, first, end - 1);
        m_visible.erase(m_visible.begin() + first, m_visible.begin() + end);
        endRemoveRows();
        end = first;
    }
    for (int &index : m_visible)
        index = moved[size_t(index)];
    m_selectedIndex = m_selectedIndex >= 0 ? moved[size_t(m_selectedIndex)] : -1;
    m_list = std::move(list);
    findSelectedRow();
}

void ChannelListModel::setQuery(const QString &query)
{
    const QString folded = foldForSearch(query);
    if (folded == m_query)
        return;
    m_query = folded;
    refilter();
    emit selectedRowMoved();
}

void ChannelListModel::refilter()
{
    std::vector<int> visible = m_list->matching(m_query);
    // Removal and insertion rather than a reset: a view that reuses its rows hands the rows in
    // view over to the new ones instead of building them anew.
    if (!m_visible.empty()) {
        beginRemoveRows({}, 0, int(m_visible.size()) - 1);
        m_visible.clear();
        endRemoveRows();
    }
    if (!visible.empty()) {
        beginInsertRows({}, 0, int(visible.size()) - 1);
        m_visible = std::move(visible);
        findSelectedRow();
        endInsertRows();
    } else {
        findSelectedRow();
    }
}

void ChannelListModel::setFavorites(const QSet<QString> *favorites)
{
    m_favorites = favorites;
    favoritesChanged();
}

void ChannelListModel::favoritesChanged()
{
    if (!m_visible.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {FavoriteRole});
}

void ChannelListModel::setSelected(const PanelRecord &channel, int listIndex)
{
    m_selected = channel;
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
    if (!m_visible.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
    emit selectedRowMoved();
}

void ChannelListModel::findSelectedRow()
{
    // Highlight by the received stream_id (so "5" and 5 are different channels); the visible
    // rows are in list order, so the selected one is found by halving.
    m_selectedRow = -1;
    if (m_selectedIndex < 0)
        return;
    const auto at = std::lower_bound(m_visible.begin(), m_visible.end(), m_selectedIndex);
    if (at != m_visible.end() && *at == m_selectedIndex)
        m_selectedRow = int(at - m_visible.begin());
}

int ChannelListModel::visibleIndex(int row) const
{
    return row >= 0 && size_t(row) < m_visible.size() ? m_visible[size_t(row)] : -1;
}

PanelRecord ChannelListModel::record(int row) const
{
    if (row < 0 || size_t(row) >= m_visible.size())
        return {};
    return m_list->records[size_t(m_visible[size_t(row)])];
}

// ---- guide

int GuideListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_listings.size());
}

QVariant GuideListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= m_listings.size())
        return {};
    const PanelRecord &listing = m_listings[size_t(index.row())];
    switch (role) {
    case TitleRole:
        return shownText(decodeGuideText(listing.member("title")));
    case TimesRole:
        return guideTimes(listing);
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideListModel::roleNames() const
{
    return {{TitleRole, "title"}, {TimesRole, "times"}};
}

void GuideListModel::setListings(PanelRecords listings)
{
    beginResetModel();
    m_listings = std::move(listings);
    endResetModel();
}

} // namespace tavix
