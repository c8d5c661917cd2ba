/*
 * Turns a series' panel answer into season headers and episode rows, and plays or downloads the
 * episode of a chosen row. start() asks for the series info; its answer fills the row model, and
 * loadPlaces() then adds how far the episodes were watched. The model gives headers and episodes,
 * shown or not, a fixed item number; expanding a season changes which items have rows, so item
 * numbers hold until the next setSeasons() while row numbers shift. Screen methods therefore turn
 * a row into a season and an episode through place() at the moment they act.
 */
#include "screens/series_details/series_details_screen.h"

#include "services/track_choices.h"

#include "screens/common/playable.h"
#include "services/app_settings.h"
#include "services/playback_history.h"
#include "services/provider_subtitles.h"
#include "services/translation.h"

#include <algorithm>
#include <numeric>

namespace tavix {

QString SeriesRowModel::numberLine(const PanelRecord &episode)
{
    return tr("Episode %1").arg(shownTextOr(episode, {"episode_num"}, QString()));
}

QString SeriesRowModel::heading(const PanelRecord &episode)
{
    return shownTextOr(episode, {"title", "name"}, numberLine(episode));
}

void SeriesRowModel::setSeasons(const PanelValue &episodes)
{
    m_seasons.clear();
    auto members = episodes.members();
    // The sort is stable because seasonBefore() puts neither of "1" and "01" first, and such keys
    // keep the panel's order. Keys "10", "Specials", "2" come out as "2", "10", "Specials".
    std::stable_sort(members.begin(), members.end(),
                     [](const auto &a, const auto &b) { return seasonBefore(a.first, b.first); });
    const bool expanded = members.size() == 1;
    m_seasons.reserve(members.size());
    std::vector<int> rows;
    int item = 0;
    for (const auto &[key, value] : members) {
        Season season{key, {}, expanded, item};
        for (const PanelValue &element : value.elements())
            if (element.isObject())
                season.episodes.push_back(element);
        rows.push_back(item);
        if (expanded) {
            const std::vector<int> episodes = episodeItems(season);
            rows.insert(rows.end(), episodes.begin(), episodes.end());
        }
        // Hidden episodes are counted too, so toggle() renumbers nothing: seasons of 3 and 2
        // episodes get their headers at items 0 and 4. The count has to be read before the season
        // is moved away below.
        item += 1 + int(season.episodes.size());
        m_seasons.push_back(std::move(season));
    }
    // By now m_seasons has to be complete, as itemData() looks up in it what these rows show.
    showRows(std::move(rows));
}

std::vector<int> SeriesRowModel::episodeItems(const Season &season) const
{
    std::vector<int> items(season.episodes.size());
    // A header at item 4 with 2 episodes gives items 5 and 6.
    std::iota(items.begin(), items.end(), season.headerItem + 1);
    return items;
}

void SeriesRowModel::toggle(int season)
{
    // The number can come straight from QML through toggleSeason(), and headerRow() indexes
    // without a check.
    if (season < 0 || size_t(season) >= m_seasons.size())
        return;
    Season &s = m_seasons[size_t(season)];
    const int header = headerRow(season);
    // Flipped before the rows change, since itemData() works out ExpandedRole and CardEndRole of
    // the appearing rows from it. The header's own row stays where it was, as rows come and go
    // below it.
    s.expanded = !s.expanded;
    if (s.expanded)
        showItemsAt(header + 1, episodeItems(s));
    else
        hideRows(header + 1, int(s.episodes.size()));
    // Episodes come and go whole, so only the header shows a change.
    const QModelIndex headerIndex = index(header);
    emit dataChanged(headerIndex, headerIndex, {ExpandedRole, CardEndRole});
}

// Finds the season by binary search over the header items, which rise with the season. An item of
// 0 or more needs at least one season to exist.
SeriesRowModel::Place SeriesRowModel::placeOfItem(int item) const
{
    if (item < 0)
        return {};
    // This is the first season whose header lies past the item, so the one before it holds the
    // item. With headers at 0 and 4, item 6 finds the end, giving season 1 and episode 6 - 4 - 1 =
    // 1; item 4 gives season 1 and episode -1, its header.
    const auto next = std::upper_bound(m_seasons.cbegin(), m_seasons.cend(), item,
                                       [](int i, const Season &s) { return i < s.headerItem; });
    const auto season = int(next - m_seasons.cbegin()) - 1;
    return {season, item - m_seasons[size_t(season)].headerItem - 1};
}

SeriesRowModel::Place SeriesRowModel::place(int row) const
{
    return placeOfItem(itemIndex(row));
}

QVariant SeriesRowModel::itemData(int item, int, int role) const
{
    const Place at = placeOfItem(item);
    if (at.season < 0)
        return {};
    const Season &season = m_seasons[size_t(at.season)];
    const bool header = at.episode < 0;
    switch (role) {
    case HeaderRole:
        return header;
    case HeadingRole:
        return header ? tr("Season %1").arg(season.key)
                      : heading(season.episodes[size_t(at.episode)]);
    case NumberLineRole:
        return header ? QString() : numberLine(season.episodes[size_t(at.episode)]);
    case ExpandedRole:
        return season.expanded;
    case SeasonRole:
        return at.season;
    case EpisodeRole:
        return at.episode;
    case CardEndRole:
        // A header has episode -1, so its sum is 0: it ends the card when the season is collapsed
        // or has no episodes. In an expanded season of 3 episodes, the one with index 2 ends it.
        return at.episode + 1 == (season.expanded ? int(season.episodes.size()) : 0);
    case ProgressRole:
    case WatchedRole: {
        if (header)
            return role == WatchedRole ? QVariant(false) : QVariant(0.0);
        const QString id = Playable::episodeId(season.episodes[size_t(at.episode)]);
        // An episode without an id has no history key to look up, so it reads like one the history
        // doesn't know: unwatched, with progress 0.
        const auto kept = id.isEmpty() ? m_places.constEnd()
                                       : m_places.constFind(PlaybackHistory::episodeKey(id));
        if (kept == m_places.constEnd())
            return role == WatchedRole ? QVariant(false) : QVariant(0.0);
        return role == WatchedRole ? QVariant(kept->watched) : QVariant(kept->progress());
    }
    default:
        return {};
    }
}

// Collapsed seasons are included, so their marks are already there when toggle() shows them and no
// new read is needed.
QStringList SeriesRowModel::episodeKeys() const
{
    QStringList keys;
    for (const Season &season : m_seasons)
        for (const PanelRecord &episode : season.episodes)
            if (const QString id = Playable::episodeId(episode); !id.isEmpty())
                keys.append(PlaybackHistory::episodeKey(id));
    return keys;
}

void SeriesRowModel::setPlaces(QHash<QString, PlaybackPosition> places)
{
    // Equal places are dropped here, so a history change that doesn't touch this series redraws
    // nothing.
    if (places == m_places)
        return;
    m_places = std::move(places);
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {ProgressRole, WatchedRole});
}

