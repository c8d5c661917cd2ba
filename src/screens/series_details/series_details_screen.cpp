#include "screens/series_details/series_details_screen.h"

#include "screens/player/player_opener.h"
#include "screens/player/player_screen.h"
#include "services/provider_subtitles.h"

#include <algorithm>

namespace tavix {

EpisodeListModel::EpisodeListModel(std::vector<PanelRecord> episodes, QObject *parent)
    : QAbstractListModel(parent), m_episodes(std::move(episodes))
{
}

QString EpisodeListModel::numberLine(const PanelRecord &episode)
{
    return QStringLiteral("Episode ") + shownTextOr(episode, {"episode_num"}, QString());
}

QString EpisodeListModel::heading(const PanelRecord &episode)
{
    return shownTextOr(episode, {"title", "name"}, numberLine(episode));
}

int EpisodeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_episodes.size());
}

QVariant EpisodeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_episodes.size())
        return {};
    const PanelRecord &episode = m_episodes[size_t(index.row())];
    switch (role) {
    case HeadingRole:
        return heading(episode);
    case SubtitleRole:
        return numberLine(episode);
    default:
        return {};
    }
}

QHash<int, QByteArray> EpisodeListModel::roleNames() const
{
    return {{HeadingRole, "heading"}, {SubtitleRole, "numberLine"}};
}

void SeasonListModel::setSeasons(const PanelValue &episodes)
{
    beginResetModel();
    for (Season &season : m_seasons)
        delete season.episodes;
    m_seasons.clear();
    auto members = episodes.members();
    std::stable_sort(members.begin(), members.end(),
                     [](const auto &a, const auto &b) { return seasonBefore(a.first, b.first); });
    const bool expanded = members.size() == 1;
    for (const auto &[key, value] : members) {
        std::vector<PanelRecord> rows;
        for (const PanelValue &element : value.elements())
            if (element.isObject())
                rows.push_back(element);
        m_seasons.push_back({key, new EpisodeListModel(std::move(rows), this), expanded});
    }
    endResetModel();
}

void SeasonListModel::toggle(int row)
{
    if (row < 0 || size_t(row) >= m_seasons.size())
        return;
    m_seasons[size_t(row)].expanded = !m_seasons[size_t(row)].expanded;
    emit dataChanged(index(row), index(row), {ExpandedRole});
}

int SeasonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_seasons.size());
}

QVariant SeasonListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_seasons.size())
        return {};
    const Season &season = m_seasons[size_t(index.row())];
    switch (role) {
    case HeadingRole:
        return QStringLiteral("Season ") + season.key;
    case ExpandedRole:
        return season.expanded;
    case EpisodesRole:
        return QVariant::fromValue<QObject *>(season.episodes);
    default:
        return {};
    }
}

QHash<int, QByteArray> SeasonListModel::roleNames() const
{
    return {{HeadingRole, "heading"}, {ExpandedRole, "expanded"}, {EpisodesRole, "episodes"}};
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
                m_seasons.setSeasons(episodes);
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

void SeriesDetailsScreenState::playAt(int seasonRow, int episodeRow)
{
    if (seasonRow < 0 || seasonRow >= m_seasons.rowCount())
        return;
    const EpisodeListModel *episodes = m_seasons.episodes(seasonRow);
    if (episodeRow < 0 || episodeRow >= episodes->rowCount())
        return;
    play(episodes->episode(episodeRow));
}

} // namespace tavix
