#include "screens/catalog/catalog_screen.h"

#include "screens/player/player_opener.h"
#include "screens/player/player_screen.h"
#include "screens/series_details/series_details_screen.h"
#include "services/provider_subtitles.h"
#include "ui/navigator.h"

#include <cmath>

namespace tavix {

CatalogScreenState::CatalogScreenState(QObject *parent) : QObject(parent) {}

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

void CatalogScreenState::setSession(const QVariant &session)
{
    setSession(session.value<TavixSessionPtr>());
}

void CatalogScreenState::setSession(TavixSessionPtr session)
{
    if (m_session == session)
        return;
    m_session = std::move(session);
    emit sessionChanged();
}

void CatalogScreenState::setApi(XtreamApi *api)
{
    if (m_api == api)
        return;
    m_api = api;
    emit apiChanged();
}

void CatalogScreenState::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    m_items.setQuery(query);
    emit queryChanged();
}

void CatalogScreenState::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    emit loadingChanged();
}

void CatalogScreenState::setError(const std::optional<QString> &text)
{
    if (m_error == text)
        return;
    m_error = text;
    emit errorChanged();
}

void CatalogScreenState::setFavorites(const QStringList &favorites)
{
    m_favorites = favorites;
    m_items.setFavorites(QSet<QString>(favorites.begin(), favorites.end()));
    emit favoritesChanged();
}

QFuture<PanelRecords> CatalogScreenState::loadCategories()
{
    if (!m_api || !m_session)
        return failedFuture<PanelRecords>(TransportError(QStringLiteral("Not signed in.")));
    return m_type == Type::Series ? m_api->seriesCategories(m_session->credentials())
                                  : m_api->vodCategories(m_session->credentials());
}

QFuture<PanelRecords> CatalogScreenState::loadItems(const std::optional<QString> &categoryId)
{
    if (!m_api || !m_session)
        return failedFuture<PanelRecords>(TransportError(QStringLiteral("Not signed in.")));
    return m_type == Type::Series ? m_api->series(m_session->credentials(), categoryId)
                                  : m_api->vodStreams(m_session->credentials(), categoryId);
}

void CatalogScreenState::start()
{
    // A store that cannot be read leaves every heart an outline; nothing is shown about it.
    deliver(FavoriteStore().read(), this, [this](const FavoriteSet &set) { setFavorites(set); },
            [](const TavixError &) {});
    load();
}

void CatalogScreenState::load()
{
    setLoading(true);
    setError(std::nullopt);
    // Categories first, then the items; the pair is one load and shows in one step.
    const LatestRequest::Ticket ticket = m_latestLoad.start();
    const std::optional<QString> categoryId = m_selectedCategoryId;
    auto fail = [this, ticket](const TavixError &e) {
        if (!m_latestLoad.isLatest(ticket))
            return;
        setError(e.message());
        setLoading(false);
    };
    deliver(loadCategories(), this, [this, ticket, categoryId, fail](PanelRecords categories) {
        if (!m_latestLoad.isLatest(ticket))
            return;
        deliver(loadItems(categoryId), this,
                [this, ticket, categories = std::move(categories)](PanelRecords items) {
                    if (!m_latestLoad.isLatest(ticket))
                        return;
                    m_categories.setCategories(categories);
                    m_items.setItems(std::move(items));
                    setLoading(false);
                },
                fail);
    }, fail);
}

void CatalogScreenState::selectCategory(const std::optional<QString> &id)
{
    m_selectedCategoryId = id;
    m_categories.setSelected(id);
    setLoading(true);
    setError(std::nullopt);
    deliverLatest(loadItems(id), this, m_latestLoad,
                  [this](PanelRecords items) {
                      m_items.setItems(std::move(items));
                      setLoading(false);
                  },
                  [this](const TavixError &e) {
                      setError(e.message());
                      setLoading(false);
                  });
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
    deliver(FavoriteStore().toggle(favoriteKey(item)), this,
            [this](const FavoriteSet &set) { setFavorites(set); }, [](const TavixError &) {});
}

void CatalogScreenState::openItem(const PanelRecord &item)
{
    if (!item.isObject())
        return;
    if (m_type == Type::Series) {
        Navigator::instance()->push(QStringLiteral("SeriesDetailsScreen"),
                                    SeriesDetailsScreenState::arguments(item, m_session, m_api));
        return;
    }
    openFilm(item);
}

void CatalogScreenState::openFilm(const PanelRecord &item)
{
    const QString id = textOr(item, {"stream_id"}, QString());
    if (id.isEmpty() || m_openingFilm == id || !m_session || !m_api)
        return;
    QString extension = textOr(item, {"container_extension"}, QString());
    if (extension.isEmpty())
        extension = QStringLiteral("mp4");
    const QUrl address = m_session->credentials().movieUri(id, extension);
    const QString title = shownTextOr(item, {"name", "title"}, QStringLiteral("TAVIX"));

    // The film's metadata may name subtitle files; without it the film plays all the same.
    m_openingFilm = id;
    auto play = [this, title, address](const QList<ProviderSubtitle> &subtitles) {
        m_openingFilm.reset();
        PlayerOpener::instance()->open(PlayerScreenState::arguments(title, address, false, subtitles));
    };
    deliverLatest(m_api->vodInfo(m_session->credentials(), id), this, m_filmOpen,
                  [play](const PanelRecord &info) { play(findProviderSubtitles(info)); },
                  [play](const TavixError &) { play({}); });
}

} // namespace tavix