QHash<int, QByteArray> SeriesRowModel::roleNames() const
{
    return {{HeaderRole, "header"},     {HeadingRole, "heading"}, {NumberLineRole, "numberLine"},
            {ExpandedRole, "expanded"}, {SeasonRole, "season"},   {EpisodeRole, "episode"},
            {CardEndRole, "cardEnd"},  {ProgressRole, "progress"}, {WatchedRole, "watched"}};
}

SeriesDetailsScreenState::SeriesDetailsScreenState(QObject *parent) : QObject(parent)
{
    m_rows.setLoading(true); // until the series info has answered
    connect(PlaybackHistory::instance(), &PlaybackHistory::changed, this,
            &SeriesDetailsScreenState::loadPlaces);
    connect(Settings::instance(), &Settings::resumeChanged, this,
            &SeriesDetailsScreenState::loadPlaces);
    // A nameless series is titled in the interface language.
    connect(Translation::instance(), &Translation::changed, this,
            &SeriesDetailsScreenState::titleChanged);
}

void SeriesDetailsScreenState::loadPlaces()
{
    const QStringList keys = m_rows.episodeKeys();
    if (!Settings::instance()->resume() || keys.isEmpty()) {
        // A read still under way would otherwise deliver its places after the marks were cleared
        // and bring them back.
        m_placesLoad.invalidate();
        m_rows.setPlaces({});
        return;
    }
    // A history that cannot be read costs the marks alone.
    deliverLatest(PlaybackHistory::instance()->positions(keys), this, m_placesLoad,
                  [this](QHash<QString, PlaybackPosition> places) { m_rows.setPlaces(std::move(places)); },
                  [](const TavixError &) {});
}

QVariantMap SeriesDetailsScreenState::arguments(const PanelRecord &series, AreaContext *context)
{
    // The keys have to match the names of the QML properties they set.
    return {{QStringLiteral("seriesRecord"), QVariant::fromValue(series)},
            {QStringLiteral("context"), QVariant::fromValue(context)}};
}

void SeriesDetailsScreenState::setSeriesRecord(const QVariant &record)
{
    // A variant holding something that can't be converted gives a default record here.
    setSeriesRecord(record.value<PanelRecord>());
}

void SeriesDetailsScreenState::setSeriesRecord(const PanelRecord &record)
{
    // Keeping the record requests nothing: start() reads its "series_id" when it runs, so a record
    // set later changes the title but not the episodes.
    m_series = record;
    emit seriesChanged();
    emit titleChanged();
}

void SeriesDetailsScreenState::setContext(AreaContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    emit contextChanged();
}

