#pragma once

#include "ui/search_index.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace tavix {

// The base of every list the screens show: the rows are indices into the subclass's items, so
// narrowing by search rebuilds one vector of ints. It carries the list's loading and error
// state, which the list's placeholder (ListState) binds to directly.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the screens' list models")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // What failed, in words; empty when nothing did.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit RowListModel(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    bool loading() const { return m_loading; }
    void setLoading(bool on);
    const QString &error() const { return m_error; }
    bool hasError() const { return !m_error.isEmpty(); }
    // What failed: text makes the words in the language in force, and makes them again on every
    // change of it. An empty function, or clearError(), for no failure.
    void setError(std::function<QString()> text);
    void clearError() { setError({}); }

    // The rows shown, as indices into the items, always in the items' order; the item shown in
    // row, or -1.
    const std::vector<int> &rows() const { return m_rows; }
    int itemIndex(int row) const
    {
        return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)] : -1;
    }
    // The row showing item, or -1.
    int rowOf(int item) const;

    // The query exactly as typed: neither trimmed nor split. Returns whether its folded form
    // changed (and the rows with it).
    bool setQuery(const QString &query);
    // The folded query the rows are narrowed by.
    const QString &foldedQuery() const { return m_query; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : count();
    }
    QVariant data(const QModelIndex &index, int role) const override;

signals:
    void countChanged();
    void loadingChanged();
    void errorChanged();
    // The interface language changed: every row's texts are made again, and so are texts the
    // model makes besides its rows (fallback names) and the error.
    void relabelled();

protected:
    // The value of role for the item shown in row.
    virtual QVariant itemData(int item, int row, int role) const = 0;
    // Told once new rows are in place, before the views hear of them (renewed in place: once
    // all are in, after).
    virtual void rowsReplaced() {}

    // How new rows reach the views: a reset; the old rows removed and the new inserted, so a
    // view that pools its delegates hands the ones in view over to the new rows; or in place,
    // the rows both have changed and only the difference in number inserted or removed, so a
    // view keeps its delegates where they are (for short lists whose rows are all renewed at
    // once, where the view's position means nothing across a change).
    enum class Renewal { Reset, RemoveAndInsert, InPlace };
    void setRenewal(Renewal renewal) { m_renewal = renewal; }
    // The first count items stand before the searched ones and always show (fixed entries such as
    // "All"); the search index's text i is item count + i.
    void setLeadingItems(int count) { m_leading = count; }

    // Shows these rows (a reset of the view); they must be in the items' order.
    void showRows(std::vector<int> rows);
    // Shows items (in order) from row on, or hides count rows from row on, moving the rest.
    void showItemsAt(int row, const std::vector<int> &items);
    void hideRows(int row, int count);
    // Shows every item of index that matches the query, in order; the results of the last few
    // queries are kept, so a backspace costs nothing. A new index forgets them.
    void setSearchIndex(SearchIndexPtr index);
    // A new index for the same items less some: moved[i] is the new number of item i, or -1
    // when it is gone. Only the rows of the items gone are removed; the rest keep their place.
    void narrowSearchIndex(SearchIndexPtr index, const std::vector<int> &moved);
    const SearchIndexPtr &searchIndex() const { return m_index; }
    // Narrows by the current query again (after the subclass changed its items).
    void search();
    // Announces a change of roles on every row.
    void allRowsChanged(const QList<int> &roles);

private:
    void showError();

    std::vector<int> m_rows;
    SearchIndexPtr m_index;
    QString m_query; // folded
    std::vector<std::pair<QString, std::vector<int>>> m_recent;
    Renewal m_renewal = Renewal::Reset;
    int m_leading = 0;
    bool m_loading = false;
    std::function<QString()> m_errorText;
    QString m_error;
};

} // namespace tavix
