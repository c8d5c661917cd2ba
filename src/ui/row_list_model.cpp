#include "ui/row_list_model.h"

#include <algorithm>

namespace tavix {

namespace {

// Up to 400 kB each at 100,000 rows.
constexpr size_t recentQueries = 8;

} // namespace

RowListModel::RowListModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &RowListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &RowListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &RowListModel::countChanged);
}

void RowListModel::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    emit loadingChanged();
}

void RowListModel::setError(const QString &text)
{
    if (m_error == text)
        return;
    m_error = text;
    emit errorChanged();
}

int RowListModel::rowOf(int item) const
{
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), item);
    return at == m_rows.end() || *at != item ? -1 : int(at - m_rows.begin());
}

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    return itemData(m_rows[size_t(index.row())], index.row(), role);
}

void RowListModel::showRows(std::vector<int> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RowListModel::showItemsAt(int row, const std::vector<int> &items)
{
    if (items.empty())
        return;
    beginInsertRows({}, row, row + int(items.size()) - 1);
    m_rows.insert(m_rows.begin() + row, items.begin(), items.end());
    endInsertRows();
}

void RowListModel::hideRows(int row, int count)
{
    if (count <= 0)
        return;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
}

void RowListModel::setSearchIndex(SearchIndexPtr index)
{
    m_index = std::move(index);
    m_recent.clear();
    search();
}

bool RowListModel::setQuery(const QString &query)
{
    QString folded = SearchIndex::fold(query);
    if (folded == m_query)
        return false;
    m_query = std::move(folded);
    search();
    return true;
}

void RowListModel::search()
{
    if (!m_index) {
        showRows({});
        return;
    }
    if (m_query.isEmpty()) {
        showRows(m_index->matching({}));
        return;
    }
    const auto recent = std::find_if(m_recent.begin(), m_recent.end(),
                                     [&](const auto &entry) { return entry.first == m_query; });
    if (recent != m_recent.end()) {
        showRows(recent->second);
        return;
    }
    std::vector<int> rows = m_index->matching(m_query);
    if (m_recent.size() == recentQueries)
        m_recent.erase(m_recent.begin());
    m_recent.emplace_back(m_query, rows);
    showRows(std::move(rows));
}

void RowListModel::allRowsChanged(const QList<int> &roles)
{
    if (count() > 0)
        emit dataChanged(index(0), index(count() - 1), roles);
}

} // namespace tavix