QString SeriesDetailsScreenState::title() const
{
    return shownTextOr(m_series, {"name"}, tr("Series"));
}

void SeriesDetailsScreenState::start()
{
    if (!m_context || !m_context->ready()) {
        m_rows.setError([] { return Errors::tr("Not signed in.").toString(); });
        m_rows.setLoading(false);
        return;
    }
    const QString id = m_series.member("series_id").textForm();
    deliver(m_context->api()->seriesInfo(m_context->session()->credentials(), id), this,
            [this](const PanelRecord &details) {
                // Kept beyond this answer because play() searches its "info" for subtitles.
                m_details = details;
                const PanelValue episodes = details.member("episodes");
                m_rows.setSeasons(episodes);
                // Anything but an object counts as no episodes, a list included, while an empty
                // object doesn't set the flag.
                if (m_noEpisodes != !episodes.isObject()) {
                    m_noEpisodes = !episodes.isObject();
                    emit noEpisodesChanged();
                }
                // Loading ends after the rows and noEpisodes are set, so the page doesn't take a
                // list still being filled for an empty one.
                m_rows.setLoading(false);
                // Has to follow setSeasons(), as the keys to look up are gathered from the model's
                // episodes.
                loadPlaces();
            },
            [this](const TavixError &e) {
                m_rows.setError([wording = e.wording()] { return wording.toString(); });
                m_rows.setLoading(false);
            });
}

void SeriesDetailsScreenState::play(const PanelRecord &episode)
{
    if (!m_context || !m_context->session())
        return;
    // With subtitles switched off in the settings the search is skipped and the episode opens
    // without provider subtitles.
    const QList<ProviderSubtitle> subtitles =
        Settings::instance()->subtitles()
            ? findProviderSubtitles(std::vector<PanelValue>{episode, m_details.member("info")})
            : QList<ProviderSubtitle>{};
    // Nothing opens for an episode that makes no playable. What the series adds has to be filled
    // in before open() gets the playable.
    if (auto playable = Playable::episode(m_context->session()->credentials(), episode, subtitles)) {
        // "Continue watching" shows the series' poster for an episode without a picture.
        if (playable->history.poster.isEmpty())
            playable->history.poster = textOr(m_series, {"cover"}, QString());
        // An episode is in its series' category, for the parental lock.
        playable->history.category = textOr(m_series, {"category_id"}, QString());
        // Audio and subtitles chosen in one episode hold for the whole series.
        if (const QString series = textOr(m_series, {"series_id"}, QString()); !series.isEmpty())
            playable->choicesKey = TrackChoices::seriesKey(
                m_context->session()->credentials().subscriberKey(), series);
        m_context->opener()->open(*playable);
    }
}

void SeriesDetailsScreenState::playAt(int season, int episode)
{
    // The season is checked first because episodeCount() indexes with it unchecked, as episode()
    // does with both numbers.
    if (season < 0 || season >= m_rows.seasonCount())
        return;
    if (episode < 0 || episode >= m_rows.episodeCount(season))
        return;
    play(m_rows.episode(season, episode));
}

void SeriesDetailsScreenState::activateRow(int row)
{
    const SeriesRowModel::Place at = m_rows.place(row);
    if (at.season < 0)
        return;
    if (at.episode < 0)
        m_rows.toggle(at.season);
    else
        playAt(at.season, at.episode);
}

QString SeriesDetailsScreenState::downloadKeyAt(int row) const
{
    const SeriesRowModel::Place at = m_rows.place(row);
    // Place has -1 as its season for no row and -1 as its episode for a header; neither has a
    // download.
    if (at.season < 0 || at.episode < 0)
        return {};
    const QString id = Playable::episodeId(m_rows.episode(at.season, at.episode));
    return id.isEmpty() ? QString() : Downloads::episodeKey(id);
}

void SeriesDetailsScreenState::downloadAt(int row)
{
    const SeriesRowModel::Place at = m_rows.place(row);
    if (at.season < 0 || at.episode < 0 || !m_context || !m_context->session())
        return;
    const PanelRecord &episode = m_rows.episode(at.season, at.episode);
    // Made without subtitles, since the download takes just the title and the container from it.
    if (auto playable = Playable::episode(m_context->session()->credentials(), episode)) {
        // The series' name before the episode's, so the file says which series it is of.
        const QString series = shownTextOr(m_series, {"name", "title"}, QString());
        // A series "Harbour" turns the episode "Storm" into "Harbour - Storm" but leaves "Harbour
        // S01E02" alone. The comparison minds upper and lower case, and a nameless series adds
        // nothing.
        const QString title = series.isEmpty() || playable->title.startsWith(series)
                                  ? playable->title
                                  : series + QStringLiteral(" - ") + playable->title;
        m_context->downloads()->add(Download::Kind::Episode, Playable::episodeId(episode), title,
                                    playable->history.container);
    }
}

} // namespace tavix
