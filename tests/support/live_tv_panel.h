#pragma once

#include "panel_server.h"
#include "temporary_config.h"
#include "screens/live_tv/live_tv_screen.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <QTest>

#include <functional>
#include <memory>

// The Live TV tests' scripted panel: categories, channels and short guides, each answer with a
// delay, a failing status or another body when a test asks; and the screen state over it.
namespace tavix::test {

using panel::PanelServer;
using panel::Request;
using panel::Response;

inline const QByteArray categoriesJson =
    R"([{"category_id":"1","category_name":"Bosna i Hercegovina"},)"
    R"({"category_id":2,"category_name":"Österreich"},{"category_name":"Nameless id"}])";
// Channel 3 has no name; 4's id is the text "4" and its logo a relative path; 5 is archived.
inline const QByteArray allChannelsJson =
    R"([{"stream_id":1,"name":"čokolada TV","stream_icon":"http://logo/1.png","tv_archive":0},)"
    R"({"stream_id":2,"name":"Sport Klub","stream_icon":"HTTP://logo/2.png"},)"
    R"({"stream_id":3,"stream_icon":""},)"
    R"({"stream_id":"4","name":"News 24","stream_icon":"httpdocs/a.png","tv_archive":"1"},)"
    R"({"stream_id":5,"name":"Arhiv","tv_archive":1}])";
inline const QByteArray category2Json = R"([{"stream_id":2,"name":"Sport Klub"},{"stream_id":9,"name":"Kino"}])";

inline QByteArray guideFor(const QString &id)
{
    const QByteArray title = QStringLiteral("Vijesti %1").arg(id).toUtf8().toBase64();
    return "{\"epg_listings\":[{\"title\":\"" + title +
           "\",\"start\":\"2024-03-07 20:00:00\",\"end\":\"2024-03-07 21:30:00\"}]}";
}

// A list of count channels with stream ids 1..count.
inline QByteArray numberedChannels(int count)
{
    QByteArray out = "[";
    for (int id = 1; id <= count; ++id)
        out += (id > 1 ? "," : "") + QByteArray("{\"stream_id\":") + QByteArray::number(id) +
               ",\"name\":\"Kanal " + QByteArray::number(id) + "\"}";
    return out + "]";
}

// Seconds since the epoch of a local time on 2024-03-07.
inline qint64 at(int hour, int minute)
{
    return QDateTime(QDate(2024, 3, 7), QTime(hour, minute), Qt::LocalTime).toSecsSinceEpoch();
}

// Two programmes of a channel: "Vijesti <id>" 20:00-21:30 and "Film <id>" 21:30-23:00, with
// epoch members that agree with the texts.
inline QByteArray twoProgrammes(const QString &id)
{
    QByteArray out = "{\"epg_listings\":[";
    const QList<std::pair<const char *, QTime>> programmes{
        {"Vijesti", QTime(20, 0)}, {"Film", QTime(21, 30)}, {nullptr, QTime(23, 0)}};
    for (qsizetype i = 0; i + 1 < programmes.size(); ++i) {
        const qint64 start = at(programmes[i].second.hour(), programmes[i].second.minute());
        const qint64 end = at(programmes[i + 1].second.hour(), programmes[i + 1].second.minute());
        out += (i ? "," : "") + QByteArray("{\"title\":\"") +
               QStringLiteral("%1 %2").arg(QLatin1String(programmes[i].first), id).toUtf8().toBase64() +
               "\",\"start\":\"" + QDateTime::fromSecsSinceEpoch(start).toString(Qt::ISODate).toUtf8() +
               "\",\"end\":\"" + QDateTime::fromSecsSinceEpoch(end).toString(Qt::ISODate).toUtf8() +
               "\",\"start_timestamp\":\"" + QByteArray::number(start) +
               "\",\"stop_timestamp\":" + QByteArray::number(end) + "}";
    }
    return out + "]}";
}

// Stream ids in numeric order: requests sent together may arrive in any order.
inline QStringList numerically(QStringList ids)
{
    std::sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    return ids;
}

inline QStringList channelNames(LiveTvScreenState &screen)
{
    QStringList out;
    QAbstractListModel *model = screen.browser()->channels();
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row).data(ChannelModel::NameRole).toString());
    return out;
}

inline QStringList categoryTitles(LiveTvScreenState &screen)
{
    QStringList out;
    QAbstractListModel *model = screen.browser()->categories();
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row).data(CategoryModel::TitleRole).toString());
    return out;
}

inline PanelRecord record(const QByteArray &json)
{
    return parseJson(json);
}

// One programme of a whole guide (XMLTV) the panel serves.
struct GuideProgramme
{
    QByteArray channel; // the epg_channel_id it is listed under
    qint64 start;
    qint64 stop;
    QString title;
};

inline QByteArray xmltvOf(const QList<GuideProgramme> &programmes)
{
    const auto time = [](qint64 t) {
        return QDateTime::fromSecsSinceEpoch(t, QTimeZone::utc())
                   .toString(QStringLiteral("yyyyMMddHHmmss"))
                   .toUtf8() + " +0000";
    };
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    QSet<QByteArray> channels;
    for (const GuideProgramme &p : programmes)
        if (!channels.contains(p.channel)) {
            channels.insert(p.channel);
            out += "<channel id=\"" + p.channel + "\"><display-name>" + p.channel +
                   "</display-name></channel>\n";
        }
    for (const GuideProgramme &p : programmes)
        out += "<programme start=\"" + time(p.start) + "\" stop=\"" + time(p.stop) +
               "\" channel=\"" + p.channel + "\"><title>" + p.title.toHtmlEscaped().toUtf8() +
               "</title></programme>\n";
    return out + "</tv>\n";
}

