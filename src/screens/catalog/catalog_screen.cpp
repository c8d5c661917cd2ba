#include "screens/catalog/catalog_screen.h"

#include "screens/common/playable.h"
#include "services/playback_history.h"
#include "screens/series_details/series_details_screen.h"
#include "services/app_settings.h"
#include "services/provider_subtitles.h"
#include "ui/navigator.h"

#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace tavix {

CatalogScreenState::CatalogScreenState(QObject *parent) : QObject(parent)
{
    m_items.setLoading(true); // until the first load has answered
    connect(PlaybackHistory::instance(), &PlaybackHistory::changed, this,
            &CatalogScreenState::loadContinueWatching);
    connect(Settings::instance(), &Settings::resumeChanged, this,
            &CatalogScreenState::loadContinueWatching);
}

int CatalogScreenState::columnCount(qreal width)
{
    return std::max(1, int(std::ceil(width / (targetTileWidth + tileSpacing))));
}

qreal CatalogScreenState::tileWidth(qreal width)
{
    const int n = columnCount(width);
    return (width - tileSpacing * (n - 1)) / n;
}

void CatalogScreenState::setType(Type type)
{
    if (m_type == type)
        return;
    m_type = type;
    m_items.setKind(type == Type::Series ? FavoriteKind::Series : FavoriteKind::Movie);
    emit typeChanged();
}

void CatalogScreenState::setContext(AreaContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    m_items.setFavorites(context ? context->favorites() : nullptr);
    // An item of this area chosen elsewhere (the one search) opens as a tap on its card would.
    if (context)
        connect(context, &AreaContext::openAsked, this,
                [this](FavoriteKind kind, const PanelRecord &item) {
                    if (kind == m_items.kind())
                        openItem(item);
                });
    emit contextChanged();
}

void CatalogScreenState::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    m_items.setQuery(query);
    emit queryChanged();
}

void CatalogScreenState::showLoading()
{
    m_items.setLoading(true);
    m_items.clearError();
}

void CatalogScreenState::showFailure(const TavixError &error)
{
    m_items.setError([wording = error.wording()] { return wording.toString(); });
    m_items.setLoading(false);
}

QFuture<PanelRecords> CatalogScreenState::loadCategories()
{
    if (!m_context || !m_context->ready())
        return failedFuture<PanelRecords>(TransportError(Errors::tr("Not signed in.")));
    XtreamApi *api = m_context->api();
    const TavixCredentials &credentials = m_context->session()->credentials();
    return m_type == Type::Series ? api->seriesCategories(credentials)
                                  : api->vodCategories(credentials);
}

QFuture<PanelRecords> CatalogScreenState::loadItems(const std::optional<QString> &categoryId)
{
    if (!m_context || !m_context->ready())
        return failedFuture<PanelRecords>(TransportError(Errors::tr("Not signed in.")));
    XtreamApi *api = m_context->api();
    const TavixCredentials &credentials = m_context->session()->credentials();
    return m_type == Type::Series ? api->series(credentials, categoryId)
                                  : api->vodStreams(credentials, categoryId);
}

namespace {

// Items with their search index, made on a worker: a big answer's index would stall the window.
QFuture<CatalogItemsPtr> indexed(const QFuture<PanelRecords> &items)
{
    return andThen(items, [](PanelRecords records) {
        return QtConcurrent::run(
            [records = std::move(records)]() mutable { return indexCatalogItems(std::move(records)); });
    });
}

} // namespace

void CatalogScreenState::start()
{
    load();
    loadContinueWatching();
}

void CatalogScreenState::loadContinueWatching()
{
    if (!Settings::instance()->resume()) {
        m_continueLoad.invalidate();
        m_continue.setEntries({});
        return;
    }
    const QString prefix = m_type == Type::Series ? PlaybackHistory::episodePrefix()
                                                  : PlaybackHistory::moviePrefix();
    // A history that cannot be read costs the row alone.
    deliverLatest(PlaybackHistory::instance()->unfinished(prefix, continueWatchingLimit), this,
                  m_continueLoad,
                  [this](QList<PlaybackPosition> entries) { m_continue.setEntries(std::move(entries)); },
                  [this](const TavixError &) { m_continue.setEntries({}); });
}

void CatalogScreenState::openContinueAt(int row)
{
    if (row < 0 || row >= m_continue.count() || !m_context || !m_context->ready())
        return;
    const PlaybackPosition kept = m_continue.entries().at(row);
    const TavixCredentials credentials = m_context->session()->credentials();
    if (const auto id = PlaybackHistory::movieIdOf(kept.key)) {
        playFilm(*id, [credentials, kept](QList<ProviderSubtitle> subtitles) {
            auto playable = Playable::fromHistory(credentials, kept);
            if (playable)
                playable->subtitles = std::move(subtitles);
            return playable;
        });
        return;
    }
    // An episode's subtitles are named in its series' details, which are not at hand here.
    if (auto playable = Playable::fromHistory(credentials, kept))
        m_context->opener()->open(*playable);
}

