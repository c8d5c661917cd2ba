/*
 * Searches the loaded channels, films and series and the guide's programmes for one query, and
 * opens the row chosen. GlobalSearch gathers the lists from the context, collects matches and
 * hands both to SearchResultModel, which keeps them together so that an index stays true to its
 * list. Programme titles and their channels are indexed on a worker, and search() runs again when
 * that index arrives. Until then programme rows appear only if the index at hand was made from the
 * live list now loaded.
 */
#include "screens/shell/global_search.h"

#include "screens/catalog/catalog_models.h"
#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/live_tv_lists.h"
#include "core/guide_shift.h"
#include "services/app_settings.h"

#include <QDateTime>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

#include <numeric>

namespace tavix {

namespace {

// The order of the sections in the results. The values also index arrays of three, so they have to
// stay within 0 to 2.
constexpr std::array<FavoriteKind, 3> kinds{FavoriteKind::Live, FavoriteKind::Movie,
                                            FavoriteKind::Series};

} // namespace

SearchResultModel::SearchResultModel(QObject *parent) : RowListModel(parent)
{
    // A keystroke renews every row of a few dozen: the window's rows take the new results where
    // they stand instead of being made again.
    setRenewal(Renewal::InPlace);
}

void SearchResultModel::setResults(std::array<LoadedList, 3> lists, std::vector<Result> results,
                                   ProgrammeGuidePtr guide)
{
    // Row n shows result n, as the results already come in display order. The numbers are made
    // before the results are moved away, and showRows() comes last, when lists, results and guide
    // fit together.
    std::vector<int> rows(results.size());
    std::iota(rows.begin(), rows.end(), 0);
    m_lists = std::move(lists);
    m_results = std::move(results);
    m_guide = std::move(guide);
    showRows(std::move(rows));
}

// The pointer leads into m_results, so it holds only until the next setResults().
const ProgrammeHit *SearchResultModel::programme(int row) const
{
    const int item = itemIndex(row);
    if (item < 0 || !m_results[size_t(item)].programme.programme)
        return nullptr;
    return &m_results[size_t(item)].programme;
}

QString SearchResultModel::programmeCaption(const ProgrammeGuide &guide, const GuideEntry &programme,
                                            const QString &channel, qint64 now)
{
    // Shown as the guide time offset moves them, as everywhere else.
    const int offset = Settings::instance()->guideTimeOffset();
    const QDateTime start = QDateTime::fromSecsSinceEpoch(shiftedGuideTime(programme.start, offset));
    const QDateTime end = QDateTime::fromSecsSinceEpoch(shiftedGuideTime(programme.stop(), offset));
    const QString title = shownText(guide.title(programme));
    const QString from = start.toString(tr("HH:mm"));
    const QString to = end.toString(tr("HH:mm"));
    // The shifted start is compared with today's date. On a Monday, a programme on Tuesday reads
    // "News — One, Tue 20:00–21:00"; one that began on Sunday at 23:30 and is still on air carries
    // Sunday's name.
    if (start.date() == QDateTime::fromSecsSinceEpoch(now).date())
        return tr("%1 — %2, %3–%4").arg(title, channel, from, to);
    return tr("%1 — %2, %3 %4–%5")
        .arg(title, channel, QLocale().dayName(start.date().dayOfWeek(), QLocale::ShortFormat),
             from, to);
}

PanelRecord SearchResultModel::record(int row) const
{
    const int item = itemIndex(row);
    if (item < 0)
        return {};
    // The index is not checked again: it is valid because m_lists holds the very lists the results
    // were found in.
    const Result &result = m_results[size_t(item)];
    return (*m_lists[size_t(result.kind)].records)[size_t(result.index)];
}

QVariant SearchResultModel::itemData(int item, int row, int role) const
{
    const Result &result = m_results[size_t(item)];
    const FavoriteKind kind = result.kind;
    const bool isProgramme = result.programme.programme != nullptr;
    switch (role) {
    // A programme's caption takes its channel's name from record(), since its result points at the
    // live channel.
    case NameRole:
        if (isProgramme && m_guide)
            return programmeCaption(*m_guide, *result.programme.programme,
                                    shownTextOr(record(row), {"name"}, ChannelModel::namelessName()),
                                    m_now);
        return kind == FavoriteKind::Live
                   ? shownTextOr(record(row), {"name"}, ChannelModel::namelessName())
                   : catalogCaption(record(row));
    case KindRole:
        return int(kind);
    // Programmes share the kind Live with channels, so the change from one to the other starts a
    // group as well. Two channels, a programme and a film give true, false, true, true.
    case FirstOfKindRole:
        return item == 0 || m_results[size_t(item - 1)].kind != kind ||
               (m_results[size_t(item - 1)].programme.programme != nullptr) != isProgramme;
    case ProgrammeRole:
        return isProgramme;
    }
    return {};
}

QHash<int, QByteArray> SearchResultModel::roleNames() const
{
    return {{NameRole, "name"},
            {KindRole, "kind"},
            {FirstOfKindRole, "firstOfKind"},
            {ProgrammeRole, "programme"}};
}

GlobalSearch::GlobalSearch(QObject *parent)
    : QObject(parent), m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
}

