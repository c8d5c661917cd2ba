#include "screens/live_tv/live_tv_screen.h"

#include "screens/live_tv/guide_rules.h"
#include "screens/player/player_opener.h"
#include "screens/player/player_screen.h"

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

int ChannelZapper::currentListIndex() const
{
    return m_current < 0 || size_t(m_current) >= m_rows.size() ? -1 : m_rows[size_t(m_current)];
}

PanelRecord ChannelZapper::current() const
{
    const int index = currentListIndex();
    return index < 0 ? PanelRecord() : m_list->records[size_t(index)];
}

// ---- the screen

LiveTvScreenState::LiveTvScreenState(QObject *parent)
    : QObject(parent), m_player(new MpvPlayer(this))
{
    m_channels.setFavorites(&m_favoriteKeys);
    m_categories.setSelection(false, std::nullopt);

    connect(m_player, &MpvPlayer::failed, this, [this] {
        // Only the channel in the preview is reported; a player screen on top plays elsewhere.
        if (hasSelection() && !PlayerOpener::instance()->isOpen()) {
            m_previewError = QStringLiteral("This channel cannot be played right now.");
            emit changed();
        }
    });
    // A confirmed stop answers every wait for it or an earlier one; a stop that is never
    // confirmed holds up its own wait alone, until that wait's time limit.
    connect(m_player, &MpvPlayer::stopped, this, [this] {
        const quint64 confirmed = m_player->confirmedStop();
        std::erase_if(m_stopWaiters, [confirmed](const auto &waiter) {
            if (waiter.first > confirmed)
                return false;
            waiter.second->finish();
            return true;
        });
    });
    connect(&m_channels, &ChannelListModel::selectedRowMoved, this,
            &LiveTvScreenState::selectedRowChanged);

    // The preview falls silent while a player screen is open and plays again after it.
    PlayerOpener::instance()->setBackground(
        this, {[this] { return stopPreview(); },
               [this] {
                   if (hasSelection())
                       preview(m_selected, m_channels.selectedIndex());
               }});
}

// The player is a child: it falls silent at once and frees libmpv once the view lets go.
LiveTvScreenState::~LiveTvScreenState()
{
    PlayerOpener::instance()->clearBackground(this);
    for (const auto &waiter : std::exchange(m_stopWaiters, {}))
        waiter.second->finish();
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
    ++m_initialLoads;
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
        --m_initialLoads;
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
    // Before the first list has arrived there is nothing to pick favourites from yet: the
    // load under way brings them, and after a failed one favourites tries it again.
    m_loading = !m_initialLoaded;
    m_loadError.clear();
    clearSelection();
    setChannelList(ChannelList::favoritesOf(*m_allChannels, m_favoriteKeys));
    m_categories.setSelection(true, std::nullopt);
    emit changed();
    stopPreview();
    if (!m_initialLoaded && m_initialLoads == 0)
        loadInitial();
}

void LiveTvScreenState::toggleFavorite(const PanelRecord &channel)
{
    deliver(
        m_favoriteStore.toggle(favoriteKey(FavoriteKind::Live, channel)), this,
        [this](const FavoriteSet &favorites) {
            applyFavorites(favorites);
            // Only the rows that changed come and go: the rest keep their place and scroll.
            if (m_favoritesMode)
                m_channels.replaceList(ChannelList::favoritesOf(*m_allChannels, m_favoriteKeys));
            emit changed();
        },
        [](const TavixError &) {});
}

void LiveTvScreenState::select(const PanelRecord &channel, int listIndex)
{
    m_selected = channel;
    m_guideLoad.invalidate();
    m_guide.setListings({});
    m_previewError.clear();
    m_channels.setSelected(channel, listIndex);
}

void LiveTvScreenState::preview(const PanelRecord &channel, int listIndex)
{
    if (!m_session || channel.isMissing())
        return;
    select(channel, listIndex);
    m_videoMade = true;
    emit changed();

    const QString id = streamIdText(channel);
    // The player supersedes: quick zapping connects only to the channel chosen last. While a
    // player screen is open its stream is the only one.
    if (!PlayerOpener::instance()->isOpen())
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
    m_stopWaiters.emplace_back(m_player->stop(), waiter);
    QTimer::singleShot(stopWaitLimitMs, this, [this, waiter] {
        if (waiter->future().isFinished())
            return;
        waiter->finish();
        std::erase_if(m_stopWaiters, [&](const auto &w) { return w.second == waiter; });
    });
    return stopped;
}

void LiveTvScreenState::fullScreen()
{
    PlayerOpener *opener = PlayerOpener::instance();
    if (!hasSelection() || !m_session || opener->isOpen())
        return;
    const PanelRecord channel = m_selected;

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
    // Back from full screen, the preview shows the channel the player showed last.
    opener->open(arguments, this, [this, zapper] {
        const PanelRecord last = zapper->current();
        if (!last.isMissing())
            select(last, zapper->list() == m_channels.list() ? zapper->currentListIndex() : -1);
        zapper->deleteLater();
    });
}

void LiveTvScreenState::playCatchup(const PanelRecord &listing)
{
    PlayerOpener *opener = PlayerOpener::instance();
    if (!hasSelection() || !m_session || opener->isOpen())
        return;
    const std::optional<CatchupPlan> plan = planCatchup(listing, m_clock());
    if (!plan)
        return;
    opener->open(PlayerScreenState::arguments(
        plan->title,
        m_session->credentials().catchupUri(streamIdText(m_selected), plan->durationMinutes,
                                            plan->startText),
        false, {}));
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
    preview(m_channels.record(row), m_channels.visibleIndex(row));
}

void LiveTvScreenState::previewRowFullScreen(int row)
{
    const PanelRecord channel = m_channels.record(row);
    if (channel.isMissing() || PlayerOpener::instance()->isOpen())
        return;
    // Straight to full screen: the preview does not open the stream first; it plays, with its
    // guide, once the player has closed.
    select(channel, m_channels.visibleIndex(row));
    emit changed();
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
