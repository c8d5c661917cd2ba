#include "screens/live_tv/channel_browser.h"

namespace tavix {

namespace {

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

ChannelBrowser::ChannelBrowser(QObject *parent) : QObject(parent)
{
    m_channels.setFavorites(&m_favoriteKeys);
    m_categories.setSelection(false, std::nullopt);
}

ChannelBrowser::Shown ChannelBrowser::shown() const
{
    return {m_loading, m_loadError, m_favoritesMode, favoriteCount()};
}

void ChannelBrowser::announce(const Shown &before)
{
    if (before.loading != m_loading)
        emit loadingChanged();
    if (before.loadError != m_loadError)
        emit loadErrorChanged();
    if (before.favoritesMode != m_favoritesMode)
        emit favoritesModeChanged();
    if (before.favoriteCount != favoriteCount())
        emit favoriteCountChanged();
}

void ChannelBrowser::setCategoryQuery(const QString &query)
{
    if (query == m_categoryQuery)
        return;
    m_categoryQuery = query;
    m_categories.setQuery(query);
    emit categoryQueryChanged();
}

void ChannelBrowser::setChannelQuery(const QString &query)
{
    if (query == m_channelQuery)
        return;
    m_channelQuery = query;
    m_channels.setQuery(query);
    emit channelQueryChanged();
}

void ChannelBrowser::setChannelList(ChannelListPtr list)
{
    m_channels.setList(std::move(list));
}

void ChannelBrowser::applyFavorites(FavoriteSet favorites)
{
    m_favorites = std::move(favorites);
    m_favoriteKeys = QSet<QString>(m_favorites.begin(), m_favorites.end());
    m_categories.setFavoriteCount(int(m_favoriteKeys.size()));
    m_channels.favoritesChanged();
}

void ChannelBrowser::loadInitial()
{
    if (!m_session || !m_api)
        return;
    const Shown before = shown();
    m_loading = true;
    m_loadError.clear();
    ++m_initialLoads;
    announce(before);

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
        const Shown before = shown();
        // A selection made meanwhile owns the channel column; the rest of the load still counts.
        const bool ownsColumn = m_channelLoad.isLatest(ticket) || m_favoritesMode;
        if (pending->failure) {
            if (ownsColumn) {
                m_loading = false;
                m_loadError = pending->failure->message();
                setChannelList(ChannelList::make({}));
                announce(before);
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
        announce(before);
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

void ChannelBrowser::selectCategory(const std::optional<QString> &categoryId)
{
    const Shown before = shown();
    m_selectedCategoryId = categoryId;
    m_favoritesMode = false;
    m_loading = true;
    m_loadError.clear();
    emit listChosen();
    m_categories.setSelection(false, categoryId);
    announce(before);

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
            const Shown before = shown();
            m_loading = false;
            announce(before);
        },
        [this](const TavixError &error) {
            setChannelList(ChannelList::make({}));
            const Shown before = shown();
            m_loading = false;
            m_loadError = error.message();
            announce(before);
        });
}

void ChannelBrowser::showFavorites()
{
    const Shown before = shown();
    m_favoritesMode = true;
    m_selectedCategoryId.reset();
    m_channelLoad.invalidate();
    // Before the first list has arrived there is nothing to pick favourites from yet: the
    // load under way brings them, and after a failed one favourites tries it again.
    m_loading = !m_initialLoaded;
    m_loadError.clear();
    emit listChosen();
    setChannelList(ChannelList::favoritesOf(*m_allChannels, m_favoriteKeys));
    m_categories.setSelection(true, std::nullopt);
    announce(before);
    if (!m_initialLoaded && m_initialLoads == 0)
        loadInitial();
}

void ChannelBrowser::toggleFavorite(const PanelRecord &channel)
{
    deliver(
        m_favoriteStore.toggle(favoriteKey(FavoriteKind::Live, channel)), this,
        [this](const FavoriteSet &favorites) {
            const Shown before = shown();
            applyFavorites(favorites);
            // Only the rows that changed come and go: the rest keep their place and scroll.
            if (m_favoritesMode)
                m_channels.replaceList(ChannelList::favoritesOf(*m_allChannels, m_favoriteKeys));
            announce(before);
        },
        [](const TavixError &) {});
}

void ChannelBrowser::chooseCategoryRow(int row)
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

void ChannelBrowser::toggleFavoriteRow(int row)
{
    const PanelRecord channel = m_channels.record(row);
    if (!channel.isMissing())
        toggleFavorite(channel);
}

} // namespace tavix