void GlobalSearch::setContext(AreaContext *context)
{
    if (context == m_context)
        return;
    // Everything the old context and its guide send here is cut, or their later signals would
    // index and search for a context no longer shown.
    if (m_context) {
        disconnect(m_context, nullptr, this, nullptr);
        if (m_context->guide())
            disconnect(m_context->guide(), nullptr, this, nullptr);
    }
    m_context = context;
    // A list loaded (or loaded again) while the search is open shows in it at once.
    if (context) {
        // Only the live list bears on the programme index. The search runs for any kind, without
        // waiting for the worker, so newly loaded items show at once.
        connect(context, &AreaContext::loadedChanged, this, [this](FavoriteKind kind) {
            if (kind == FavoriteKind::Live)
                indexProgrammes();
            search();
        });
        if (context->guide())
            connect(context->guide(), &GuideService::guideChanged, this,
                    &GlobalSearch::indexProgrammes);
    }
    indexProgrammes();
    search();
    emit contextChanged();
}

void GlobalSearch::indexProgrammes()
{
    const ProgrammeGuidePtr guide =
        m_context && m_context->guide() ? m_context->guide()->guide() : ProgrammeGuidePtr();
    const std::shared_ptr<const PanelRecords> live =
        m_context ? m_context->loaded(FavoriteKind::Live).records : nullptr;
    // Guides are compared by pointer: another guide object counts as new whatever it contains.
    const bool titlesStale = (m_titles ? m_titles->guide() : ProgrammeGuidePtr()) != guide;
    if (!titlesStale && m_channels && m_channelsOf == live)
        return;
    // Numbers this request so that an older one still running is dropped on arrival. If the guide
    // starts request 1 and a new live list starts request 2, the result of 1 finds m_indexing at 2
    // and is ignored. Letting the guide go also raises the number, so a late result cannot bring
    // it back.
    const quint64 generation = ++m_indexing;
    if (!guide) {
        m_titles.reset();
        m_channels.reset();
        m_channelsOf = live;
        emit programmesIndexed();
        search();
        return;
    }
    // A week of programmes takes a few hundred milliseconds to index: never on this thread.
    const ProgrammeTitlesPtr kept = titlesStale ? ProgrammeTitlesPtr() : m_titles;
    // The shared pointers are captured by value and keep the guide and the records alive while the
    // worker reads them, even if the context moves on to others.
    auto made = QtConcurrent::run([guide, live, kept] {
        ProgrammeTitlesPtr titles = kept ? kept : ProgrammeTitles::make(guide);
        ProgrammeChannelsPtr channels = ProgrammeChannels::make(*guide, live ? *live : PanelRecords());
        return std::make_pair(std::move(titles), std::move(channels));
    });
    deliver(made, this,
            [this, generation, live](const std::pair<ProgrammeTitlesPtr, ProgrammeChannelsPtr> &index) {
                if (generation != m_indexing)
                    return;
                // Titles, channels and the list they belong to are replaced together, because
                // search() relies on the three matching.
                m_titles = index.first;
                m_channels = index.second;
                m_channelsOf = live;
                emit programmesIndexed();
                search();
            });
}

