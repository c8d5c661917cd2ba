#pragma once

#include "screens/common/area_context.h"
#include "ui/row_list_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <vector>

namespace tavix {

// The rows of the one search: the first few matches of each kind, channels first, then films,
// then series, each kind a section of the list.
class SearchResultModel : public tavix::RowListModel
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    // FirstOfKindRole: the row starts its kind's group (the view heads it with the kind).
    enum Roles { NameRole = Qt::UserRole + 1, KindRole, FirstOfKindRole };

    struct Result
    {
        FavoriteKind kind;
        int index; // in the kind's list
    };

    using RowListModel::RowListModel;

    // New rows over the lists they index (kept with them, so a list loaded anew meanwhile
    // cannot move a row to another item).
    void setResults(std::array<LoadedList, 3> lists, std::vector<Result> results);

    // The item of row and its kind; a missing record for a row that is not there.
    PanelRecord record(int row) const;
    FavoriteKind kind(int row) const { return m_results[size_t(itemIndex(row))].kind; }

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant itemData(int item, int row, int role) const override;

private:
    std::array<LoadedList, 3> m_lists;
    std::vector<Result> m_results;
};

// The one search over every live channel, film and series the areas have loaded: each keystroke
// scans the areas' own search indices, stopping at the first few matches of each kind, so it
// costs little whatever the lists' size. Choosing a result hands it to its area, which opens it
// as it would itself.
class GlobalSearch : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(tavix::AreaContext *context READ context WRITE setContext NOTIFY contextChanged)
    // The text as typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(tavix::SearchResultModel *results READ results CONSTANT)
    // Nothing has been loaded to search through yet.
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    // Rows of each kind at most: the view stays light and the arrows reach every kind quickly.
    static constexpr size_t rowsPerKind = 8;

    explicit GlobalSearch(QObject *parent = nullptr);

    AreaContext *context() const { return m_context; }
    void setContext(AreaContext *context);
    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    SearchResultModel *results() { return &m_results; }
    bool empty() const;

    // Opens the result in row in its area; false for a row that is not there.
    Q_INVOKABLE bool openRow(int row);

signals:
    void contextChanged();
    void queryChanged();
    void emptyChanged();

private:
    void search();

    QPointer<AreaContext> m_context;
    QString m_query;
    SearchResultModel m_results;
    bool m_empty = true;
};

} // namespace tavix
