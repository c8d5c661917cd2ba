/*
 * Keeps the list of item numbers that a view sees as rows and turns each change to it into the
 * model signals Qt expects. A query or a new index leads to search(), which gets text numbers from
 * the index or from recent results, shifts them past the leading items and passes them to
 * showRows(). That swaps the rows in one of three ways, while narrowSearchIndex(), showItemsAt()
 * and hideRows() edit them where they stand. Rows must stay in ascending item order, since rowOf()
 * searches by halves.
 */
#include "ui/row_list_model.h"

#include "ui/relabelling.h"

#include <algorithm>
#include <numeric>

namespace tavix {

namespace {

// Up to 400 kB each at 100,000 rows.
constexpr size_t recentQueries = 8;

} // namespace

RowListModel::RowListModel(QObject *parent) : QAbstractListModel(parent)
{
    // A reset reports a count change even if the number of rows came out the same.
    connect(this, &QAbstractItemModel::modelReset, this, &RowListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &RowListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &RowListModel::countChanged);
    // Texts of ours in rows (fallbacks, fixed entries) are made in data() in the language in
    // force; the views ask again.
    connect(Relabelling::instance(), &Relabelling::relabel, this, [this] {
        allRowsChanged({});
        showError();
        emit relabelled();
    });
}

void RowListModel::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    emit loadingChanged();
}

void RowListModel::setError(std::function<QString()> text)
{
    // The function is kept and called again on each relabel, so whatever it captures must stay
    // valid until the error is replaced.
    m_errorText = std::move(text);
    showError();
}

void RowListModel::showError()
{
    // Calling an empty std::function throws, hence the test; no function gives an empty text,
    // which means no error.
    const QString text = m_errorText ? m_errorText() : QString();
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
    // An index taken before the rows shrank can still point past the end.
    if (!index.isValid() || index.row() >= count())
        return {};
    return itemData(m_rows[size_t(index.row())], index.row(), role);
}

void RowListModel::showRows(std::vector<int> rows)
{
    if (m_renewal == Renewal::Reset) {
        beginResetModel();
        m_rows = std::move(rows);
        rowsReplaced();
        endResetModel();
        return;
    }
    if (m_renewal == Renewal::InPlace) {
        // The rows both have change first, the rest come or go after: a view reading any row
        // it has heard of reads a new item, never an old number into items that may be gone.
        const int before = count();
        const int after = int(rows.size());
        const int both = std::min(before, after);
        if (both > 0) {
            std::copy(rows.begin(), rows.begin() + both, m_rows.begin());
            emit dataChanged(index(0), index(both - 1));
        }
        // The last row in these calls is inclusive: going from 5 rows to 3 changes 0 to 2, then
        // removes 3 to 4.
        if (after < before) {
            beginRemoveRows({}, after, before - 1);
            m_rows = std::move(rows);
            endRemoveRows();
        } else if (after > before) {
            beginInsertRows({}, before, after - 1);
            m_rows = std::move(rows);
            endInsertRows();
        }
        rowsReplaced();
        return;
    }
    // The leading rows stay where they are; those after them go and come.
    const int kept = std::min({m_leading, count(), int(rows.size())});
    if (count() > kept) {
        beginRemoveRows({}, kept, count() - 1);
        m_rows.resize(size_t(kept));
        endRemoveRows();
    }
    if (int(rows.size()) > kept) {
        beginInsertRows({}, kept, int(rows.size()) - 1);
        m_rows = std::move(rows);
        rowsReplaced();
        endInsertRows();
    } else {
        m_rows = std::move(rows);
        rowsReplaced();
    }
}

void RowListModel::narrowSearchIndex(SearchIndexPtr index, const std::vector<int> &moved)
{
    // Remove the rows of the items that went, last run first, so earlier rows keep their
    // numbers meanwhile.
    auto gone = [&](int row) {
        const int item = m_rows[size_t(row)];
        return item >= m_leading && moved[size_t(item - m_leading)] < 0;
    };
    for (int end = count(); end > 0;) {
        if (!gone(end - 1)) {
            --end;
            continue;
        }
        int first = end - 1;
        while (first > 0 && gone(first - 1))
            --first;
        beginRemoveRows({}, first, end - 1);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + end);
        endRemoveRows();
        end = first;
    }
    // Renumbered only now, because gone() looks items up by their old numbers. With one leading
    // item and moved = {0, -1, 1}, rows {0, 1, 2, 3} lose item 2, and item 3 becomes 2. The new
    // numbers must keep the old order.
    for (int &item : m_rows)
        if (item >= m_leading)
            item = m_leading + moved[size_t(item - m_leading)];
    m_index = std::move(index);
    // The kept results hold text numbers of the old index.
    m_recent.clear();
    rowsReplaced();
}

void RowListModel::showItemsAt(int row, const std::vector<int> &items)
{
    // An empty range would end before it starts, which beginInsertRows() does not allow.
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
    // Typing that folds alike, such as a trailing space, leaves the rows untouched.
    if (folded == m_query)
        return false;
    m_query = std::move(folded);
    search();
    return true;
}

void RowListModel::search()
{
    // The texts found, as rows after the leading ones (a keystroke copies nothing without any).
    auto show = [this](std::vector<int> found) {
        // With one leading item, found texts {0, 3} become rows {0, 1, 4}.
        if (m_leading > 0) {
            std::vector<int> rows(static_cast<size_t>(m_leading));
            std::iota(rows.begin(), rows.end(), 0);
            rows.reserve(rows.size() + found.size());
            for (int text : found)
                rows.push_back(m_leading + text);
            found = std::move(rows);
        }
        showRows(std::move(found));
    };
    if (!m_index) {
        show({});
        return;
    }
    if (m_query.isEmpty()) {
        show(m_index->matching({}));
        return;
    }
    const auto recent = std::find_if(m_recent.begin(), m_recent.end(),
                                     [&](const auto &entry) { return entry.first == m_query; });
    if (recent != m_recent.end()) {
        show(recent->second);
        return;
    }
    std::vector<int> found = m_index->matching(m_query);
    // The oldest entry goes first; finding a query here again does not renew its place.
    if (m_recent.size() == recentQueries)
        m_recent.erase(m_recent.begin());
    // Stored without the leading shift, which show() adds each time, and copied because found is
    // moved away next.
    m_recent.emplace_back(m_query, found);
    show(std::move(found));
}

void RowListModel::allRowsChanged(const QList<int> &roles)
{
    if (count() > 0)
        emit dataChanged(index(0), index(count() - 1), roles);
}

} // namespace tavix
