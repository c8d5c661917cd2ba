#pragma once

#include "core/async.h"
#include "screens/common/area_context.h"
#include "screens/live_tv/live_tv_lists.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavix {

// The two list columns of Live TV: the categories with their search, and the channels of the
// chosen category or of the favourites, with their search and hearts. The channel column's
// model carries the loading and the load error.
class ChannelBrowser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LiveTvScreenState")

    Q_PROPERTY(tavix::CategoryModel *categories READ categories CONSTANT)
    Q_PROPERTY(tavix::ChannelModel *channels READ channels CONSTANT)
    Q_PROPERTY(bool favoritesMode READ favoritesMode NOTIFY favoritesModeChanged)
    Q_PROPERTY(int favoriteCount READ favoriteCount NOTIFY favoriteCountChanged)
    Q_PROPERTY(QString categoryQuery READ categoryQuery WRITE setCategoryQuery
                   NOTIFY categoryQueryChanged)
    Q_PROPERTY(QString channelQuery READ channelQuery WRITE setChannelQuery
                   NOTIFY channelQueryChanged)
    // Each category row shows its Hide/Show and Move controls.
    Q_PROPERTY(bool editMode READ editMode WRITE setEditMode NOTIFY editModeChanged)
    // Hidden categories and channels are listed again, dimmed.
    Q_PROPERTY(bool showHidden READ showHidden WRITE setShowHidden NOTIFY showHiddenChanged)

public:
    explicit ChannelBrowser(QObject *parent = nullptr);

    void setContext(AreaContext *context);

    CategoryModel *categories() { return &m_categories; }
    ChannelModel *channels() { return &m_channels; }

    bool loading() const { return m_channels.loading(); }
    const QString &loadError() const { return m_channels.error(); }
    bool favoritesMode() const { return m_favoritesMode; }
    // Favourites of every kind.
    int favoriteCount() const { return m_favoriteCount; }
    QString categoryQuery() const { return m_categoryQuery; }
    void setCategoryQuery(const QString &query);
    QString channelQuery() const { return m_channelQuery; }
    void setChannelQuery(const QString &query);

    const std::optional<QString> &selectedCategoryId() const { return m_selectedCategoryId; }
    const PanelRecords &allChannels() const { return m_allChannels->records; }

    // Categories, every channel and the favourites at once; the channel column shows them.
    void loadInitial();
    void selectCategory(const std::optional<QString> &categoryId);
    void showFavorites();
    void toggleFavorite(const PanelRecord &channel);

    // The same, by the row of a list as the view shows it. A category the parental lock holds
    // back is not chosen: pinWanted asks for the PIN first.
    Q_INVOKABLE void chooseCategoryRow(int row);
    Q_INVOKABLE void toggleFavoriteRow(int row);

    bool editMode() const { return m_editMode; }
    void setEditMode(bool on);
    bool showHidden() const { return m_showHidden; }
    void setShowHidden(bool on);
    // The subscriber's layout of the list, by row: categories hide and move (delta -1 up, +1
    // down, among the categories listed), channels hide. Rows that are no category or channel
    // do nothing.
    Q_INVOKABLE void setCategoryRowHidden(int row, bool hidden);
    Q_INVOKABLE void moveCategoryRow(int row, int delta);
    Q_INVOKABLE void setChannelRowHidden(int row, bool hidden);
    Q_INVOKABLE bool canMoveCategoryRow(int row, int delta) const;

signals:
    void favoritesModeChanged();
    void favoriteCountChanged();
    void categoryQueryChanged();
    void channelQueryChanged();
    // Another list was chosen for the channel column: the channel chosen before is let go.
    void listChosen();
    void editModeChanged();
    void showHiddenChanged();
    // The category in row is locked: the view asks for the PIN and chooses it again once open.
    void pinWanted(int row);
    // A moved category stands in row now: the keyboard goes with it.
    void categoryMoved(int row);

private:
    void setChannelList(ChannelListPtr list);
    void setFavoritesMode(bool on);
    // The channel column's loading and error.
    void showLoading(bool on, const Wording &error = {});
    // The favourites changed (in any area) or were read.
    void takeFavorites();
    ChannelListPtr favoriteChannels() const;
    // The layout or the lock changed, or the hidden ones are shown or not: the categories are
    // arranged again, the channel column and the one search's list narrowed again.
    void relayout();
    void arrangeCategories();
    ListFilter filter(bool showHidden) const;
    // Shows m_columnSource through the filter (on a worker for a big list).
    void showColumn();
    // Hands the one search every channel the subscriber sees.
    void publish();

    QPointer<AreaContext> m_context;
    QMetaObject::Connection m_favoritesConnection;

    CategoryModel m_categories;
    ChannelModel m_channels;

    ChannelListPtr m_allChannels = ChannelList::make({});
    // The channel column's list before the filter.
    ChannelListPtr m_columnSource = ChannelList::make({});
    PanelRecords m_panelCategories;
    ArrangedCategories m_arranged;
    QString m_movedId;
    bool m_editMode = false;
    bool m_showHidden = false;
    LatestRequest m_columnFilter;
    LatestRequest m_publishFilter;
    int m_favoriteCount = 0;
    std::optional<QString> m_selectedCategoryId;
    QString m_categoryQuery;
    QString m_channelQuery;
    bool m_initialLoaded = false;
    int m_initialLoads = 0; // in flight
    bool m_favoritesMode = false;

    LatestRequest m_channelLoad;
};

} // namespace tavix