void GlobalSearch::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    // Searching before the signal lets whoever handles queryChanged find the new results already
    // in place.
    search();
    emit queryChanged();
}

bool GlobalSearch::empty() const
{
    return m_empty;
}

void GlobalSearch::search()
{
    std::array<LoadedList, 3> lists;
    std::vector<SearchResultModel::Result> results;
    bool empty = true;
    if (m_context) {
        for (FavoriteKind kind : kinds) {
            lists[size_t(kind)] = m_context->loaded(kind);
            // Says whether there is anything to search, whatever the query: one loaded item of any
            // kind is enough, and so is one indexed title.
            empty = empty && lists[size_t(kind)].size() == 0;
        }
    }
    // The programmes go with the live list their channels were found in.
    const bool programmes = m_titles && m_channels && m_channelsOf &&
                            m_channelsOf == lists[size_t(FavoriteKind::Live)].records;
    empty = empty && !(m_titles && m_titles->titles().size() > 0);
    const qint64 now = m_clock();
    // A blank query finds nothing rather than everything.
    if (!m_query.trimmed().isEmpty()) {
        for (FavoriteKind kind : kinds) {
            const LoadedList &list = lists[size_t(kind)];
            // The index numbers found are used directly as positions in the records, so a name
            // index whose size differs from the list's is passed over. With at most 8 channels, 8
            // programmes, 8 films and 8 series, the list ends at 32 rows.
            if (list.names && list.size() == list.names->size())
                for (int index : list.names->matching(m_query, rowsPerKind))
                    results.push_back({kind, index});
            // After the channels, what is on them.
            if (kind == FavoriteKind::Live && programmes)
                for (const ProgrammeHit &hit :
                     findProgrammes(*m_titles, *m_channels, m_query, now, rowsPerKind))
                    results.push_back({FavoriteKind::Live, hit.record, hit});
        }
    }
    // The time goes in first, since the captions made from the new rows compare their day with it.
    m_results.setNow(now);
    // The guide passed on is the one the titles were made from, not the context's current one: the
    // hits point at its entries, and a newer guide may still be waiting for its index.
    m_results.setResults(std::move(lists), std::move(results),
                         m_titles ? m_titles->guide() : ProgrammeGuidePtr());
    if (empty != m_empty) {
        m_empty = empty;
        emit emptyChanged();
    }
}

// False also comes back for a programme that is over but cannot be played: without a session or
// guide, with the opener already open, or when no catch-up plan can be made.
bool GlobalSearch::openRow(int row)
{
    // Asked first, because a missing record rules out a bad row; kind() below does not check its
    // row.
    const PanelRecord item = m_results.record(row);
    if (item.isMissing() || !m_context)
        return false;
    const ProgrammeHit *programme = m_results.programme(row);
    if (programme && programme->when == ProgrammeHit::When::Past) {
        // As the preview's guide plays a listing again.
        if (!m_context->session() || !m_results.guide() || m_context->opener()->isOpen())
            return false;
        // The span of one entry turns the single programme into the listing form planCatchup()
        // takes.
        const PanelRecords listing =
            guideListings(*m_results.guide(), std::span(programme->programme, 1));
        const std::optional<CatchupPlan> plan =
            listing.empty() ? std::nullopt
                            : planCatchup(listing.front(), QDateTime::fromSecsSinceEpoch(m_clock()),
                                          guideZoneOf(m_context->session().get()));
        if (!plan)
            return false;
        // Which address the panel serves is settled once the preview has let go of its stream.
        const TavixCredentials credentials = m_context->session()->credentials();
        // The work gets copies of the credentials, channel and plan, so it does not depend on the
        // results, which a further keystroke may replace.
        return m_context->opener()->openPrepared([credentials, item, plan = *plan] {
            return Playable::servedCatchup(credentials, item, plan.title, plan.durationMinutes,
                                           plan.startText);
        });
    }
    // On air or to come: the channel opens (a reminder is the guide's to offer).
    m_context->open(m_results.kind(row), item);
    return true;
}

} // namespace tavix
