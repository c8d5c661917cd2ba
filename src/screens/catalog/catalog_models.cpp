/*
 * Feeds the catalogue's views: the grid of films or series, the category strip and the row of
 * started titles. An answer is first turned into records with a search index and id lists running
 * in parallel, position by position, and the grid model then swaps it in whole. The grid and strip
 * keep the data apart from the rows shown, so searching or marking does not touch the records. The
 * row of started titles instead changes entry by entry, to keep the view's place.
 */
#include "screens/catalog/catalog_models.h"

#include "ui/time_text.h"

#include <QStringView>

#include <algorithm>
#include <numeric>

namespace tavix {

QUrl posterAddress(const PanelRecord &item)
{
    return webImageAddress(textOr(item, {"stream_icon", "cover"}, QString()));
}

QString catalogCaption(const PanelRecord &item)
{
    return shownTextOr(item, {"name", "title"}, CatalogItemModel::namelessCaption());
}

CatalogItemModel::CatalogItemModel(FavoriteKind kind, QObject *parent)
    : RowListModel(parent), m_kind(kind)
{
}

void CatalogItemModel::setKind(FavoriteKind kind)
{
    if (m_kind == kind)
        return;
    // The kind decides which id and key a heart is looked up by, so the answers for all rows may
    // change, not just the stored value.
    beginResetModel();
    m_kind = kind;
    endResetModel();
}

CatalogItemsPtr indexCatalogItems(PanelRecords records)
{
    // Fold every search text once per answer, so a keystroke only scans.
    auto index = std::make_shared<SearchIndex>();
    index->reserve(records.size());
    for (const PanelRecord &item : records) {
        // The whole name, not the shortened text a card shows (up to a length no real name has).
        PanelValue name = item.member("name");
        if (name.isMissing())
            name = item.member("title");
        // A nameless item still gets an entry, an empty one. Skipping it would shift the index
        // against the records, and a search would then show the wrong items.
        index->append(name.isMissing() ? QString() : name.textFormUpTo(maxSearchedChars));
    }
    index->squeeze();
    // Both id lists are read from records and so must be built before it is moved into the result
    // below.
    MemberTexts streamIds(records, "stream_id");
    MemberTexts seriesIds(records, "series_id");
    return std::make_shared<CatalogItems>(CatalogItems{std::move(records), std::move(index),
                                                       std::move(streamIds), std::move(seriesIds)});
}

CatalogItemsPtr filteredCatalogItems(const CatalogItemsPtr &from, const ListFilter &filter)
{
    // Hands back the same shared catalogue, so nothing is copied when nothing is left out. A null
    // catalogue comes back as null.
    if (filter.keepsAll() || !from)
        return from;
    PanelRecords records;
    auto index = std::make_shared<SearchIndex>();
    for (size_t i = 0; i < from->records.size(); ++i)
        if (filter.keeps(from->records[i])) {
            records.push_back(from->records[i]);
            // Takes over the name folded for the first index, so narrowing does not pay for the
            // folding again. The record and its name are added together, which keeps their
            // positions equal.
            index->appendFolded(from->index->folded(i));
        }
    index->squeeze();
    MemberTexts streamIds(records, "stream_id");
    MemberTexts seriesIds(records, "series_id");
    return std::make_shared<CatalogItems>(CatalogItems{std::move(records), std::move(index),
                                                       std::move(streamIds), std::move(seriesIds)});
}

void CatalogItemModel::setItems(CatalogItemsPtr items)
{
    // Null becomes an empty catalogue, so m_catalog is never null and items(), record() and
    // itemData() use it without a test.
    m_catalog = items ? std::move(items) : std::make_shared<CatalogItems>();
    setSearchIndex(m_catalog->index);
}

void CatalogItemModel::setFavorites(const Favorites *favorites)
{
    // The former store is let go first, or its changes would go on refreshing these rows.
    disconnect(m_favoritesConnection);
    m_favorites = favorites;
    if (favorites)
        m_favoritesConnection = connect(favorites, &Favorites::changed, this,
                                        [this] { allRowsChanged({FavoriteRole}); });
    allRowsChanged({FavoriteRole});
}

PanelRecord CatalogItemModel::record(int row) const
{
    // While a search narrows the grid, a row is not a position in the records; itemIndex()
    // translates it and is negative for a row that is not there.
    const int item = itemIndex(row);
    return item < 0 ? PanelRecord() : m_catalog->records[size_t(item)];
}

QVariant CatalogItemModel::itemData(int item, int, int role) const
{
    const PanelRecord &record = m_catalog->records[size_t(item)];
    switch (role) {
    case CaptionRole:
        return catalogCaption(record);
    case PosterRole:
        return posterAddress(record);
    case FavoriteRole: {
        // A film and a series may carry the same number, so the id comes from the list for this
        // kind and the key includes the kind. Without a store no heart is set.
        const MemberTexts &ids =
            m_kind == FavoriteKind::Series ? m_catalog->seriesIds : m_catalog->streamIds;
        return m_favorites &&
               m_favorites->contains(tavix::favoriteKey(m_kind, ids.text(record, size_t(item))));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> CatalogItemModel::roleNames() const
{
    return {{CaptionRole, "caption"}, {PosterRole, "poster"}, {FavoriteRole, "favorite"}};
}

CategoryChipModel::CategoryChipModel(QObject *parent) : RowListModel(parent)
{
    showRows({0}); // "Sve" alone until the categories arrive
}

void CategoryChipModel::setCategories(PanelRecords categories)
{
    m_categories = std::move(categories);
    // One row more than there are categories, for "Sve". Three categories give rows 0 to 3, where
    // row 0 is "Sve" and row 3 is record 2.
    std::vector<int> rows(m_categories.size() + 1);
    std::iota(rows.begin(), rows.end(), 0);
    showRows(std::move(rows));
}

void CategoryChipModel::setMarks(std::vector<bool> hidden, std::vector<bool> heldBack)
{
    // Marks follow the order of the categories without "Sve", so the mark of row 2 is at position
    // 1. A row beyond the end of the marks counts as unmarked, which covers the time between
    // setCategories() and setMarks().
    m_hidden = std::move(hidden);
    m_heldBack = std::move(heldBack);
    allRowsChanged({HiddenRole, LockedRole});
}

bool CategoryChipModel::isHidden(int row) const
{
    return row > 0 && size_t(row - 1) < m_hidden.size() && m_hidden[size_t(row - 1)];
}

bool CategoryChipModel::isHeldBack(int row) const
{
    return row > 0 && size_t(row - 1) < m_heldBack.size() && m_heldBack[size_t(row - 1)];
}

void CategoryChipModel::setSelected(const std::optional<QString> &id)
{
    m_selected = id;
    allRowsChanged({SelectedRole});
}

std::optional<QString> CategoryChipModel::idAt(int row) const
{
    // "Sve" and a row past the end both give no id, so a caller that must tell them apart checks
    // the row first.
    if (row <= 0 || row > int(m_categories.size()))
        return std::nullopt;
    return m_categories[size_t(row - 1)].member("category_id").textForm();
}

QVariant CategoryChipModel::itemData(int item, int, int role) const
{
    switch (role) {
    case LabelRole:
        return item == 0 ? tr("Sve")
                         : shownTextOr(m_categories[size_t(item - 1)], {"category_name"},
                                       tr("Kategorija"));
    case SelectedRole:
        // With nothing selected both sides are empty and equal, which is what marks "Sve" as
        // selected.
        return idAt(item) == m_selected;
    case HiddenRole:
        return isHidden(item);
    case LockedRole:
        return isHeldBack(item);
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryChipModel::roleNames() const
{
    return {{LabelRole, "label"}, {SelectedRole, "selected"}, {HiddenRole, "hidden"},
            {LockedRole, "locked"}};
}

void ContinueWatchingModel::setEntries(QList<PlaybackPosition> entries)
{
    if (entries == m_entries)
        return;
    const int before = count();
    // Removals, moves and insertions rather than a reset: the row's view keeps its current
    // entry (the keyboard's place) wherever the entry goes, where a reset put it on the first.
    const auto keyAt = [](const QList<PlaybackPosition> &list, const QString &key) {
        return std::find_if(list.begin(), list.end(),
                            [&](const PlaybackPosition &p) { return p.key == key; }) - list.begin();
    };
    // From the end, so a removal does not shift the rows still to be looked at.
    for (qsizetype row = m_entries.size() - 1; row >= 0; --row)
        if (keyAt(entries, m_entries[row].key) == entries.size()) {
            beginRemoveRows({}, int(row), int(row));
            m_entries.removeAt(row);
            endRemoveRows();
        }
    // Rows before this one already match, so with distinct keys an entry is found here or further
    // down and a move always goes up, as beginMoveRows() with this target needs. From A, B, C to
    // C, A, D: B was removed above, C moves to row 0, A is in place and D is inserted at row 2.
    for (qsizetype row = 0; row < entries.size(); ++row) {
        const qsizetype from = keyAt(m_entries, entries[row].key);
        if (from == m_entries.size()) {
            beginInsertRows({}, int(row), int(row));
            m_entries.insert(row, entries[row]);
            endInsertRows();
        } else if (from != row) {
            beginMoveRows({}, int(from), int(from), {}, int(row));
            m_entries.move(from, row);
            endMoveRows();
        }
        // Entries are matched by key, so one that stayed may still have a new position or title to
        // show.
        if (m_entries[row] != entries[row]) {
            m_entries[row] = entries[row];
            emit dataChanged(index(int(row)), index(int(row)));
        }
    }
    // Told once, after all steps; one removal and one insertion leave the count as it was and give
    // no signal.
    if (before != count())
        emit countChanged();
}

QVariant ContinueWatchingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const PlaybackPosition &entry = m_entries.at(index.row());
    switch (role) {
    case TitleRole:
        return entry.title;
    case PosterRole:
        return webImageAddress(entry.poster);
    case ProgressRole:
        return entry.progress();
    case PlaceRole:
        return TimeText::clock(entry.position);
    default:
        return {};
    }
}

QHash<int, QByteArray> ContinueWatchingModel::roleNames() const
{
    return {{TitleRole, "title"}, {PosterRole, "poster"}, {ProgressRole, "progress"},
            {PlaceRole, "place"}};
}

} // namespace tavix
