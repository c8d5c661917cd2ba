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
    if (m_context) {
        disconnect(m_context->layouts(), nullptr, this, nullptr);
        disconnect(m_context->parentalLock(), nullptr, this, nullptr);
    }
    m_context = context;
    if (context) {
        connect(context->layouts(), &ListLayouts::changed, this, [this](FavoriteKind kind) {
            if (kind == FavoriteKind::Live)
                relayout();
        });
        connect(context->parentalLock(), &ParentalLock::changed, this, &ChannelBrowser::relayout);
    }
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
    // Only the rows that changed come and go: the rest keep their place and scroll. Favourites
    // are few: they are narrowed here.
    if (m_favoritesMode && m_initialLoaded) {
        m_columnFilter.invalidate();
        m_columnSource = favoriteChannels();
        m_channels.replaceList(ChannelList::filtered(m_columnSource, filter(m_showHidden)));
    }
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
    m_columnSource = std::move(list);
    showColumn();
}

ListFilter ChannelBrowser::filter(bool showHidden) const
{
    if (!m_context)
        return {};
    return ListFilter::of(FavoriteKind::Live, m_context->layouts()->layout(FavoriteKind::Live),
                          m_context->parentalLock(), m_panelCategories, showHidden);
}

void ChannelBrowser::showColumn()
{
    const ListFilter shown = filter(m_showHidden);
    m_channels.setMarks(shown);
    // A list this long narrows within a frame; a longer one on a worker, the old rows showing
    // until it is done.
    constexpr size_t narrowedAtOnce = 5000;
    if (shown.keepsAll() || m_columnSource->records.size() <= narrowedAtOnce) {
        m_columnFilter.invalidate();
        m_channels.setList(ChannelList::filtered(m_columnSource, shown));
        return;
    }
    deliverLatest(QtConcurrent::run([source = m_columnSource, shown] {
                      return ChannelList::filtered(source, shown);
                  }),
                  this, m_columnFilter,
                  [this](const ChannelListPtr &list) { m_channels.setList(list); },
                  [](const TavixError &) {});
}

void ChannelBrowser::publish()
{
    if (!m_context || !m_initialLoaded)
        return;
    // Hidden and held back are out of the one search, whatever the list shows.
    const ListFilter searched = filter(false);
    const auto hand = [this](const ChannelListPtr &list) {
        if (m_context)
            m_context->setLoaded(FavoriteKind::Live,
                                 {{list, &list->records}, {list, &list->names}});
    };
    if (searched.keepsAll()) {
        m_publishFilter.invalidate();
        hand(m_allChannels);
        return;
    }
    deliverLatest(QtConcurrent::run([all = m_allChannels, searched] {
                      return ChannelList::filtered(all, searched);
                  }),
                  this, m_publishFilter, hand, [](const TavixError &) {});
}

void ChannelBrowser::arrangeCategories()
{
    if (!m_context)
        return;
    m_arranged = ArrangedCategories::of(FavoriteKind::Live, m_panelCategories,
                                        m_context->layouts()->layout(FavoriteKind::Live),
                                        m_context->parentalLock(), m_showHidden);
    m_categories.setCategories(m_arranged.records);
    m_categories.setMarks(m_arranged.hidden, m_arranged.heldBack);
    if (!m_movedId.isEmpty()) {
        const QString moved = std::exchange(m_movedId, QString());
        for (int row = 2; row < m_categories.rowCount(); ++row)
            if (m_categories.categoryId(row) == moved) {
                emit categoryMoved(row);
                break;
            }
    }
}

void ChannelBrowser::relayout()
{
    if (!m_initialLoaded)
        return;
    arrangeCategories();
    if (m_favoritesMode)
        m_columnSource = favoriteChannels();
    showColumn();
    publish();
}

void ChannelBrowser::setEditMode(bool on)
{
    if (m_editMode == on)
        return;
    m_editMode = on;
    emit editModeChanged();
}

void ChannelBrowser::setShowHidden(bool on)
{
    if (m_showHidden == on)
        return;
    m_showHidden = on;
    emit showHiddenChanged();
    relayout();
}

void ChannelBrowser::setCategoryRowHidden(int row, bool hidden)
{
    if (!m_context || m_categories.kind(row) != CategoryModel::Category ||
        row >= m_categories.rowCount())
        return;
    (void)m_context->layouts()->setCategoryHidden(FavoriteKind::Live, m_categories.categoryId(row),
                                                  hidden);
}

bool ChannelBrowser::canMoveCategoryRow(int row, int delta) const
{
    if (m_categories.kind(row) != CategoryModel::Category || row >= m_categories.rowCount())
        return false;
    const int to = row + (delta < 0 ? -1 : 1);
    return to >= 2 && to < m_categories.rowCount();
}

void ChannelBrowser::moveCategoryRow(int row, int delta)
{
    if (!m_context || !canMoveCategoryRow(row, delta))
        return;
    QStringList shown;
    for (int r = 2; r < m_categories.rowCount(); ++r)
        shown.append(m_categories.categoryId(r));
    m_movedId = m_categories.categoryId(row);
    (void)m_context->layouts()->moveCategory(FavoriteKind::Live, m_arranged.allIds, shown,
                                             m_movedId, delta);
}

void ChannelBrowser::setChannelRowHidden(int row, bool hidden)
{
    const PanelRecord channel = m_channels.record(row);
    if (!m_context || channel.isMissing())
        return;
    (void)m_context->layouts()->setItemHidden(FavoriteKind::Live,
                                              channel.member("stream_id").textForm(), hidden);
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
        int left = 5;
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
        m_panelCategories = std::move(*pending->categories);
        if (m_context)
            m_context->setCategories(FavoriteKind::Live, m_panelCategories);
        arrangeCategories();
        m_allChannels = std::move(pending->channels);
        // The one search looks through every channel the subscriber sees, sharing this list.
        publish();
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
    // Nothing the subscriber hid or locked shows for a moment: the lists wait for both.
    const auto whenLoaded = [this, finishOne](auto *source, auto signal) {
        if (source->loaded()) {
            finishOne();
            return;
        }
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(source, signal, this, [once, finishOne] {
            disconnect(*once);
            finishOne();
        });
    };
    whenLoaded(m_context->layouts(), &ListLayouts::loadedChanged);
    whenLoaded(m_context->parentalLock(), &ParentalLock::loadedChanged);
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
        if (row >= m_categories.rowCount())
            break;
        if (m_categories.isHeldBack(row))
            emit pinWanted(row);
        else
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
