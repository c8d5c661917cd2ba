#pragma once

#include "core/async.h"
#include "core/panel_records.h"
#include "screens/common/area_context.h"
#include "screens/series_details/season_order.h"
#include "services/playback_history.h"
#include "ui/row_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavix {

// The seasons of the series and their episodes as one flat list of rows, each a season's
// header or one of its episodes, so one list view builds delegates for the rows in view only:
// a season of thousands of episodes costs no more to show than one of ten. The seasons are
// ordered by their keys; one season starts expanded, several collapsed. Episodes keep the
// panel's order (elements that are not objects skipped). The items are every header and
// episode in that order; a collapsed season's episodes are not shown.
class SeriesRowModel : public tavix::RowListModel
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Roles {
        HeaderRole = Qt::UserRole + 1, // a season's header (else an episode)
        HeadingRole,    // header: "Season " and the key; episode: its heading()
        NumberLineRole, // episode: its numberLine(); header: empty
        ExpandedRole,   // whether the row's season shows its episodes
        SeasonRole,     // the row's season
        EpisodeRole,    // the episode within its season; -1 for a header
        CardEndRole,    // the last row of its season's card
        ProgressRole,   // episode: how much of it has been seen, 0 to 1 (0: not started)
        WatchedRole,    // episode: seen to its end
    };

    // Where a row sits: its season, and its episode within it (-1 for the header).
    struct Place
    {
        int season = -1;
        int episode = -1;
    };

    using RowListModel::RowListModel;

    // The members of the "episodes" object.
    void setSeasons(const PanelValue &episodes);
    // Shows or hides a season's episodes: rows inserted or removed after its header.
    void toggle(int season);

    int seasonCount() const { return int(m_seasons.size()); }
    QString key(int season) const { return m_seasons[size_t(season)].key; }
    bool expanded(int season) const { return m_seasons[size_t(season)].expanded; }
    int episodeCount(int season) const { return int(m_seasons[size_t(season)].episodes.size()); }
    const PanelRecord &episode(int season, int episode) const
    {
        return m_seasons[size_t(season)].episodes[size_t(episode)];
    }
    int headerRow(int season) const { return rowOf(m_seasons[size_t(season)].headerItem); }
    Place place(int row) const;

    // The playback history's item keys of every episode with an id.
    QStringList episodeKeys() const;
    // Where the user left episodes, by item key: their rows show it.
    void setPlaces(QHash<QString, PlaybackPosition> places);

    QHash<int, QByteArray> roleNames() const override;

    // An episode row's two lines: the title ("title", else "name", else "Episode " and the
    // number), and "Episode " followed by the number (nothing after the blank without one).
    static QString heading(const PanelRecord &episode);
    static QString numberLine(const PanelRecord &episode);

protected:
    QVariant itemData(int item, int row, int role) const override;

private:
    struct Season
    {
        QString key;
        std::vector<PanelRecord> episodes;
        bool expanded = false;
        int headerItem = 0; // its episodes are the items after it
    };
    Place placeOfItem(int item) const;
    std::vector<int> episodeItems(const Season &season) const;

    std::vector<Season> m_seasons;
    QHash<QString, PlaybackPosition> m_places;
};

// One series' seasons and episodes, requested once when the screen is created; picking an
// episode plays it with the subtitles its record and the series' "info" name.
class SeriesDetailsScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QVariant seriesRecord READ seriesRecordValue WRITE setSeriesRecord NOTIFY seriesChanged)
    Q_PROPERTY(tavix::AreaContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    // Answered, but without an "episodes" object.
    Q_PROPERTY(bool noEpisodes READ noEpisodes NOTIFY noEpisodesChanged)
    // The seasons' headers and the episodes of those expanded, as one list, with the loading
    // and error state of the request.
    Q_PROPERTY(tavix::SeriesRowModel *rows READ rowModel CONSTANT)

public:
    explicit SeriesDetailsScreenState(QObject *parent = nullptr);

    // The navigator properties of a series details screen.
    static QVariantMap arguments(const PanelRecord &series, AreaContext *context);

    QVariant seriesRecordValue() const { return QVariant::fromValue(m_series); }
    void setSeriesRecord(const QVariant &record);
    void setSeriesRecord(const PanelRecord &record);
    AreaContext *context() const { return m_context; }
    void setContext(AreaContext *context);

    QString title() const;
    bool loading() const { return m_rows.loading(); }
    const QString &error() const { return m_rows.error(); }
    bool hasError() const { return m_rows.hasError(); }
    bool noEpisodes() const { return m_noEpisodes; }
    SeriesRowModel *rowModel() { return &m_rows; }
    const SeriesRowModel &rows() const { return m_rows; }

    // Requests the series info; runs once, when the screen is created.
    void start();
    Q_INVOKABLE void toggleSeason(int season) { m_rows.toggle(season); }
    // Plays an episode of the page: nothing when it has no id.
    void play(const PanelRecord &episode);
    Q_INVOKABLE void playAt(int season, int episode);
    // What a row does when chosen: a header toggles its season, an episode plays.
    Q_INVOKABLE void activateRow(int row);
    // Reads again where the episodes were left (it follows the playback history by itself).
    void loadPlaces();
    // The download of an episode row: its key in the downloads (empty for a header or an
    // episode without an id), and starting it.
    Q_INVOKABLE QString downloadKeyAt(int row) const;
    Q_INVOKABLE void downloadAt(int row);

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void seriesChanged();
    void titleChanged();
    void contextChanged();
    void noEpisodesChanged();

private:
    PanelRecord m_series;
    QPointer<AreaContext> m_context;
    bool m_noEpisodes = false;
    PanelRecord m_details;
    SeriesRowModel m_rows;
    LatestRequest m_placesLoad;
};

} // namespace tavix
