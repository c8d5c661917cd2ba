#pragma once

#include "core/async.h"
#include "core/tavix_session.h"
#include "screens/live_tv/live_tv_lists.h"
#include "services/favorite_store.h"
#include "services/xtream_api.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavix {

// The two list columns of Live TV: the categories with their search, and the channels of the
// chosen category or of the favourites, with their search, hearts, loading and load error.
class ChannelBrowser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LiveTvScreenState")

    Q_PROPERTY(QAbstractListModel *categories READ categories CONSTANT)
    Q_PROPERTY(QAbstractListModel *channels READ channels CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)
    Q_PROPERTY(bool favoritesMode READ favoritesMode NOTIFY favoritesModeChanged)
    Q_PROPERTY(int favoriteCount READ favoriteCount NOTIFY favoriteCountChanged)
    Q_PROPERTY(QString categoryQuery READ categoryQuery WRITE setCategoryQuery
                   NOTIFY categoryQueryChanged)
    Q_PROPERTY(QString channelQuery READ channelQuery WRITE setChannelQuery
                   NOTIFY channelQueryChanged)

public:
    explicit ChannelBrowser(QObject *parent = nullptr);

    void setSession(TavixSessionPtr session) { m_session = std::move(session); }
    void setApi(XtreamApi *api) { m_api = api; }

    CategoryListModel *categories() { return &m_categories; }
    ChannelListModel *channels() { return &m_channels; }

    bool loading() const { return m_loading; }
    QString loadError() const { return m_loadError; }
    bool favoritesMode() const { return m_favoritesMode; }
    int favoriteCount() const { return int(m_favoriteKeys.size()); }
    QString categoryQuery() const { return m_categoryQuery; }
    void setCategoryQuery(const QString &query);
    QString channelQuery() const { return m_channelQuery; }
    void setChannelQuery(const QString &query);

    const std::optional<QString> &selectedCategoryId() const { return m_selectedCategoryId; }
    const PanelRecords &allChannels() const { return m_allChannels->records; }
    const FavoriteSet &favorites() const { return m_favorites; }

    // Categories, every channel and the favourites at once; the channel column shows them.
    void loadInitial();
    void selectCategory(const std::optional<QString> &categoryId);
    void showFavorites();
    void toggleFavorite(const PanelRecord &channel);

    // The same, by the row of a list as the view shows it.
    Q_INVOKABLE void chooseCategoryRow(int row);
    Q_INVOKABLE void toggleFavoriteRow(int row);

signals:
    void loadingChanged();
    void loadErrorChanged();
    void favoritesModeChanged();
    void favoriteCountChanged();
    void categoryQueryChanged();
    void channelQueryChanged();
    // Another list was chosen for the channel column: the channel chosen before is let go.
    void listChosen();

private:
    // What the view reads besides the queries, taken before a change so that only the members
    // whose value changed are announced after it.
    struct Shown
    {
        bool loading;
        QString loadError;
        bool favoritesMode;
        int favoriteCount;
    };
    Shown shown() const;
    void announce(const Shown &before);

    void setChannelList(ChannelListPtr list);
    void applyFavorites(FavoriteSet favorites);

    TavixSessionPtr m_session;
    QPointer<XtreamApi> m_api;
    FavoriteStore m_favoriteStore;

    CategoryListModel m_categories;
    ChannelListModel m_channels;

    ChannelListPtr m_allChannels = ChannelList::make({});
    FavoriteSet m_favorites;
    QSet<QString> m_favoriteKeys;
    std::optional<QString> m_selectedCategoryId;
    QString m_categoryQuery;
    QString m_channelQuery;
    bool m_loading = true;
    bool m_initialLoaded = false;
    int m_initialLoads = 0; // in flight
    QString m_loadError;
    bool m_favoritesMode = false;

    LatestRequest m_channelLoad;
};

} // namespace tavix
