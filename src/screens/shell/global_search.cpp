#include "screens/shell/global_search.h"

#include "screens/catalog/catalog_models.h"
#include "screens/live_tv/live_tv_lists.h"

#include <numeric>

namespace tavix {

namespace {

constexpr std::array<FavoriteKind, 3> kinds{FavoriteKind::Live, FavoriteKind::Movie,
                                            FavoriteKind::Series};

} // namespace

void SearchResultModel::setResults(std::array<LoadedList, 3> lists, std::vector<Result> results)
{
    std::vector<int> rows(results.size());
    std::iota(rows.begin(), rows.end(), 0);
    m_lists = std::move(lists);
    m_results = std::move(results);
    showRows(std::move(rows));
}

PanelRecord SearchResultModel::record(int row) const
{
    const int item = itemIndex(row);
    if (item < 0)
        return {};
    const Result &result = m_results[size_t(item)];
    return (*m_lists[size_t(result.kind)].records)[size_t(result.index)];
}

QVariant SearchResultModel::itemData(int item, int row, int role) const
{
    const FavoriteKind kind = m_results[size_t(item)].kind;
    switch (role) {
    case NameRole:
        return kind == FavoriteKind::Live
                   ? shownTextOr(record(row), {"name"}, ChannelModel::namelessName())
                   : catalogCaption(record(row));
    case KindRole:
        return int(kind);
    case FirstOfKindRole:
        return item == 0 || m_results[size_t(item - 1)].kind != kind;
    }
    return {};
}

QHash<int, QByteArray> SearchResultModel::roleNames() const
{
    return {{NameRole, "name"}, {KindRole, "kind"}, {FirstOfKindRole, "firstOfKind"}};
}

GlobalSearch::GlobalSearch(QObject *parent) : QObject(parent) {}

void GlobalSearch::setContext(AreaContext *context)
{
    if (context == m_context)
        return;
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    // A list loaded (or loaded again) while the search is open shows in it at once.
    if (context)
        connect(context, &AreaContext::loadedChanged, this, &GlobalSearch::search);
    search();
    emit contextChanged();
}

void GlobalSearch::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    search();
    emit queryChanged();
}

bool GlobalSearch::empty() const
{
    return m_empty;
}

void GlobalSearch::search()
{
    std::array<LoadedList, 3> lists;
    std::vector<SearchResultModel::Result> results;
    bool empty = true;
    if (m_context) {
        for (FavoriteKind kind : kinds) {
            lists[size_t(kind)] = m_context->loaded(kind);
            empty = empty && lists[size_t(kind)].size() == 0;
        }
    }
    // A blank query finds nothing rather than everything.
    if (!m_query.trimmed().isEmpty()) {
        for (FavoriteKind kind : kinds) {
            const LoadedList &list = lists[size_t(kind)];
            if (!list.names || list.size() != list.names->size())
                continue;
            for (int index : list.names->matching(m_query, rowsPerKind))
                results.push_back({kind, index});
        }
    }
    m_results.setResults(std::move(lists), std::move(results));
    if (empty != m_empty) {
        m_empty = empty;
        emit emptyChanged();
    }
}

bool GlobalSearch::openRow(int row)
{
    const PanelRecord item = m_results.record(row);
    if (item.isMissing() || !m_context)
        return false;
    m_context->open(m_results.kind(row), item);
    return true;
}

} // namespace tavix
