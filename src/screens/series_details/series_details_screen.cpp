#include "screens/series_details/series_details_screen.h"

#include "screens/player/player_opener.h"
#include "screens/player/player_screen.h"
#include "services/provider_subtitles.h"

#include <algorithm>

namespace tavix {

QString SeriesRowModel::numberLine(const PanelRecord &episode)
{
    return QStringLiteral("Episode ") + shownTextOr(episode, {"episode_num"}, QString());
}

QString SeriesRowModel::heading(const PanelRecord &episode)
{
    return shownTextOr(episode, {"title", "name"}, numberLine(episode));
}

void SeriesRowModel::setSeasons(const PanelValue &episodes)
{
    beginResetModel();
    m_seasons.clear();
    auto members = episodes.members();
    std::stable_sort(members.begin(), members.end(),
                     [](const auto &a, const auto &b) { return seasonBefore(a.first, b.first); });
    const bool expanded = members.size() == 1;
    m_seasons.reserve(members.size());
    for (const auto &[key, value] : members) {
        Season season{key, {}, expanded};
        for (const PanelValue &element : value.elements())
            if (element.isObject())
                season.episodes.push_back(element);
        m_seasons.push_back(std::move(season));
    }
    placeHeaders(0);
    endResetModel();
}

int SeriesRowModel::shownRows(const Season &season) const
{
    return 1 + (season.expanded ? int(season.episodes.size()) : 0);
}

void SeriesRowModel::placeHeaders(size_t from)
{
    int row = from == 0 ? 0 : m_seasons[from - 1].headerRow + shownRows(m_seasons[from - 1]);
    for (size_t i = from; i < m_seasons.size(); ++i) {
        m_seasons[i].headerRow = row;
        row += shownRows(m_seasons[i]);
    }
    m_rows = row;
}

void SeriesRowModel::toggle(int season)
{
    if (season < 0 || size_t(season) >= m_seasons.size())
        return;
    Season &s = m_seasons[size_t(season)];
    const int first = s.headerRow + 1;
    const int last = s.headerRow + int(s.episodes.size());
    const bool rowsChange = !s.episodes.empty();
    if (rowsChange) {
        if (s.expanded)
            beginRemoveRows({}, first, last);
        else
            beginInsertRows({}, first, last);
    }
    s.expanded = !s.expanded;
    placeHeaders(size_t(season) + 1);
    if (rowsChange) {
        if (s.expanded)
            endInsertRows();
        else
            endRemoveRows();
    }
    // Episodes come and go whole, so only the header shows a change.
    const QModelIndex header = index(s.headerRow);
    emit dataChanged(header, header, {ExpandedRole, CardEndRole});
}

SeriesRowModel::Place SeriesRowModel::place(int row) const
{
    if (row < 0 || row >= m_rows)
        return {};
    const auto next = std::upper_bound(m_seasons.cbegin(), m_seasons.cend(), row,
                                       [](int r, const Season &s) { return r < s.headerRow; });
    const auto season = int(next - m_seasons.cbegin()) - 1;
    return {season, row - m_seasons[size_t(season)].headerRow - 1};
}

int SeriesRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant SeriesRowModel::data(const QModelIndex &index, int role) const
{
    const Place at = place(index.isValid() ? index.row() : -1);
    if (at.season < 0)
        return {};
    const Season &season = m_seasons[size_t(at.season)];
    const bool header = at.episode < 0;
    switch (role) {
    case HeaderRole:
        return header;
    case HeadingRole:
        return header ? QStringLiteral("Season ") + season.key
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
        return at.episode + 1 == (season.expanded ? int(season.episodes.size()) : 0);
    default:
        return {};
    }
}

QHash<int, QByteArray> SeriesRowModel::roleNames() const
{
    return {{HeaderRole, "header"},     {HeadingRole, "heading"}, {NumberLineRole, "numberLine"},
            {ExpandedRole, "expanded"}, {SeasonRole, "season"},   {EpisodeRole, "episode"},
            {CardEndRole, "cardEnd"}};
}

SeriesDetailsScreenState::SeriesDetailsScreenState(QObject *parent) : QObject(parent) {}

QVariantMap SeriesDetailsScreenState::arguments(const PanelRecord &series,
                                                const TavixSessionPtr &session, XtreamApi *api)
{
    return {{QStringLiteral("seriesRecord"), QVariant::fromValue(series)},
            {QStringLiteral("session"), QVariant::fromValue(session)},
            {QStringLiteral("api"), QVariant::fromValue<QObject *>(api)}};
}

void SeriesDetailsScreenState::setSeriesRecord(const QVariant &record)
{
    setSeriesRecord(record.value<PanelRecord>());
}

void SeriesDetailsScreenState::setSeriesRecord(const PanelRecord &record)
{
    m_series = record;
    emit seriesChanged();
}

void SeriesDetailsScreenState::setSession(const QVariant &session)
{
    setSession(session.value<TavixSessionPtr>());
}

void SeriesDetailsScreenState::setSession(TavixSessionPtr session)
{
    if (m_session == session)
        return;
    m_session = std::move(session);
    emit sessionChanged();
}

void SeriesDetailsScreenState::setApi(XtreamApi *api)
{
    if (m_api == api)
        return;
    m_api = api;
    emit apiChanged();
}

QString SeriesDetailsScreenState::title() const
{
    return shownTextOr(m_series, {"name"}, QStringLiteral("Series"));
}

void SeriesDetailsScreenState::start()
{
    if (!m_api || !m_session) {
        m_loading = false;
        m_error = QStringLiteral("Not signed in.");
        emit detailsChanged();
        return;
    }
    const QString id = m_series.member("series_id").textForm();
    deliver(m_api->seriesInfo(m_session->credentials(), id), this,
            [this](const PanelRecord &details) {
                m_details = details;
                const PanelValue episodes = details.member("episodes");
                m_noEpisodes = !episodes.isObject();
                m_rows.setSeasons(episodes);
                m_loading = false;
                emit detailsChanged();
            },
            [this](const TavixError &e) {
                m_error = e.message();
                m_loading = false;
                emit detailsChanged();
            });
}

void SeriesDetailsScreenState::play(const PanelRecord &episode)
{
    const QString id = textOr(episode, {"id", "stream_id"}, QString());
    if (id.isEmpty() || !m_session)
        return;
    QString extension = textOr(episode, {"container_extension"}, QStringLiteral("mp4"));
    if (extension.isEmpty())
        extension = QStringLiteral("mp4");
    const QList<ProviderSubtitle> subtitles =
        findProviderSubtitles(std::vector<PanelValue>{episode, m_details.member("info")});
    PlayerOpener::instance()->open(
        PlayerScreenState::arguments(shownTextOr(episode, {"title", "name"}, QStringLiteral("Episode")),
                                     m_session->credentials().seriesUri(id, extension), false,
                                     subtitles));
}

void SeriesDetailsScreenState::playAt(int season, int episode)
{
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

} // namespace tavix
