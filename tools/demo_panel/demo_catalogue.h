#pragma once

#include "panel_server.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

namespace tavix::demo {

// A generated provider catalogue that looks and behaves like a real panel's: live channels in
// country categories with a short guide, films with posters and subtitle files, series with
// seasons and episodes. Everything derives from a fixed seed, so every start serves the same.
class DemoCatalogue
{
public:
    static constexpr auto username = "demo";
    static constexpr auto password = "demo";

    // baseUrl is where this panel is reached (for the absolute addresses it hands out).
    explicit DemoCatalogue(QString baseUrl);

    // Answers /player_api.php and /xmltv.php; other paths go to the stream handler when one is set.
    panel::Response answer(const panel::Request &request) const;

    // Stream and subtitle paths (/live/, /movie/, /series/, /timeshift/, /subs/).
    void setStreamHandler(std::function<panel::Response(const panel::Request &)> handler)
    {
        m_streams = std::move(handler);
    }

    // How long the demo subscription runs from each login; negative: it ended that long ago
    // (the login answer then says "Expired"). A year unless told.
    void setExpiresIn(qint64 seconds) { m_expiresIn = seconds; }

    QByteArray apiAnswer(const QString &action, const QString &param, const QDateTime &now) const;

    int liveCount() const { return int(m_live.size()); }
    int filmCount() const { return int(m_films.size()); }
    int seriesCount() const { return int(m_series.size()); }

private:
    // adult: the panel's is_adult mark (one live and one film category carry it).
    struct Category { QByteArray idJson; QString name; QString id; bool adult = false; };
    struct Item
    {
        QByteArray idJson; // as the panel sends it: a number or a string
        QString id;
        QString name;
        QString categoryId;
        QString icon;        // may be empty, upper-case scheme or relative
        QString extension;   // may be empty (no member)
        bool archive = false;
        QByteArray archiveJson;
        int seasons = 0;
    };

    static QByteArray listOf(const QVector<Item> &items, const QString &categoryId,
                             const std::function<QByteArray(const Item &, int)> &render);
    QByteArray categories(const QVector<Category> &list) const;
    QByteArray liveStreams(const QString &categoryId) const;
    QByteArray vodStreams(const QString &categoryId) const;
    QByteArray seriesList(const QString &categoryId) const;
    QByteArray vodInfo(const QString &vodId) const;
    QByteArray seriesInfo(const QString &seriesId) const;
    QByteArray shortEpg(const QString &streamId, const QDateTime &now) const;
    // The whole guide: every channel with an id, two days back and five ahead.
    QByteArray xmltv(const QDateTime &now) const;
    QByteArray simpleDataTable(const QString &streamId, const QDateTime &now) const;
    struct Broadcast
    {
        qint64 start;
        qint64 stop;
        QString title;
        QString titleEn; // empty where the channel has none
        QString description;
    };
    QVector<Broadcast> schedule(const Item &channel, const QDateTime &now) const;
    static QString epgChannelId(const Item &channel);
    panel::Response image(const QByteArray &path) const;

    QString m_base;
    QVector<Category> m_liveCategories, m_vodCategories, m_seriesCategories;
    QVector<Item> m_live, m_films, m_series;
    std::function<panel::Response(const panel::Request &)> m_streams;
    qint64 m_expiresIn = 365 * 24 * 3600;
};

} // namespace tavix::demo
