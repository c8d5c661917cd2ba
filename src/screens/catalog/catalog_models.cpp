#include "screens/catalog/catalog_models.h"

#include <QStringView>

#include <algorithm>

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
    : QAbstractListModel(parent), m_kind(kind)
{
}

void CatalogItemModel::setKind(FavoriteKind kind)
{
    if (m_kind == kind)
        return;
    beginResetModel();
    m_kind = kind;
    endResetModel();
}

void CatalogItemModel::setItems(PanelRecords items)
{
    m_items = std::move(items);
    // Fold every search text once per answer, so a keystroke only scans.
    m_folded.clear();
    m_offsets.clear();
    m_offsets.reserve(m_items.size() + 1);
    m_offsets.push_back(0);
    for (const PanelRecord &item : m_items) {
        // The whole name, not the shortened text a card shows (up to a length no real name has).
        PanelValue name = item.member("name");
        if (name.isMissing())
            name = item.member("title");
        if (!name.isMissing())
            m_folded += name.textFormUpTo(maxSearchedChars).toLower();
        m_folded += QChar(0);
        m_offsets.push_back(m_folded.size());
    }
    m_folded.squeeze();
    m_recent.clear();
    filter();
}

void CatalogItemModel::setQuery(const QString &query)
{
    const QString folded = query.toLower();
    if (folded == m_foldedQuery)
        return;
    m_foldedQuery = folded;
    filter();
}

namespace {

// Up to 400 kB each at 100,000 items.
constexpr size_t recentQueries = 8;

} // namespace

void CatalogItemModel::filter()
{
    beginResetModel();
    const qsizetype n = qsizetype(m_items.size());
    const auto recent = std::find_if(m_recent.begin(), m_recent.end(),
                                     [&](const auto &entry) { return entry.first == m_foldedQuery; });
    if (m_foldedQuery.isEmpty()) {
        m_visible.resize(size_t(n));
        for (qsizetype i = 0; i < n; ++i)
            m_visible[size_t(i)] = int(i);
    } else if (recent != m_recent.end()) {
        m_visible = recent->second;
    } else if (m_foldedQuery.contains(QChar(0))) {
        m_visible.clear();
    } else {
        // One pass over the whole text: the search runs at memory speed between matches, and a
        // match jumps straight to the next item.
        const QStringView all(m_folded);
        const QStringView query(m_foldedQuery);
        std::vector<int> found;
        qsizetype from = 0;
        while ((from = all.indexOf(query, from)) >= 0) {
            const auto next = std::upper_bound(m_offsets.begin(), m_offsets.end(), from);
            found.push_back(int(next - m_offsets.begin()) - 1);
            from = *next;
        }
        m_visible = std::move(found);
        if (m_recent.size() == recentQueries)
            m_recent.erase(m_recent.begin());
        m_recent.emplace_back(m_foldedQuery, m_visible);
    }
    endResetModel();
}

void CatalogItemModel::setFavorites(const QSet<QString> &favorites)
{
    m_favorites = favorites;
    if (!m_visible.empty())
        emit dataChanged(index(0), index(int(m_visible.size()) - 1), {FavoriteRole});
}

PanelRecord CatalogItemModel::record(int row) const
{
    if (row < 0 || size_t(row) >= m_visible.size())
        return {};
    return m_items[size_t(m_visible[size_t(row)])];
}

int CatalogItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

QVariant CatalogItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_visible.size())
        return {};
    const PanelRecord &item = m_items[size_t(m_visible[size_t(index.row())])];
    switch (role) {
    case CaptionRole:
        return catalogCaption(item);
    case PosterRole:
        return posterAddress(item);
    case FavoriteRole:
        return m_favorites.contains(favoriteKey(item));
    default:
        return {};
    }
}

QHash<int, QByteArray> CatalogItemModel::roleNames() const
{
    return {{CaptionRole, "caption"}, {PosterRole, "poster"}, {FavoriteRole, "favorite"}};
}

void CategoryChipModel::setCategories(PanelRecords categories)
{
    beginResetModel();
    m_categories = std::move(categories);
    endResetModel();
}

void CategoryChipModel::setSelected(const std::optional<QString> &id)
{
    m_selected = id;
    emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

std::optional<QString> CategoryChipModel::idAt(int row) const
{
    if (row <= 0 || row > int(m_categories.size()))
        return std::nullopt;
    return m_categories[size_t(row - 1)].member("category_id").textForm();
}

int CategoryChipModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_categories.size()) + 1;
}

QVariant CategoryChipModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() > int(m_categories.size()))
        return {};
    const int row = index.row();
    switch (role) {
    case LabelRole:
        return row == 0 ? QStringLiteral("Sve")
                        : shownTextOr(m_categories[size_t(row - 1)], {"category_name"},
                                 QStringLiteral("Kategorija"));
    case SelectedRole:
        return idAt(row) == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryChipModel::roleNames() const
{
    return {{LabelRole, "label"}, {SelectedRole, "selected"}};
}

} // namespace tavix
