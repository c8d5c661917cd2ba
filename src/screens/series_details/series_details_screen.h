#pragma once

#include "core/async.h"
#include "core/panel_records.h"
#include "core/tavix_session.h"
#include "screens/series_details/season_order.h"
#include "services/xtream_api.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavix {

// The episodes of one season, in the panel's order (elements that are not objects skipped).
class EpisodeListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { HeadingRole = Qt::UserRole + 1, SubtitleRole };

    EpisodeListModel(std::vector<PanelRecord> episodes, QObject *parent);

    const PanelRecord &episode(int row) const { return m_episodes[size_t(row)]; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row's two lines: the title ("title", else "name", else "Episode " and the number),
    // and "Episode " followed by the number (nothing after the blank without one).
    static QString heading(const PanelRecord &episode);
    static QString numberLine(const PanelRecord &episode);

private:
    std::vector<PanelRecord> m_episodes;
};

// The seasons of the series, ordered; each one a collapsible section with its episodes.
class SeasonListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { HeadingRole = Qt::UserRole + 1, ExpandedRole, EpisodesRole };

    using QAbstractListModel::QAbstractListModel;

    // The members of the "episodes" object; one season starts expanded, several collapsed.
    void setSeasons(const PanelValue &episodes);
    void toggle(int row);
    QString key(int row) const { return m_seasons[size_t(row)].key; }
    EpisodeListModel *episodes(int row) const { return m_seasons[size_t(row)].episodes; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Season
    {
        QString key;
        EpisodeListModel *episodes;
        bool expanded;
    };
    std::vector<Season> m_seasons;
};

// One series' seasons and episodes, requested once when the screen is created; picking an
// episode plays it with the subtitles its record and the series' "info" name.
class SeriesDetailsScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QVariant seriesRecord READ seriesRecordValue WRITE setSeriesRecord NOTIFY seriesChanged)
    Q_PROPERTY(QVariant session READ sessionValue WRITE setSession NOTIFY sessionChanged)
    // The shell's panel client (a QObject for QML, which knows no XtreamApi type).
    Q_PROPERTY(QObject *api READ apiObject WRITE setApiObject NOTIFY apiChanged)
    Q_PROPERTY(QString title READ title NOTIFY seriesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY detailsChanged)
    Q_PROPERTY(QString error READ error NOTIFY detailsChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY detailsChanged)
    // Answered, but without an "episodes" object.
    Q_PROPERTY(bool noEpisodes READ noEpisodes NOTIFY detailsChanged)
    Q_PROPERTY(QAbstractListModel *seasons READ seasonModel CONSTANT)

public:
    explicit SeriesDetailsScreenState(QObject *parent = nullptr);

    // The navigator properties of a series details screen.
    static QVariantMap arguments(const PanelRecord &series, const TavixSessionPtr &session,
                                 XtreamApi *api);

    QVariant seriesRecordValue() const { return QVariant::fromValue(m_series); }
    void setSeriesRecord(const QVariant &record);
    void setSeriesRecord(const PanelRecord &record);
    QVariant sessionValue() const { return QVariant::fromValue(m_session); }
    void setSession(const QVariant &session);
    void setSession(TavixSessionPtr session);
    XtreamApi *api() const { return m_api; }
    void setApi(XtreamApi *api);
    QObject *apiObject() const { return m_api; }
    void setApiObject(QObject *api) { setApi(qobject_cast<XtreamApi *>(api)); }

    QString title() const;
    bool loading() const { return m_loading; }
    QString error() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    bool noEpisodes() const { return m_noEpisodes; }
    SeasonListModel *seasonModel() { return &m_seasons; }
    const SeasonListModel &seasons() const { return m_seasons; }

    // Requests the series info; runs once, when the screen is created.
    void start();
    Q_INVOKABLE void toggleSeason(int row) { m_seasons.toggle(row); }
    // Plays an episode of the page: nothing when it has no id.
    void play(const PanelRecord &episode);
    Q_INVOKABLE void playAt(int seasonRow, int episodeRow);

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void seriesChanged();
    void sessionChanged();
    void apiChanged();
    void detailsChanged();

private:
    PanelRecord m_series;
    TavixSessionPtr m_session;
    QPointer<XtreamApi> m_api;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_noEpisodes = false;
    PanelRecord m_details;
    SeasonListModel m_seasons;
};

} // namespace tavix