void CatalogScreenState::load()
{
    showLoading();
    // Categories first, then the items; the pair is one load and shows in one step.
    const LatestRequest::Ticket ticket = m_latestLoad.start();
    const std::optional<QString> categoryId = m_selectedCategoryId;
    auto fail = [this, ticket](const TavixError &e) {
        if (m_latestLoad.isLatest(ticket))
            showFailure(e);
    };
    deliver(loadCategories(), this, [this, ticket, categoryId, fail](PanelRecords categories) {
        if (!m_latestLoad.isLatest(ticket))
            return;
        deliver(indexed(loadItems(categoryId)), this,
                [this, ticket, categoryId,
                 categories = std::move(categories)](CatalogItemsPtr items) {
                    if (!m_latestLoad.isLatest(ticket))
                        return;
                    m_categories.setCategories(categories);
                    m_items.setItems(std::move(items));
                    m_items.setLoading(false);
                    publish(categoryId);
                },
                fail);
    }, fail);
}

void CatalogScreenState::selectCategory(const std::optional<QString> &id)
{
    m_selectedCategoryId = id;
    m_categories.setSelected(id);
    showLoading();
    deliverLatest(indexed(loadItems(id)), this, m_latestLoad,
                  [this, id](CatalogItemsPtr items) {
                      m_items.setItems(std::move(items));
                      m_items.setLoading(false);
                      publish(id);
                  },
                  [this](const TavixError &e) { showFailure(e); });
}

void CatalogScreenState::selectChip(int row)
{
    if (row < 0 || row >= m_categories.rowCount())
        return;
    selectCategory(m_categories.idAt(row));
}

void CatalogScreenState::toggleFavorite(const PanelRecord &item)
{
    // The heart changes once the store has answered; a failed write changes nothing.
    if (m_context)
        m_context->favorites()->toggle(favoriteKey(item));
}

void CatalogScreenState::publish(const std::optional<QString> &categoryId)
{
    // Only the whole catalogue ("Sve"): a category alone would narrow the one search.
    if (categoryId || !m_context)
        return;
    const CatalogItemsPtr &catalog = m_items.catalog();
    m_context->setLoaded(m_items.kind(), {{catalog, &catalog->records}, catalog->index});
}

void CatalogScreenState::openItem(const PanelRecord &item)
{
    if (!item.isObject() || !m_context)
        return;
    if (m_type == Type::Series) {
        Navigator::instance()->push(QStringLiteral("SeriesDetailsScreen"),
                                    SeriesDetailsScreenState::arguments(item, m_context));
        return;
    }
    openFilm(item);
}

void CatalogScreenState::openFilm(const PanelRecord &item)
{
    const QString id = Playable::filmId(item);
    if (id.isEmpty() || !m_context->ready())
        return;
    const TavixCredentials credentials = m_context->session()->credentials();
    playFilm(id, [credentials, item](QList<ProviderSubtitle> subtitles) {
        return Playable::film(credentials, item, std::move(subtitles));
    });
}

void CatalogScreenState::playFilm(
    const QString &id, std::function<std::optional<Playable>(QList<ProviderSubtitle>)> make)
{
    if (m_openingFilm == id)
        return;
    // The film's metadata may name subtitle files; without it the film plays all the same.
    m_openingFilm = id;
    QPointer<AreaContext> context = m_context;
    const TavixCredentials credentials = context->session()->credentials();
    auto play = [this, context, make](const QList<ProviderSubtitle> &subtitles) {
        m_openingFilm.reset();
        if (!context)
            return;
        if (auto playable = make(subtitles))
            context->opener()->open(*playable);
    };
    if (!Settings::instance()->subtitles()) {
        // The metadata is only read for subtitle files: without them there is nothing to wait for.
        m_filmOpen.invalidate();
        play({});
        return;
    }
    deliverLatest(context->api()->vodInfo(credentials, id), this, m_filmOpen,
                  [play](const PanelRecord &info) { play(findProviderSubtitles(info)); },
                  [play](const TavixError &) { play({}); });
}

QString CatalogScreenState::downloadKeyAt(int row) const
{
    if (m_type != Type::Movie || row < 0 || row >= m_items.rowCount())
        return {};
    const QString id = Playable::filmId(m_items.record(row));
    return id.isEmpty() ? QString() : Downloads::filmKey(id);
}

void CatalogScreenState::downloadAt(int row)
{
    if (m_type != Type::Movie || !m_context || !m_context->session() || row < 0 ||
        row >= m_items.rowCount())
        return;
    const PanelRecord &item = m_items.record(row);
    if (auto playable = Playable::film(m_context->session()->credentials(), item))
        m_context->downloads()->add(Download::Kind::Film, Playable::filmId(item), playable->title,
                                    playable->history.container);
}

} // namespace tavix
