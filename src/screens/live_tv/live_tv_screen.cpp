#include "screens/live_tv/live_tv_screen.h"

#include "screens/live_tv/guide_rules.h"
#include "screens/player/player_screen.h"
#include "ui/navigator.h"

#include <QTimer>

namespace tavix {

namespace {

// A stop that the player never confirms must not keep the user from playing anything.
constexpr int stopWaitLimitMs = 10000;

QString streamIdText(const PanelRecord &channel)
{
    return channel.member("stream_id").textForm();
}

// Whether two channel lists show the same: every member the screen reads is equal, in order.
bool sameChannels(const PanelRecords &a, const PanelRecords &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (const char *key : {"stream_id", "name", "stream_icon", "tv_archive"})
            if (!a[i].member(key).equalJson(b[i].member(key)))
                return false;
    return true;
}

} // namespace

// ---- channel up/down in the full-window player

ChannelZapper::ChannelZapper(TavixCredentials credentials, ChannelListPtr list,
                             std::vector<int> rows, int current, QObject *parent)
    : QObject(parent), m_credentials(std::move(credentials)), m_list(std::move(list)),
      m_rows(std::move(rows)), m_current(current)
{
}

QVariantMap ChannelZapper::step(int delta)
{
    const int n = int(m_rows.size());
    if (n == 0)
        return {};
    m_current = ((m_current + delta) % n + n) % n;
    const PanelRecord channel = current();
    return {{QStringLiteral("title"), shownTextOr(channel, {"name"}, QStringLiteral("Live TV"))},
            {QStringLiteral("address"), m_credentials.liveStreamUri(streamIdText(channel))}};
}

PanelRecord ChannelZapper::current() const
{
    if (m_current < 0 || size_t(m_current) >= m_rows.size())
        return {};
    return m_list->records[size_t(m_rows[size_t(m_current)])];
}

// ---- the screen

LiveTvScreenState::LiveTvScreenState(QObject *parent)
    : QObject(parent), m_player(new MpvPlayer(this))
{
    m_channels.setFavorites(&m_favoriteKeys);
    m_categories.setSelection(false, std::nullopt);

    connect(m_player, &MpvPlayer::failed, this, [this] {
        // Only the channel in the preview is reported; a player screen on top plays elsewhere.
        if (hasSelection() && !m_playerOpen) {
            m_previewError = QStringLiteral("This channel cannot be played right now.");
            emit changed();
        }
    });
    connect(m_player, &MpvPlayer::stopped, this, [this] {
        if (--m_pendingStops > 0)
            return;
        m_pendingStops = 0;
        for (const auto &waiter : std::exchange(m_stopWaiters, {}))
            waiter->finish();
    });
}

// The player is a child: it falls silent at once and frees libmpv once the view lets go.
LiveTvScreenState::~LiveTvScreenState()
{
    for (const auto &waiter : std::exchange(m_stopWaiters, {}))
        waiter->finish();
}

void LiveTvScreenState::setSession(const QVariant &session)
{
    setSession(session.value<TavixSessionPtr>());
}

void LiveTvScreenState::setSession(TavixSessionPtr session)
{
    m_session = std::move(session);
    emit sessionChanged();
}

void LiveTvScreenState::setApi(XtreamApi *api)
{
    m_api = api;
    emit apiChanged();
}

QString LiveTvScreenState::previewTitle() const
{
    return hasSelection() ? shownTextOr(m_selected, {"name"}, QStringLiteral("Live preview"))
                          : QStringLiteral("Live preview");
}

bool LiveTvScreenState::catchupAvailable() const
{
    return hasSelection() && m_selected.member("tv_archive").textForm() == QLatin1String("1");
}

void LiveTvScreenState::setCategoryQuery(const QString &query)
{
    if (query == m_categoryQuery)
        return;
    m_categoryQuery = query;
    m_categories.setQuery(query);
    emit changed();
}

void LiveTvScreenState::setChannelQuery(const QString &query)
{
    if (query == m_channelQuery)
        return;
    m_channelQuery = query;
    m_channels.setQuery(query);
    emit changed();
}

void LiveTvScreenState::start()
{
    if (m_started || !m_session || !m_api)
        return;
    m_started = true;
    loadInitial();
}

void LiveTvScreenState::setChannelList(ChannelListPtr list)
{
    m_channels.setList(std::move(list));
}

void LiveTvScreenState::applyFavorites(FavoriteSet favorites)
{
    m_favorites = std::move(favorites);
    m_favoriteKeys = QSet<QString>(m_favorites.begin(), m_favorites.end());
    m_categories.setFavoriteCount(int(m_favoriteKeys.size()));
    m_channels.favoritesChanged();
}

void LiveTvScreenState::loadInitial()
{
    if (!m_session || !m_api)
        return;
    m_loading = true;
    m_loadError.clear();
    emit changed();

    struct Pending
    {
        std::optional<PanelRecords> categories;
        std::optional<PanelRecords> channels;
        FavoriteSet favorites;
        std::unique_ptr<TavixError> failure;
        int left = 3;
    };
    auto pending = std::make_shared<Pending>();
    const LatestRequest::Ticket ticket = m_channelLoad.start();

    auto finishOne = [this, pending, ticket] {
        if (--pending->left > 0)
            return;
        // A selection made meanwhile owns the channel column; the rest of the load still counts.
        const bool ownsColumn = m_channelLoad.isLatest(ticket) || m_favoritesMode;
        if (pending->failure) {
            if (ownsColumn) {
                m_loading = false;
                m_loadError = pending->failure->message();
                setChannelList(ChannelList::make({}));
                emit changed();
            }
            return;
        }
        m_initialLoaded = true;
        m_categories.setCategories(std::move(*pending->categories));
        m_allChannels = ChannelList::make(std::move(*pending->channels));
        applyFavorites(std::move(pending->favorites));
        if (m_favoritesMode)
            setChannelList(ChannelList::favoritesOf(*m_allChannels, m_favoriteKeys));
        else if (m_channelLoad.isLatest(ticket))
            setChannelList(m_allChannels);
        if (ownsColumn) {
            m_loading = false;
            m_loadError.clear();
        }
        emit changed();
    };
    auto failOne = [pending, finishOne](const TavixError &error) {
        if (!pending->failure)
            pending->failure.reset(error.clone());
        finishOne();
    };

    const TavixCredentials &credentials = m_session->credentials();
    deliver(m_api->liveCategories(credentials), this,
            [pending, finishOne](const PanelRecords &records) {
                pending->categories = records;
                finishOne();
            },
            failOne);
    deliver(m_api->liveStreams(credentials), this,
            [pending, finishOne](const PanelRecords &records) {
                pending->channels = records;
                finishOne();
            },
            failOne);
    // Unreadable favourites cost the hearts, not the channels.
    deliver(m_favoriteStore.read(), this,
            [pending, finishOne](const FavoriteSet &favorites) {
                pending->favorites = favorites;
                finishOne();
            },
            [finishOne](const TavixError &) { finishOne(); });
}

void LiveTvScreenState::clearSelection()
{
    m_selected = {};
    m_guideLoad.invalidate();
    m_guide.setListings({});
    m_previewError.clear();
    m_channels.setSelected({});
}

void LiveTvScreenState::selectCategory(const std::optional<QString> &categoryId)
{
    m_selectedCategoryId = categoryId;
    m_favoritesMode = false;
    m_loading = true;
    m_loadError.clear();
    clearSelection();
    m_categories.setSelection(false, categoryId);
    emit changed();
    stopPreview();

    if (!m_session || !m_api)
        return;
    // After a failed start "All channels" tries the whole start again, categories included.
    if (!categoryId && !m_initialLoaded) {
        loadInitial();
        return;
    }
    deliverLatest(
        m_api->liveStreams(m_session->credentials(), categoryId), this, m_channelLoad,
        [this, categoryId](const PanelRecords &records) {
            // "All channels" again, unchanged: keep showing the initial list and let the new
            // answer go, rather than holding every channel twice.
            if (!categoryId && sameChannels(records, m_allChannels->records))
                setChannelList(m_allChannels);
            else
                setChannelList(ChannelList::make(records));
            m_loading = false;
            emit changed();
        },
        [this](const TavixError &error) {
            setChannelList(ChannelList::make({}));
            m_loading = false;
            m_loadError = error.message();
            emit changed();
        });
}

void LiveTvScreenState::showFavorites()
{
    m_favoritesMode = true;
    m_selectedCategoryId.reset();
    m_channelLoad.invalidate();
    // Before the first list has arrived there is nothing to pick favourites from yet.
    m_loading = !m_initialLoaded;
    m_loadError.clear();
    clearSelection();
    setChannelList(ChannelList::favoritesOf(*m_allChannels, m_favoriteKeys));
    m_categories.setSelection(true, std::nullopt);
    emit changed();
    stopPreview();
}

void LiveTvScreenState::toggleFavorite(const PanelRecord &channel)
{
    deliver(
        m_favoriteStore.toggle(favoriteKey(FavoriteKind::Live, channel)), this,
        [this](const FavoriteSet &favorites) {
            applyFavorites(favorites);
            if (m_favoritesMode)
                setChannelList(ChannelList::favoritesOf(*m_allChannels, m_favoriteKeys));
            emit changed();
        },
        [](const TavixError &) {});
}

void LiveTvScreenState::preview(const PanelRecord &channel)
{
    if (!m_session || channel.isMissing())
        return;
    m_selected = channel;
    m_guide.setListings({});
    m_previewError.clear();
    m_videoMade = true;
    m_channels.setSelected(channel);
    emit changed();

    const QString id = streamIdText(channel);
    // The player supersedes: quick zapping connects only to the channel chosen last.
    m_player->open(m_session->credentials().liveStreamUri(id).toString(QUrl::FullyEncoded));
    if (!m_api)
        return;
    const PanelValue streamId = channel.member("stream_id");
    deliverLatest(
        m_api->shortEpg(m_session->credentials(), id), this, m_guideLoad,
        [this, streamId](const PanelRecords &listings) {
            if (m_selected.isMissing() || !m_selected.member("stream_id").equalJson(streamId))
                return;
            m_guide.setListings(listings);
            emit changed();
        },
        [](const TavixError &) {});
}

QFuture<void> LiveTvScreenState::stopPreview()
{
    auto waiter = std::make_shared<QPromise<void>>();
    QFuture<void> stopped = waiter->future();
    waiter->start();
    if (!m_player->core()) {
        waiter->finish();
        return stopped;
    }
    ++m_pendingStops;
    m_stopWaiters.push_back(waiter);
    m_player->stop();
    QTimer::singleShot(stopWaitLimitMs, this, [this, waiter] {
        if (waiter->future().isFinished())
            return;
        waiter->finish();
        std::erase(m_stopWaiters, waiter);
    });
    return stopped;
}

void LiveTvScreenState::fullScreen()
{
    if (!hasSelection() || !m_session || m_playerOpen)
        return;
    const PanelRecord channel = m_selected;
    m_playerOpen = true;

    // Channel up/down walks the list as the user sees it now; a channel no longer in it is
    // the only one.
    ChannelZapper *zapper;
    if (m_channels.selectedRow() >= 0)
        zapper = new ChannelZapper(m_session->credentials(), m_channels.list(),
                                   m_channels.visible(), m_channels.selectedRow(), this);
    else
        zapper = new ChannelZapper(m_session->credentials(), ChannelList::make({channel}), {0}, 0,
                                   this);

    QVariantMap arguments = PlayerScreenState::arguments(
        shownTextOr(channel, {"name"}, QStringLiteral("Live TV")),
        m_session->credentials().liveStreamUri(streamIdText(channel)), true, {});
    arguments.insert(QStringLiteral("zapper"), QVariant::fromValue<QObject *>(zapper));
    deliver(stopPreview(), this,
            [this, arguments, channel, zapper] { openPlayer(arguments, channel, zapper); },
            [this, arguments, channel, zapper](const TavixError &) {
                openPlayer(arguments, channel, zapper);
            });
}

void LiveTvScreenState::playCatchup(const PanelRecord &listing)
{
    if (!hasSelection() || !m_session || m_playerOpen)
        return;
    const std::optional<CatchupPlan> plan = planCatchup(listing, m_clock());
    if (!plan)
        return;
    const PanelRecord channel = m_selected;
    m_playerOpen = true;
    const QVariantMap arguments = PlayerScreenState::arguments(
        plan->title,
        m_session->credentials().catchupUri(streamIdText(channel), plan->durationMinutes,
                                            plan->startText),
        false, {});
    deliver(stopPreview(), this,
            [this, arguments, channel] { openPlayer(arguments, channel, nullptr); },
            [this, arguments, channel](const TavixError &) { openPlayer(arguments, channel, nullptr); });
}

void LiveTvScreenState::openPlayer(const QVariantMap &arguments, const PanelRecord &returnTo,
                                   ChannelZapper *zapper)
{
    const QFuture<void> closed = m_openPlayer
                                     ? m_openPlayer(arguments)
                                     : Navigator::instance()->push(QStringLiteral("PlayerScreen"),
                                                                   arguments);
    auto back = [this, returnTo, zapper] {
        m_playerOpen = false;
        PanelRecord channel = returnTo;
        if (zapper) {
            if (!zapper->current().isMissing())
                channel = zapper->current();
            zapper->deleteLater();
        }
        preview(channel);
    };
    deliver(closed, this, back, [back](const TavixError &) { back(); });
}

// ---- by row

void LiveTvScreenState::chooseCategoryRow(int row)
{
    switch (m_categories.kind(row)) {
    case CategoryListModel::AllChannels:
        selectCategory(std::nullopt);
        break;
    case CategoryListModel::Favorites:
        showFavorites();
        break;
    case CategoryListModel::Category:
        if (row < m_categories.rowCount())
            selectCategory(m_categories.categoryId(row));
        break;
    }
}

void LiveTvScreenState::previewRow(int row)
{
    preview(m_channels.record(row));
}

void LiveTvScreenState::previewRowFullScreen(int row)
{
    const PanelRecord channel = m_channels.record(row);
    if (channel.isMissing())
        return;
    preview(channel);
    fullScreen();
}

void LiveTvScreenState::toggleFavoriteRow(int row)
{
    const PanelRecord channel = m_channels.record(row);
    if (!channel.isMissing())
        toggleFavorite(channel);
}

void LiveTvScreenState::playCatchupRow(int row)
{
    if (row >= 0 && size_t(row) < m_guide.listings().size())
        playCatchup(m_guide.listings()[size_t(row)]);
}

} // namespace tavix
