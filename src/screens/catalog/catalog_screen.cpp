/*
 * Runs the catalogue screen: it asks the panel for categories and items, narrows them by the
 * user's layout and the parental lock, and opens or downloads what is chosen. The last answer and
 * the panel's categories are kept unfiltered, and relayout() derives the chips, the grid and the
 * row of started titles from them again without a new request. Type and context are to be set
 * before start(), since both decide what is asked for. Requests run asynchronously, and a ticket
 * for each purpose drops answers that a newer request has overtaken.
 */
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
    // Rounds up, so tiles shrink rather than stretch far beyond the target. If a tile with its
    // spacing took 200, a width of 900 would give 4.5 and so 5 columns. A width of 0 still gives
    // one, which keeps tileWidth() from dividing by zero.
    return std::max(1, int(std::ceil(width / (targetTileWidth + tileSpacing))));
}

qreal CatalogScreenState::tileWidth(qreal width)
{
    const int n = columnCount(width);
    // n tiles have n - 1 gaps between them, so 5 columns give up 4 spacings and share the rest.
    return (width - tileSpacing * (n - 1)) / n;
}

void CatalogScreenState::setType(Type type)
{
    if (m_type == type)
        return;
    m_type = type;
    // Changes what hearts, layouts and later requests refer to, but loads nothing; the items shown
    // stay until start() or another load answers.
    m_items.setKind(type == Type::Series ? FavoriteKind::Series : FavoriteKind::Movie);
    emit typeChanged();
}

void CatalogScreenState::setContext(AreaContext *context)
{
    if (m_context == context)
        return;
    if (m_context) {
        // Without this, layout and lock changes of the former area would go on rearranging this
        // screen.
        disconnect(m_context->layouts(), nullptr, this, nullptr);
        disconnect(m_context->parentalLock(), nullptr, this, nullptr);
    }
    m_context = context;
    m_items.setFavorites(context ? context->favorites() : nullptr);
    if (context) {
        connect(context->layouts(), &ListLayouts::changed, this, [this](FavoriteKind kind) {
            // The layouts signal serves every kind of list, so a change to another kind's
            // categories is passed over.
            if (kind == m_items.kind())
                relayout();
        });
        connect(context->parentalLock(), &ParentalLock::changed, this,
                &CatalogScreenState::relayout);
    }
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
    // Searching works on the index of the items already loaded; no request is made.
    m_items.setQuery(query);
    emit queryChanged();
}

void CatalogScreenState::showLoading()
{
    // The items of the last answer are left in the model; just the loading mark and the error
    // change.
    m_items.setLoading(true);
    m_items.clearError();
}

void CatalogScreenState::showFailure(const TavixError &error)
{
    // Keeps the wording rather than its text, so the message is put into words each time it is
    // asked for.
    m_items.setError([wording = error.wording()] { return wording.toString(); });
    m_items.setLoading(false);
}

QFuture<PanelRecords> CatalogScreenState::loadCategories()
{
    // A missing sign-in comes back as a failed future, so it reaches showFailure() the same way as
    // a network error.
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
        // The lambda is mutable so the captured records can be moved on into the index; a const
        // capture would copy them all.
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
                  [this](QList<PlaybackPosition> entries) {
                      // Kept before the lock is applied, so that opening or closing the lock can
                      // redo the row without reading the history again.
                      m_continueEntries = std::move(entries);
                      showContinueWatching();
                  },
                  [this](const TavixError &) {
                      m_continueEntries.clear();
                      showContinueWatching();
                  });
}

void CatalogScreenState::showContinueWatching()
{
    // Only the lock counts here: what the subscriber hid was watched all the same.
    const ParentalLock *lock = m_context ? m_context->parentalLock() : nullptr;
    QList<PlaybackPosition> shown = m_continueEntries;
    // Without a PIN, or while the lock is open, the whole list shows.
    if (lock && lock->hasPin() && !lock->isOpen()) {
        const ListFilter held = ListFilter::of(kind(), {}, lock, m_panelCategories, true);
        // Before the categories are known, nothing tells which are locked: none shows.
        if (m_panelCategories.empty())
            shown.clear();
        shown.removeIf([&](const PlaybackPosition &p) {
            return held.categoriesOut.contains(p.category);
        });
    }
    m_continue.setEntries(std::move(shown));
}

ListFilter CatalogScreenState::filter(bool showHidden) const
{
    if (!m_context)
        return {};
    return ListFilter::of(kind(), m_context->layouts()->layout(kind()), m_context->parentalLock(),
                          m_panelCategories, showHidden);
}