// Derive a test from it and call setUpPanel() and tearDownPanel() from its init() and cleanup().
class LiveTvPanel : public QObject
{
protected:

    std::unique_ptr<TemporaryConfig> config;
    std::unique_ptr<PanelServer> server;
    std::unique_ptr<XtreamApi> api;
    // Per action (and category): extra delay, or a failing status.
    QHash<QString, int> delays;
    QHash<QString, int> statuses;
    // Per action (and category or stream): an answer in place of the usual one.
    QHash<QString, QByteArray> bodies;
    std::function<QByteArray(const QString &)> guideBody = guideFor;
    // Per start of a path (a stream's, not the API's): the status it answers with.
    QHash<QByteArray, int> pathStatuses;
    // Per action (and stream): the Retry-After header sent with its answer.
    QHash<QString, QByteArray> retryAfter;
    // The whole guide (xmltv.php); none (404) when empty.
    QByteArray xmltv;
    // When each guide request arrived (ms on a monotonic clock).
    QList<qint64> guideArrivals;
    QElapsedTimer clock;

    static QString keyOf(const Request &request)
    {
        QString key = request.queryValue(QStringLiteral("action"));
        if (key == QLatin1String("get_live_streams") && request.query().size() > 3)
            key += QLatin1Char(':') + request.queryValue(QStringLiteral("category_id"));
        if (key == QLatin1String("get_short_epg"))
            key += QLatin1Char(':') + request.queryValue(QStringLiteral("stream_id"));
        return key;
    }

    std::unique_ptr<LiveTvScreenState> makeScreen(bool start = true)
    {
        auto screen = std::make_unique<LiveTvScreenState>();
        // A login's context, going with the screen; it reads the favourites stored by now.
        auto *context = new AreaContext(api.get(), screen.get());
        context->setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("user"), QStringLiteral("pass")), PanelValue()));
        screen->setContext(context);
        if (start) {
            screen->start();
            [&] { QTRY_VERIFY(!screen->browser()->loading()); }();
        }
        return screen;
    }

    // The context's whole guide fetched from the panel (xmltv) and read.
    static void fetchGuide(AreaContext &context)
    {
        GuideService *guide = context.guide();
        if (!guide->hasGuide()) {
            guide->start(context.session());
        } else {
            const ProgrammeGuidePtr before = guide->guide();
            guide->refresh();
            QTRY_VERIFY(guide->guide() != before);
        }
        QTRY_VERIFY2(guide->hasGuide() && guide->state() == GuideService::State::Ready,
                     qPrintable(guide->errorText()));
    }

    // The stream ids of the guides asked for, in order.
    QStringList guideRequests() const
    {
        QStringList out;
        for (const Request &request : server->requests())
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("get_short_epg"))
                out.append(request.queryValue(QStringLiteral("stream_id")));
        return out;
    }

    int pathRequests(const QByteArray &start) const
    {
        int n = 0;
        for (const Request &request : server->requests())
            n += request.path.startsWith(start) ? 1 : 0;
        return n;
    }

    int requests(const QString &key) const
    {
        int n = 0;
        for (const Request &request : server->requests())
            n += keyOf(request) == key ? 1 : 0;
        return n;
    }

    void setUpPanel()
    {
        config = std::make_unique<TemporaryConfig>();
        // The whole guide is kept in the cache folder: this test's own.
        config->coverDesktopFolders();
        delays.clear();
        statuses.clear();
        bodies.clear();
        pathStatuses.clear();
        guideBody = guideFor;
        retryAfter.clear();
        xmltv.clear();
        guideArrivals.clear();
        clock.start();
        server = std::make_unique<PanelServer>();
        QVERIFY(server->listen());
        setPanelBaseUrl(server->baseUrl());
        server->setHandler([this](const Request &request) {
            for (auto it = pathStatuses.cbegin(); it != pathStatuses.cend(); ++it)
                if (request.path.startsWith(it.key()))
                    return Response::json("{}", it.value());
            // A test that scripts the answer without an action (statuses or delays of "") gets
            // that for the guide too, as the API's own path would.
            const bool scripted = statuses.contains(QString()) || delays.contains(QString());
            if (request.path == "/xmltv.php" && !(xmltv.isEmpty() && scripted)) {
                Response whole = Response::json(xmltv, xmltv.isEmpty() ? 404 : 200);
                whole.contentType = "application/xml";
                return whole;
            }
            const QString key = keyOf(request);
            QByteArray body = "[]";
            if (bodies.contains(key))
                body = bodies.value(key);
            else if (key == QLatin1String("get_live_categories"))
                body = categoriesJson;
            else if (key == QLatin1String("get_live_streams"))
                body = allChannelsJson;
            else if (key == QLatin1String("get_live_streams:2"))
                body = category2Json;
            else if (key.startsWith(QLatin1String("get_short_epg:")))
                body = guideBody(key.section(QLatin1Char(':'), 1));
            if (key.startsWith(QLatin1String("get_short_epg:")))
                guideArrivals.append(clock.elapsed());
            Response response = Response::json(body, statuses.value(key, 200));
            response.delayMs = delays.value(key, 0);
            if (retryAfter.contains(key))
                response.headers.append({"Retry-After", retryAfter.value(key)});
            return response;
        });
        api = std::make_unique<XtreamApi>(nullptr, std::chrono::milliseconds(3000),
                                          std::chrono::milliseconds(3000));
    }

    void tearDownPanel()
    {
        api.reset();
        server.reset();
        setPanelBaseUrl(QString());
        config.reset();
    }
};

} // namespace tavix::test
