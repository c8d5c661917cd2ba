#pragma once

#include "core/async.h"
#include "screens/catalog/catalog_models.h"
#include "screens/common/area_context.h"
#include "screens/common/playable.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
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
    Q_PROPERTY(tavix::AreaContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The grid's items, with the loading and error state of the area's loads.
    Q_PROPERTY(tavix::CatalogItemModel *items READ itemModel CONSTANT)
    Q_PROPERTY(tavix::CategoryChipModel *categories READ categoryModel CONSTANT)
    // Films (or episodes, in Series) started and not finished; empty while resuming is off.
    Q_PROPERTY(tavix::ContinueWatchingModel *continueWatching READ continueWatching CONSTANT)
    // Each chip shows its Hide/Show and Move controls.
    Q_PROPERTY(bool editMode READ editMode WRITE setEditMode NOTIFY editModeChanged)
    // Hidden categories are listed again, dimmed, and their items shown.
    Q_PROPERTY(bool showHidden READ showHidden WRITE setShowHidden NOTIFY showHiddenChanged)

public:
    // Tiles aim at this width, 14 apart, 260 high.
    static constexpr qreal targetTileWidth = 210;
    static constexpr qreal tileSpacing = 14;
    static constexpr qreal tileHeight = 260;
    // Items the "Continue watching" row shows at most.
    static constexpr int continueWatchingLimit = 30;

    explicit CatalogScreenState(QObject *parent = nullptr);

    // Columns for a grid W wide inside its margins: as many as tiles of the target width fit
    // started, at least one; and the width of each tile.
    Q_INVOKABLE static int columnCount(qreal width);
    Q_INVOKABLE static qreal tileWidth(qreal width);

    Type type() const { return m_type; }
    void setType(Type type);
    AreaContext *context() const { return m_context; }
    void setContext(AreaContext *context);

    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    bool loading() const { return m_items.loading(); }
    const QString &error() const { return m_items.error(); }
    bool hasError() const { return m_items.hasError(); }
    const std::optional<QString> &selectedCategoryId() const { return m_selectedCategoryId; }
    // Every favourite, of every kind.
    FavoriteSet favorites() const { return m_context ? m_context->favorites()->all() : FavoriteSet(); }

    CatalogItemModel *itemModel() { return &m_items; }
    CategoryChipModel *categoryModel() { return &m_categories; }
    ContinueWatchingModel *continueWatching() { return &m_continue; }
    const CatalogItemModel &items() const { return m_items; }

    // Makes the first load; runs once, when the screen is created.
    void start();
    // Reloads the categories and the items of the selected category.
    Q_INVOKABLE void load();
    void selectCategory(const std::optional<QString> &id);
    // The chip in row of the strip ("Sve" is row 0). A locked category is not chosen:
    // pinWanted asks for the PIN first.
    Q_INVOKABLE void selectChip(int row);

    bool editMode() const { return m_editMode; }
    void setEditMode(bool on);
    bool showHidden() const { return m_showHidden; }
    void setShowHidden(bool on);
    // The subscriber's layout of the strip, by chip: hide, and move among the chips listed
    // (delta -1 to the left, +1 to the right). "Sve" does neither.
    Q_INVOKABLE void setChipHidden(int row, bool hidden);
    Q_INVOKABLE void moveChip(int row, int delta);
    Q_INVOKABLE bool canMoveChip(int row, int delta) const;

    QString favoriteKey(const PanelRecord &item) const { return m_items.favoriteKey(item); }
    void toggleFavorite(const PanelRecord &item);
    Q_INVOKABLE void toggleFavoriteAt(int row) { toggleFavorite(m_items.record(row)); }
    void openItem(const PanelRecord &item);
    Q_INVOKABLE void openItemAt(int row) { openItem(m_items.record(row)); }
    // Plays an item of the "Continue watching" row from where it was left.
    Q_INVOKABLE void openContinueAt(int row);
    // Reads the row again from the playback history (it follows the history by itself).
    void loadContinueWatching();
    // The download of a film of the grid: its key in the downloads (empty in Series and for a
    // film without an id), and starting it.
    Q_INVOKABLE QString downloadKeyAt(int row) const;
    Q_INVOKABLE void downloadAt(int row);

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void typeChanged();
    void contextChanged();
    void queryChanged();
    void editModeChanged();
    void showHiddenChanged();
    // The chip in row is locked: the view asks for the PIN and chooses it again once open.
    void pinWanted(int row);
    // A moved chip stands in row now.
    void chipMoved(int row);

private:
    QFuture<PanelRecords> loadCategories();
    QFuture<PanelRecords> loadItems(const std::optional<QString> &categoryId);
    void showLoading();
    void showFailure(const TavixError &error);
    void openFilm(const PanelRecord &item);
    FavoriteKind kind() const { return m_items.kind(); }
    ListFilter filter(bool showHidden) const;
    // Categories arranged, the items and "Continue watching" narrowed again.
    void relayout();
    void arrangeChips();
    void showItems();
    void showContinueWatching();
    // What the answer of categoryId (none: the whole catalogue) shows.
    void takeItems(CatalogItemsPtr items, const std::optional<QString> &categoryId);
    // Plays the film once its metadata has named its subtitles (when provider subtitles are on).
    void playFilm(const QString &id, std::function<std::optional<Playable>(QList<ProviderSubtitle>)> make);

    Type m_type = Type::Movie;
    QPointer<AreaContext> m_context;
    QString m_query;
    std::optional<QString> m_selectedCategoryId;
    CatalogItemModel m_items{FavoriteKind::Movie};
    CategoryChipModel m_categories;
    ContinueWatchingModel m_continue;
    QList<PlaybackPosition> m_continueEntries;
    PanelRecords m_panelCategories;
    ArrangedCategories m_arranged;
    CatalogItemsPtr m_answer;
    std::optional<QString> m_answerCategory;
    QString m_movedId;
    bool m_editMode = false;
    bool m_showHidden = false;
    LatestRequest m_itemsFilter;
    LatestRequest m_continueLoad;
    // Loads may overlap (a chip tapped during a refresh): only the latest one is shown, and
    // the loading state ends with it.
    LatestRequest m_latestLoad;
    // The film whose details are being fetched before it plays: a tap on it again waits for
    // them, a tap on another film supersedes it.
    std::optional<QString> m_openingFilm;
    LatestRequest m_filmOpen;
};

} // namespace tavix