void CatalogScreenState::arrangeChips()
{
    if (!m_context)
        return;
    m_arranged = ArrangedCategories::of(kind(), m_panelCategories,
                                        m_context->layouts()->layout(kind()),
                                        m_context->parentalLock(), m_showHidden);
    // The marks are matched to the categories by position, so both must come from the same
    // arrangement.
    m_categories.setCategories(m_arranged.records);
    m_categories.setMarks(m_arranged.hidden, m_arranged.heldBack);
    if (!m_movedId.isEmpty()) {
        // Taken and cleared before the signal, so a move is announced once, and a category no
        // longer among the chips does not leave a request behind for a later arrangement.
        const QString moved = std::exchange(m_movedId, QString());
        for (int row = 1; row < m_categories.rowCount(); ++row)
            if (m_categories.idAt(row) == moved) {
                emit chipMoved(row);
                break;
            }
    }
}

void CatalogScreenState::takeItems(CatalogItemsPtr items, const std::optional<QString> &categoryId)
{
    // Kept whole together with the category it was asked for; showItems() narrows it again after
    // each change of layout or lock.
    m_answer = std::move(items);
    m_answerCategory = categoryId;
    showItems();
}

void CatalogScreenState::showItems()
{
    if (!m_answer)
        return;
    const ListFilter shown = filter(m_showHidden);
    // What the one search may find never includes hidden categories, even while this screen shows
    // them.
    const ListFilter searched = filter(false);
    const std::optional<QString> categoryId = m_answerCategory;
    const auto show = [this, categoryId](const CatalogItemsPtr &items, const CatalogItemsPtr &found) {
        m_items.setItems(items);
        // Only the whole catalogue ("Sve"): a category alone would narrow the one search.
        if (!categoryId && m_context)
            m_context->setLoaded(m_items.kind(), {{found, &found->records}, found->index});
    };
    if (shown.keepsAll() && searched.keepsAll()) {
        // A narrowing begun earlier may still be running; its late result would replace the full
        // list shown here.
        m_itemsFilter.invalidate();
        show(m_answer, m_answer);
        return;
    }
    struct Narrowed
    {
        CatalogItemsPtr shown, searched;
    };
    // Half a million films narrow in longer than a frame.
    deliverLatest(QtConcurrent::run([answer = m_answer, shown, searched] {
                      Narrowed out{filteredCatalogItems(answer, shown), {}};
                      // Equal filters share one result, which saves a second pass over the
                      // catalogue and a second copy of it.
                      out.searched = shown == searched ? out.shown
                                                       : filteredCatalogItems(answer, searched);
                      return out;
                  }),
                  this, m_itemsFilter,
                  [show](const Narrowed &narrowed) { show(narrowed.shown, narrowed.searched); },
                  [](const TavixError &) {});
}

void CatalogScreenState::relayout()
{
    arrangeChips();
    showItems();
    showContinueWatching();
}

void CatalogScreenState::setEditMode(bool on)
{
    if (m_editMode == on)
        return;
    m_editMode = on;
    emit editModeChanged();
}

void CatalogScreenState::setShowHidden(bool on)
{
    if (m_showHidden == on)
        return;
    m_showHidden = on;
    emit showHiddenChanged();
    relayout();
}

void CatalogScreenState::setChipHidden(int row, bool hidden)
{
    // "Sve" has no id and so cannot be hidden. The chips are not touched here; they follow when
    // the layouts signal a change.
    const std::optional<QString> id = m_categories.idAt(row);
    if (m_context && id)
        (void)m_context->layouts()->setCategoryHidden(kind(), *id, hidden);
}

bool CatalogScreenState::canMoveChip(int row, int delta) const
{
    // Only the sign of delta counts, so a move is one place. With "Sve" and three categories there
    // are rows 0 to 3: row 1 cannot go back, since "Sve" stays first, and row 3 cannot go on.
    const int to = row + (delta < 0 ? -1 : 1);
    return row >= 1 && row < m_categories.rowCount() && to >= 1 && to < m_categories.rowCount();
}

