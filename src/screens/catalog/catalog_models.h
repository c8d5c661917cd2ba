#pragma once

#include "core/panel_records.h"
#include "services/favorite_store.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <QUrl>

#include <optional>
#include <vector>

namespace tavix {

// The poster of a film or series: the text form of "stream_icon", else of "cover", as a network
// address; empty when there is none or it is not an absolute http(s) address (a relative path or
// "HTTP://…" gets the placeholder, and nothing from the panel is ever read as a local file).
QUrl posterAddress(const PanelRecord &item);

// The caption of a card: "name", else "title", else "Bez naziva".
QString catalogCaption(const PanelRecord &item);

// The grid's items: the records of the last load, narrowed by the search text. Rows are indices
// into the records, so a search keystroke rebuilds one vector of ints and resets the model.
class CatalogItemModel : public QAbstractListModel
{
    Q_OBJECT
    // Known to QML as the type of the screen's items, so views read its members by type.
    QML_ANONYMOUS
    // The caption of an item without name and title; also what a screen reader says for a card
    // whose caption is empty.
    Q_PROPERTY(QString namelessCaption READ namelessCaption CONSTANT)
public:
    enum Roles { CaptionRole = Qt::UserRole + 1, PosterRole, FavoriteRole };

    static QString namelessCaption() { return QStringLiteral("Bez naziva"); }

    explicit CatalogItemModel(FavoriteKind kind, QObject *parent = nullptr);

    void setKind(FavoriteKind kind);
    FavoriteKind kind() const { return m_kind; }

    // Takes a new answer; the current query applies to it at once.
    void setItems(PanelRecords items);
    const PanelRecords &items() const { return m_items; }
    // The query exactly as typed: neither trimmed nor split; compared in lower case.
    void setQuery(const QString &query);
    void setFavorites(const QSet<QString> &favorites);

    QString favoriteKey(const PanelRecord &item) const { return tavix::favoriteKey(m_kind, item); }
    // The record shown in row, or a missing value for a row that is not there.
    PanelRecord record(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void filter();

    FavoriteKind m_kind;
    PanelRecords m_items;
    // The lower-case search texts of all items, each followed by a NUL that no typed query holds,
    // so one scan of the whole text finds the matches; item i starts at m_offsets[i].
    QString m_folded;
    std::vector<qsizetype> m_offsets;
    QString m_foldedQuery;
    std::vector<int> m_visible;
    // The results of the last few queries: a backspace goes back to one of them at no cost.
    std::vector<std::pair<QString, std::vector<int>>> m_recent;
    QSet<QString> m_favorites;
};

// The category strip: "Sve" first, then one chip per category record in the panel's order.
class CategoryChipModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { LabelRole = Qt::UserRole + 1, SelectedRole };

    using QAbstractListModel::QAbstractListModel;

    void setCategories(PanelRecords categories);
    void setSelected(const std::optional<QString> &id);
    // The id a chip selects: none for "Sve", else the text form of "category_id".
    std::optional<QString> idAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    PanelRecords m_categories;
    std::optional<QString> m_selected;
};

} // namespace tavix
