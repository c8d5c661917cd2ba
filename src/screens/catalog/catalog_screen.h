#pragma once

#include "core/async.h"
#include "core/tavix_session.h"
#include "screens/catalog/catalog_models.h"
#include "services/favorite_store.h"
#include "services/xtream_api.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavix {

// The Movies or Series area: categories, the items of the chosen category narrowed by the
// search text, favourite marks, and opening an item (a film plays, a series shows its seasons).
// Loads start when the screen is created; the state outlives switching between areas.
class CatalogScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    enum class Type { Movie, Series };
    Q_ENUM(Type)

private:
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QVariant session READ sessionValue WRITE setSession NOTIFY sessionChanged)
    // The shell's panel client (a QObject for QML, which knows no XtreamApi type).
    Q_PROPERTY(QObject *api READ apiObject WRITE setApiObject NOTIFY apiChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(tavix::CatalogItemModel *items READ itemModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *categories READ categoryModel CONSTANT)

public:
    // Tiles aim at this width, 14 apart, 260 high.
    static constexpr qreal targetTileWidth = 210;
    static constexpr qreal tileSpacing = 14;
    static constexpr qreal tileHeight = 260;

    explicit CatalogScreenState(QObject *parent = nullptr);

    // Columns for a grid W wide inside its margins: as many as tiles of the target width fit
    // started, at least one; and the width of each tile.
    Q_INVOKABLE static int columnCount(qreal width);
    Q_INVOKABLE static qreal tileWidth(qreal width);

    Type type() const { return m_type; }
    void setType(Type type);
    QVariant sessionValue() const { return QVariant::fromValue(m_session); }
    void setSession(const QVariant &session);
    void setSession(TavixSessionPtr session);
    XtreamApi *api() const { return m_api; }
    void setApi(XtreamApi *api);
    QObject *apiObject() const { return m_api; }
    void setApiObject(QObject *api) { setApi(qobject_cast<XtreamApi *>(api)); }

    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    bool loading() const { return m_loading; }
    QString error() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    const std::optional<QString> &selectedCategoryId() const { return m_selectedCategoryId; }
    const QStringList &favorites() const { return m_favorites; }

    CatalogItemModel *itemModel() { return &m_items; }
    CategoryChipModel *categoryModel() { return &m_categories; }
    const CatalogItemModel &items() const { return m_items; }

    // Reads the favourites and makes the first load; runs once, when the screen is created.
    void start();
    // Reloads the categories and the items of the selected category.
    Q_INVOKABLE void load();
    void selectCategory(const std::optional<QString> &id);
    // The chip in row of the strip ("Sve" is row 0).
    Q_INVOKABLE void selectChip(int row);

    QString favoriteKey(const PanelRecord &item) const { return m_items.favoriteKey(item); }
    void toggleFavorite(const PanelRecord &item);
    Q_INVOKABLE void toggleFavoriteAt(int row) { toggleFavorite(m_items.record(row)); }
    void openItem(const PanelRecord &item);
    Q_INVOKABLE void openItemAt(int row) { openItem(m_items.record(row)); }

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void typeChanged();
    void sessionChanged();
    void apiChanged();
    void queryChanged();
    void loadingChanged();
    void errorChanged();
    void favoritesChanged();

private:
    QFuture<PanelRecords> loadCategories();
    QFuture<PanelRecords> loadItems(const std::optional<QString> &categoryId);
    void setLoading(bool on);
    void setError(const std::optional<QString> &text);
    void setFavorites(const QStringList &favorites);
    void openFilm(const PanelRecord &item);

    Type m_type = Type::Movie;
    TavixSessionPtr m_session;
    QPointer<XtreamApi> m_api;
    QString m_query;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<QString> m_selectedCategoryId;
    QStringList m_favorites;
    CatalogItemModel m_items{FavoriteKind::Movie};
    CategoryChipModel m_categories;
    // Loads may overlap (a chip tapped during a refresh): only the latest one is shown, and
    // the loading state ends with it.
    LatestRequest m_latestLoad;
    // The film whose details are being fetched before it plays: a tap on it again waits for
    // them, a tap on another film supersedes it.
    std::optional<QString> m_openingFilm;
    LatestRequest m_filmOpen;
};

} // namespace tavix
