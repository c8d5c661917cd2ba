/*
 * Lists the live, movie and series categories as rows with a lock that can be switched.
 * setContext() ties the model to a context: changed categories rebuild the rows, while a changed
 * lock just has LockedRole read again. The lock's state isn't kept in the rows; data() asks
 * ParentalLock for it and setLocked() writes it there.
 */
#include "screens/settings/parental_control.h"

namespace tavix {

ParentalControlModel::ParentalControlModel(QObject *parent) : QAbstractListModel(parent) {}

void ParentalControlModel::setContext(AreaContext *context)
{
    if (m_context == context)
        return;
    // The old context and its lock are let go first, or their signals would go on refreshing rows
    // that now belong to another context.
    if (m_context) {
        disconnect(m_context, nullptr, this, nullptr);
        disconnect(m_context->parentalLock(), nullptr, this, nullptr);
    }
    m_context = context;
    if (context) {
        connect(context, &AreaContext::categoriesChanged, this, &ParentalControlModel::rebuild);
        connect(context->parentalLock(), &ParentalLock::changed, this, [this] {
            if (!m_rows.empty())
                emit dataChanged(index(0), index(count() - 1), {LockedRole});
        });
    }
    rebuild();
    emit contextChanged();
}

void ParentalControlModel::rebuild()
{
    const int before = count();
    beginResetModel();
    m_rows.clear();
    if (m_context)
        for (FavoriteKind kind : {FavoriteKind::Live, FavoriteKind::Movie, FavoriteKind::Series})
            for (const PanelRecord &category : m_context->categories(kind))
                m_rows.push_back({kind, category, category.member("category_id").textForm(),
                                  ParentalLock::isAdult(category)});
    endResetModel();
    // Told after the reset has ended, so whoever reads the count finds the new rows in place.
    if (before != count())
        emit countChanged();
}

QVariant ParentalControlModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Row &row = m_rows[size_t(index.row())];
    switch (role) {
    case TitleRole:
        return shownTextOr(row.category, {"category_name"}, tr("Category"));
    case AreaRole:
        return row.kind == FavoriteKind::Live    ? tr("Live TV")
               : row.kind == FavoriteKind::Movie ? tr("Movies")
                                                 : tr("Series");
    case LockedRole:
        return m_context && m_context->parentalLock()->isLocked(row.kind, row.id, row.adult);
    case AdultRole:
        return row.adult;
    default:
        return {};
    }
}

QHash<int, QByteArray> ParentalControlModel::roleNames() const
{
    return {{TitleRole, "title"}, {AreaRole, "area"}, {LockedRole, "locked"}, {AdultRole, "adult"}};
}

void ParentalControlModel::setLocked(int row, bool locked)
{
    // Without a PIN the request is dropped and nothing is stored.
    if (!m_context || row < 0 || row >= count() || !m_context->parentalLock()->hasPin())
        return;
    const Row &r = m_rows[size_t(row)];
    // A failed write leaves the switch where the lock is: the row is told again either way.
    QFuture<void> stored = m_context->parentalLock()->setLocked(r.kind, r.id, r.adult, locked);
    // The row is kept by number and checked again, since rebuild() may have shortened the list
    // before the failure arrives.
    deliver(stored, this, [] {}, [this, row](const TavixError &) {
        if (row < count())
            emit dataChanged(index(row), index(row), {LockedRole});
    });
}

} // namespace tavix
