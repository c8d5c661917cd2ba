#include "screens/live_tv/channel_browser.h"

#include <QtConcurrent/QtConcurrentRun>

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

// The channel list of an answer, with its search index, made on a worker: for tens of thousands
// of channels that takes longer than a frame. An answer that shows the same as known gives
// known itself, so the same channels are not held twice.
QFuture<ChannelListPtr> channelList(const QFuture<PanelRecords> &answer, ChannelListPtr known = {})
{
    return andThen(answer, [known](PanelRecords records) {
        return QtConcurrent::run([known, records = std::move(records)]() mutable {
            if (known && sameChannels(records, known->records))
                return known;
            return ChannelList::make(std::move(records));
        });
    });
}

} // namespace

ChannelBrowser::ChannelBrowser(QObject *parent) : QObject(parent)
{
    m_channels.setLoading(true); // until the first load has answered
    m_categories.setSelection(false, std::nullopt);
}

void ChannelBrowser::setContext(AreaContext *context)
{
    disconnect(m_favoritesConnection);
    m_context = context;
    Favorites *favorites = context ? context->favorites() : nullptr;
    m_channels.setFavorites(favorites);
    if (favorites)
        m_favoritesConnection =
            connect(favorites, &Favorites::changed, this, &ChannelBrowser::takeFavorites);
    takeFavorites();
}

void ChannelBrowser::showLoading(bool on, const Wording &error)
{
    if (error.isEmpty())
        m_channels.clearError();
    else
        m_channels.setError([error] { return error.toString(); });
    m_channels.setLoading(on);
}

void ChannelBrowser::setFavoritesMode(bool on)
{
    if (m_favoritesMode == on)
        return;
    m_favoritesMode = on;
    emit favoritesModeChanged();
}

ChannelListPtr ChannelBrowser::favoriteChannels() const
{
    if (!m_context)
        return ChannelList::make({});
    return ChannelList::favoritesOf(*m_allChannels, *m_context->favorites());
}

void ChannelBrowser::takeFavorites()
{
    const int count = m_context ? int(m_context->favorites()->all().size()) : 0;
    m_categories.setFavoriteCount(count);
    // Only the rows that changed come and go: the rest keep their place and scroll.
    if (m_favoritesMode && m_initialLoaded)
        m_channels.replaceList(favoriteChannels());
    if (count != m_favoriteCount) {
        m_favoriteCount = count;
        emit favoriteCountChanged();
    }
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

void ChannelBrowser::loadInitial()
{
    if (!m_context || !m_context->ready())
        return;
    showLoading(true);
    ++m_initialLoads;

    struct Pending
    {
        std::optional<PanelRecords> categories;
        ChannelListPtr channels;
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
                setChannelList(ChannelList::make({}));
                showLoading(false, pending->failure->wording());
            }
            return;
        }
        m_initialLoaded = true;
        m_categories.setCategories(std::move(*pending->categories));
        m_allChannels = std::move(pending->channels);
        // The one search looks through every channel, sharing this list.
        if (m_context)
            m_context->setLoaded(FavoriteKind::Live,
                                 {{m_allChannels, &m_allChannels->records},
                                  {m_allChannels, &m_allChannels->names}});
        if (m_favoritesMode)
            setChannelList(favoriteChannels());
        else if (m_channelLoad.isLatest(ticket))
            setChannelList(m_allChannels);
        if (ownsColumn)
            showLoading(false);
    };
    auto failOne = [pending, finishOne](const TavixError &error) {
        if (!pending->failure)
            pending->failure.reset(error.clone());
        finishOne();
    };

    const TavixCredentials &credentials = m_context->session()->credentials();
    XtreamApi *api = m_context->api();
    deliver(api->liveCategories(credentials), this,
            [pending, finishOne](const PanelRecords &records) {
                pending->categories = records;
                finishOne();
            },
            failOne);
    deliver(channelList(api->liveStreams(credentials)), this,
            [pending, finishOne](const ChannelListPtr &list) {
                pending->channels = list;
                finishOne();
            },
            failOne);
    // The favourites mode needs the favourites read (unreadable ones cost the hearts alone).
    Favorites *favorites = m_context->favorites();
    if (favorites->loaded()) {
        finishOne();
    } else {
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(favorites, &Favorites::changed, this, [once, finishOne] {
            disconnect(*once);
            finishOne();
        });
    }
}

void ChannelBrowser::selectCategory(const std::optional<QString> &categoryId)
{
    m_selectedCategoryId = categoryId;
    setFavoritesMode(false);
    showLoading(true);
    emit listChosen();
    m_categories.setSelection(false, categoryId);

    if (!m_context || !m_context->ready())
        return;
    // After a failed start "All channels" tries the whole start again, categories included.
    if (!categoryId && !m_initialLoaded) {
        loadInitial();
        return;
    }
    deliverLatest(
        // "All channels" again, unchanged: the initial list goes on showing and the new answer
        // goes, rather than every channel held twice.
        channelList(m_context->api()->liveStreams(m_context->session()->credentials(), categoryId),
                    categoryId ? nullptr : m_allChannels),
        this, m_channelLoad,
        [this](const ChannelListPtr &list) {
            setChannelList(list);
            showLoading(false);
        },
        [this](const TavixError &error) {
            setChannelList(ChannelList::make({}));
            showLoading(false, error.wording());
        });
}

void ChannelBrowser::showFavorites()
{
    setFavoritesMode(true);
    m_selectedCategoryId.reset();
    m_channelLoad.invalidate();
    // Before the first list has arrived there is nothing to pick favourites from yet: the
    // load under way brings them, and after a failed one favourites tries it again.
    showLoading(!m_initialLoaded);
    emit listChosen();
    setChannelList(favoriteChannels());
    m_categories.setSelection(true, std::nullopt);
    if (!m_initialLoaded && m_initialLoads == 0)
        loadInitial();
}

void ChannelBrowser::toggleFavorite(const PanelRecord &channel)
{
    // The heart and the favourites list change once the store has kept it (takeFavorites).
    if (m_context)
        m_context->favorites()->toggle(favoriteKey(FavoriteKind::Live, channel));
}

void ChannelBrowser::chooseCategoryRow(int row)
{
    switch (m_categories.kind(row)) {
    case CategoryModel::AllChannels:
        selectCategory(std::nullopt);
        break;
    case CategoryModel::Favorites:
        showFavorites();
        break;
    case CategoryModel::Category:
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
