#pragma once

#include "core/panel_records.h"
#include "screens/common/list_filter.h"
#include "services/favorites.h"
#include "services/playback_history.h"
#include "ui/row_list_model.h"

#include <QAbstractListModel>
#include <QPointer>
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

// One answer's items with the search index of their names, made before they reach the grid:
// folding half a million names takes far longer than a frame, so this runs on a worker.
struct CatalogItems
{
    PanelRecords records;
    SearchIndexPtr index;
    // The ids the hearts are found by: films' stream_id, series' series_id.
    MemberTexts streamIds;
    MemberTexts seriesIds;
};
using CatalogItemsPtr = std::shared_ptr<CatalogItems>;
CatalogItemsPtr indexCatalogItems(PanelRecords records);
// The items of from that filter keeps, with their folded names; from itself when it keeps all.
CatalogItemsPtr filteredCatalogItems(const CatalogItemsPtr &from, const ListFilter &filter);

// The grid's items: the records of the last load, narrowed by the search text, with their
// favourite marks.
class CatalogItemModel : public tavix::RowListModel
{
    Q_OBJECT
    // Known to QML as the type of the screen's items, so views read its members by type.
    QML_ANONYMOUS
    // The caption of an item without name and title; also what a screen reader says for a card
    // whose caption is empty.
    Q_PROPERTY(QString namelessCaption READ namelessCaption NOTIFY relabelled)
public:
    enum Roles { CaptionRole = Qt::UserRole + 1, PosterRole, FavoriteRole };

    static QString namelessCaption() { return tr("Bez naziva"); }

    explicit CatalogItemModel(FavoriteKind kind, QObject *parent = nullptr);

    void setKind(FavoriteKind kind);
    FavoriteKind kind() const { return m_kind; }

    // Takes a new answer; the current query applies to it at once.
    void setItems(CatalogItemsPtr items);
    void setItems(PanelRecords items) { setItems(indexCatalogItems(std::move(items))); }
    const PanelRecords &items() const { return m_catalog->records; }
    // The answer shown, with its search index (shared with the one search).
    const CatalogItemsPtr &catalog() const { return m_catalog; }
    // The favourites the hearts show; followed until another is set.
    void setFavorites(const Favorites *favorites);

    QString favoriteKey(const PanelRecord &item) const { return tavix::favoriteKey(m_kind, item); }
    // The record shown in row, or a missing value for a row that is not there.
    PanelRecord record(int row) const;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant itemData(int item, int row, int role) const override;

private:
    FavoriteKind m_kind;
    CatalogItemsPtr m_catalog = std::make_shared<CatalogItems>();
    QPointer<const Favorites> m_favorites;
    QMetaObject::Connection m_favoritesConnection;
};

// The category strip: "Sve" first, then one chip per category record in the panel's order.
class CategoryChipModel : public tavix::RowListModel
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    // Hidden: dimmed, listed while hidden ones show. Locked: held back by the parental lock.
    enum Roles { LabelRole = Qt::UserRole + 1, SelectedRole, HiddenRole, LockedRole };

    explicit CategoryChipModel(QObject *parent = nullptr);

    void setCategories(PanelRecords categories);
    // What each category (in the order set) is: hidden, and held back.
    void setMarks(std::vector<bool> hidden, std::vector<bool> heldBack);
    bool isHidden(int row) const;
    bool isHeldBack(int row) const;
    void setSelected(const std::optional<QString> &id);
    // The id a chip selects: none for "Sve", else the text form of "category_id".
    std::optional<QString> idAt(int row) const;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant itemData(int item, int row, int role) const override;

private:
    PanelRecords m_categories;
    std::vector<bool> m_hidden;
    std::vector<bool> m_heldBack;
    std::optional<QString> m_selected;
};

// The "Continue watching" row: films or episodes started and not finished, the latest first,
// each with how much of it has been seen.
class ContinueWatchingModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { TitleRole = Qt::UserRole + 1, PosterRole, ProgressRole, PlaceRole };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<PlaybackPosition> entries);
    const QList<PlaybackPosition> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : count();
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<PlaybackPosition> m_entries;
};

} // namespace tavix