void CatalogScreenState::moveChip(int row, int delta)
{
    if (!m_context || !canMoveChip(row, delta))
        return;
    QStringList shown;
    for (int r = 1; r < m_categories.rowCount(); ++r)
        shown.append(*m_categories.idAt(r));
    // Set before the move is asked for, because arrangeChips() reads it when the layouts signal
    // the change, to tell the view the chip's new row. canMoveChip() has made sure that the row
    // has an id.
    m_movedId = *m_categories.idAt(row);
    (void)m_context->layouts()->moveCategory(kind(), m_arranged.allIds, shown, m_movedId, delta);
}

void CatalogScreenState::openContinueAt(int row)
{
    if (row < 0 || row >= m_continue.count() || !m_context || !m_context->ready())
        return;
    // A copy, because the film may open after an answer from the network, and by then the row can
    // have been filled anew.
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
    // Shared by both steps: an error of a load that has been overtaken must not cover the newer
    // one's state.
    auto fail = [this, ticket](const TavixError &e) {
        if (m_latestLoad.isLatest(ticket))
            showFailure(e);
    };
    deliver(loadCategories(), this, [this, ticket, categoryId, fail](PanelRecords categories) {
        if (!m_latestLoad.isLatest(ticket))
            return;
        // Asked for once the categories are there. The ticket is checked again when the items
        // arrive, since another load or a chosen chip may have started in between.
        deliver(indexed(loadItems(categoryId)), this,
                [this, ticket, categoryId,
                 categories = std::move(categories)](CatalogItemsPtr items) {
                    if (!m_latestLoad.isLatest(ticket))
                        return;
                    // Set before the calls below, which all read it: the chips, the filter for the
                    // items and the check for locked entries.
                    m_panelCategories = std::move(categories);
                    if (m_context)
                        m_context->setCategories(kind(), m_panelCategories);
                    arrangeChips();
                    takeItems(std::move(items), categoryId);
                    showContinueWatching();
                    m_items.setLoading(false);
                },
                fail);
    }, fail);
}

void CatalogScreenState::selectCategory(const std::optional<QString> &id)
{
    m_selectedCategoryId = id;
    m_categories.setSelected(id);
    showLoading();
    // Uses the same m_latestLoad as load(), so the newest request wins: with two chips pressed
    // quickly, just the second one's items are shown.
    deliverLatest(indexed(loadItems(id)), this, m_latestLoad,
                  [this, id](CatalogItemsPtr items) {
                      takeItems(std::move(items), id);
                      m_items.setLoading(false);
                  },
                  [this](const TavixError &e) { showFailure(e); });
}

void CatalogScreenState::selectChip(int row)
{
    if (row < 0 || row >= m_categories.rowCount())
        return;
    // A locked category asks for the PIN and loads nothing; the selection stays where it was.
    if (m_categories.isHeldBack(row)) {
        emit pinWanted(row);
        return;
    }
    selectCategory(m_categories.idAt(row));
}

void CatalogScreenState::toggleFavorite(const PanelRecord &item)
{
    // The heart changes once the store has answered; a failed write changes nothing.
    if (m_context)
        m_context->favorites()->toggle(favoriteKey(item));
}

void CatalogScreenState::openItem(const PanelRecord &item)
{
    // A row that is not there gives a missing record, which is no object and is ignored here.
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
    // Credentials and item are captured by value, since this runs after the subtitles have been
    // looked up.
    playFilm(id, [credentials, item](QList<ProviderSubtitle> subtitles) {
        return Playable::film(credentials, item, std::move(subtitles));
    });
}

void CatalogScreenState::playFilm(
    const QString &id, std::function<std::optional<Playable>(QList<ProviderSubtitle>)> make)
{
    // Stops a second tap on the same film while its metadata is awaited. Another film takes its
    // place, and m_filmOpen drops the first one's answer.
    if (m_openingFilm == id)
        return;
    // The film's metadata may name subtitle files; without it the film plays all the same.
    m_openingFilm = id;
    // The area may be closed during the wait; play() then finds this empty and opens nothing.
    QPointer<AreaContext> context = m_context;
    const TavixCredentials credentials = context->session()->credentials();
    auto play = [this, context, make](const QList<ProviderSubtitle> &subtitles) {
        // Cleared whatever comes next, or a film that could not be made playable would ignore
        // later taps.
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
    // Just films have a key here; for series, a row out of range or a film without an id the
    // answer is empty.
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
    // Title and container come from the same Playable that playback uses; when none can be made
    // from the record, nothing is added.
    if (auto playable = Playable::film(m_context->session()->credentials(), item))
        m_context->downloads()->add(Download::Kind::Film, Playable::filmId(item), playable->title,
                                    playable->history.container);
}

} // namespace tavix
