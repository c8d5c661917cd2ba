#pragma once

#include "core/tavix_session.h"
#include "player/mpv_player.h"
#include "core/async.h"
#include "screens/live_tv/live_tv_lists.h"
#include "services/favorite_store.h"
#include "services/xtream_api.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace tavix {

// Steps through the channel list the user came from while a live channel plays full-window;
// handed to the player screen, which asks it for the previous or next channel.
class ChannelZapper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Live TV screen")
public:
    ChannelZapper(TavixCredentials credentials, ChannelListPtr list, std::vector<int> rows,
                  int current, QObject *parent = nullptr);

    // The channel delta rows away (wrapping around): {title, address}, empty when the list is.
    Q_INVOKABLE QVariantMap step(int delta);
    // The channel that plays now.
    PanelRecord current() const;
    // Its index in the list, and the list.
    int currentListIndex() const;
    const ChannelListPtr &list() const { return m_list; }

private:
    TavixCredentials m_credentials;
    ChannelListPtr m_list;
    std::vector<int> m_rows;
    int m_current;
};

// The Live TV area: categories, the searchable channel list with favourites, the preview with
// its programme guide, full-window playback and catch-up.
class LiveTvScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariant session READ sessionValue WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(tavix::XtreamApi *api READ api WRITE setApi NOTIFY apiChanged)
    Q_PROPERTY(tavix::MpvPlayer *previewPlayer READ previewPlayer CONSTANT)
    Q_PROPERTY(QAbstractListModel *categories READ categories CONSTANT)
    Q_PROPERTY(tavix::ChannelListModel *channels READ channels CONSTANT)
    Q_PROPERTY(QAbstractListModel *guide READ guide CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool favoritesMode READ favoritesMode NOTIFY changed)
    Q_PROPERTY(int favoriteCount READ favoriteCount NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString previewTitle READ previewTitle NOTIFY changed)
    Q_PROPERTY(bool catchupAvailable READ catchupAvailable NOTIFY changed)
    Q_PROPERTY(QString previewError READ previewError NOTIFY changed)
    Q_PROPERTY(bool videoMade READ videoMade NOTIFY changed)
    // Announced when the selection moves or the list it is in changes, not on other changes:
    // the view moves its keyboard row to it then and only then.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedRowChanged)
    Q_PROPERTY(QString categoryQuery READ categoryQuery WRITE setCategoryQuery NOTIFY changed)
    Q_PROPERTY(QString channelQuery READ channelQuery WRITE setChannelQuery NOTIFY changed)

public:
    explicit LiveTvScreenState(QObject *parent = nullptr);
    ~LiveTvScreenState() override;

    QVariant sessionValue() const { return QVariant::fromValue(m_session); }
    void setSession(const QVariant &session);
    void setSession(TavixSessionPtr session);
    XtreamApi *api() const { return m_api; }
    void setApi(XtreamApi *api);

    MpvPlayer *previewPlayer() const { return m_player; }
    CategoryListModel *categories() { return &m_categories; }
    ChannelListModel *channels() { return &m_channels; }
    GuideListModel *guide() { return &m_guide; }

    bool loading() const { return m_loading; }
    QString loadError() const { return m_loadError; }
    bool favoritesMode() const { return m_favoritesMode; }
    int favoriteCount() const { return int(m_favoriteKeys.size()); }
    bool hasSelection() const { return !m_selected.isMissing(); }
    QString previewTitle() const;
    bool catchupAvailable() const;
    QString previewError() const { return m_previewError; }
    bool videoMade() const { return m_videoMade; }
    int selectedRow() const { return m_channels.selectedRow(); }
    QString categoryQuery() const { return m_categoryQuery; }
    void setCategoryQuery(const QString &query);
    QString channelQuery() const { return m_channelQuery; }
    void setChannelQuery(const QString &query);

    const std::optional<QString> &selectedCategoryId() const { return m_selectedCategoryId; }
    const PanelRecord &selectedChannel() const { return m_selected; }
    const PanelRecords &allChannels() const { return m_allChannels->records; }
    const FavoriteSet &favorites() const { return m_favorites; }

    // The screen's operations.
    Q_INVOKABLE void start();
    void loadInitial();
    void selectCategory(const std::optional<QString> &categoryId);
    void showFavorites();
    void toggleFavorite(const PanelRecord &channel);
    // Selects the channel and loads its guide; plays it unless a player screen is open.
    void preview(const PanelRecord &channel, int listIndex = -1);
    void fullScreen();
    void playCatchup(const PanelRecord &listing);

    // The same, by the row of a list as the view shows it.
    Q_INVOKABLE void chooseCategoryRow(int row);
    Q_INVOKABLE void previewRow(int row);
    Q_INVOKABLE void previewRowFullScreen(int row);
    Q_INVOKABLE void toggleFavoriteRow(int row);
    Q_INVOKABLE void playCatchupRow(int row);
    Q_INVOKABLE void fullScreenSelected() { fullScreen(); }

    // The clock of catch-up's "not in the future" (tests set it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
signals:
    void sessionChanged();
    void apiChanged();
    void changed();
    void selectedRowChanged();

private:
    void setChannelList(ChannelListPtr list);
    void clearSelection();
    // The channel becomes the selection: its row highlighted, the last one's guide and error gone.
    void select(const PanelRecord &channel, int listIndex);
    QFuture<void> stopPreview();
    void applyFavorites(FavoriteSet favorites);

    TavixSessionPtr m_session;
    QPointer<XtreamApi> m_api;
    FavoriteStore m_favoriteStore;
    MpvPlayer *m_player;

    CategoryListModel m_categories;
    ChannelListModel m_channels;
    GuideListModel m_guide;

    ChannelListPtr m_allChannels = ChannelList::make({});
    FavoriteSet m_favorites;
    QSet<QString> m_favoriteKeys;
    std::optional<QString> m_selectedCategoryId;
    PanelRecord m_selected;
    QString m_categoryQuery;
    QString m_channelQuery;
    bool m_loading = true;
    bool m_initialLoaded = false;
    int m_initialLoads = 0; // in flight
    bool m_started = false;
    QString m_loadError;
    bool m_favoritesMode = false;
    bool m_videoMade = false;
    QString m_previewError;

    LatestRequest m_channelLoad;
    LatestRequest m_guideLoad;
    // Each wait for the preview to fall silent, with the number of the stop it waits for.
    std::vector<std::pair<quint64, std::shared_ptr<QPromise<void>>>> m_stopWaiters;

    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};

} // namespace tavix
