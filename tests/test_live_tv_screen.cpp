/*
 * Runs the live TV screen state against a local panel server that answers from canned JSON, and
 * checks what its lists, preview, guide and player hand-over show afterwards. A request is reduced
 * to a text key, and tests use that key to set a delay, a status or a body, or to count arrivals.
 * Most tests build a screen over a fresh server, act through its parts and wait for the models to
 * settle; others call the guide rules or a model directly. Answers come back through the event
 * loop, so checks made right after an action see the state before the answer, and later ones have
 * to wait.
 */
#include "await.h"
#include "panel_server.h"
#include "player_opens.h"
#include "temporary_config.h"
#include "player/media_engine.h"
#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/live_tv_screen.h"
#include "screens/player/player_opener.h"
#include "screens/player/player_screen.h"
#include "services/app_settings.h"
#include "services/favorite_store.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;
using namespace tavix::test;
using tavix::panel::PanelServer;
using tavix::panel::Request;
using tavix::panel::Response;

namespace {

// The ids come in three forms on purpose: text "1", number 2 and none at all. With the two fixed
// entries in front, the categories sit in rows 2, 3 and 4 of the unfiltered category list, which
// is what the row numbers in the tests rely on.
const QByteArray categoriesJson =
    R"([{"category_id":"1","category_name":"Bosna i Hercegovina"},)"
    R"({"category_id":2,"category_name":"Österreich"},{"category_name":"Nameless id"}])";
// Channel 3 has no name; 4's id is the text "4" and its logo a relative path; 5 is archived.
const QByteArray allChannelsJson =
    R"([{"stream_id":1,"name":"čokolada TV","stream_icon":"http://logo/1.png","tv_archive":0},)"
    R"({"stream_id":2,"name":"Sport Klub","stream_icon":"HTTP://logo/2.png"},)"
    R"({"stream_id":3,"stream_icon":""},)"
    R"({"stream_id":"4","name":"News 24","stream_icon":"httpdocs/a.png","tv_archive":"1"},)"
    R"({"stream_id":5,"name":"Arhiv","tv_archive":1}])";
// Shares channel 2 with the full list but adds 9, which the full list lacks, so a test can tell
// from the names alone which answer filled the list.
const QByteArray category2Json = R"([{"stream_id":2,"name":"Sport Klub"},{"stream_id":9,"name":"Kino"}])";

// Builds a guide of one programme, with the channel id in its title so that a test can see whose
// guide is shown. There are no epoch members, so its times can be read only from the texts, as
// local time: 20:00 to 21:30, or 90 minutes.
QByteArray guideFor(const QString &id)
{
    const QByteArray title = QStringLiteral("Vijesti %1").arg(id).toUtf8().toBase64();
    return "{\"epg_listings\":[{\"title\":\"" + title +
           "\",\"start\":\"2024-03-07 20:00:00\",\"end\":\"2024-03-07 21:30:00\"}]}";
}

// A list of count channels with stream ids 1..count.
QByteArray numberedChannels(int count)
{
    QByteArray out = "[";
    for (int id = 1; id <= count; ++id)
        out += (id > 1 ? "," : "") + QByteArray("{\"stream_id\":") + QByteArray::number(id) +
               ",\"name\":\"Kanal " + QByteArray::number(id) + "\"}";
    return out + "]";
}

// Seconds since the epoch of a local time on 2024-03-07.
qint64 at(int hour, int minute)
{
    // Local time matches how guide texts without a zone are read, so the expected seconds agree
    // with those texts whatever zone the machine runs in.
    return QDateTime(QDate(2024, 3, 7), QTime(hour, minute), Qt::LocalTime).toSecsSinceEpoch();
}

// Two programmes of a channel: "Vijesti <id>" 20:00-21:30 and "Film <id>" 21:30-23:00, with
// epoch members that agree with the texts.
QByteArray twoProgrammes(const QString &id)
{
    QByteArray out = "{\"epg_listings\":[";
    // The last entry is no programme: its null title is never read, and its 23:00 serves only as
    // the end of "Film". Each programme ends where the next one starts.
    const QList<std::pair<const char *, QTime>> programmes{
        {"Vijesti", QTime(20, 0)}, {"Film", QTime(21, 30)}, {nullptr, QTime(23, 0)}};
    // Stops one short of the list because the body reads entry i + 1. Three entries therefore give
    // two programmes.
    for (qsizetype i = 0; i + 1 < programmes.size(); ++i) {
        const qint64 start = at(programmes[i].second.hour(), programmes[i].second.minute());
        const qint64 end = at(programmes[i + 1].second.hour(), programmes[i + 1].second.minute());
        // The title goes out in Base64, as the guide decoder expects. One epoch member is quoted
        // and the other a bare number, so both JSON forms are read.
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
QStringList numerically(QStringList ids)
{
    // Compares as numbers because text order would put "10" before "2". A text that is no number
    // counts as 0.
    std::sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    return ids;
}

QStringList channelNames(LiveTvScreenState &screen)
{
    QStringList out;
    QAbstractListModel *model = screen.browser()->channels();
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row).data(ChannelListModel::NameRole).toString());
    return out;
}

QStringList categoryTitles(LiveTvScreenState &screen)
{
    QStringList out;
    QAbstractListModel *model = screen.browser()->categories();
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row).data(CategoryListModel::TitleRole).toString());
    return out;
}

PanelRecord record(const QByteArray &json)
{
    return parseJson(json);
}

// The values a property takes: the one it had, then the one read at each of its notify signals.
class ValueRecorder : public QObject
{
    Q_OBJECT
public:
    ValueRecorder(QObject *object, const QMetaProperty &property) : m_object(object), m_property(property)
    {
        // The starting value goes in before the signal is connected, so a list longer than one
        // means the property was announced, and every later entry can be compared with the one
        // before it.
        values.append(property.read(object));
        // The property is known only at run time, so the connection is made between meta-methods.
        // The slot is looked up by its text signature: renaming record() or giving it parameters
        // would make the lookup fail while the code still compiled.
        connect(object, property.notifySignal(), this,
                staticMetaObject.method(staticMetaObject.indexOfSlot("record()")));
    }

    QVariantList values;

public slots:
    // Reads the property back instead of taking the signal's argument, so one slot serves signals
    // of any signature and records what a reader would see at that moment.
    void record() { values.append(m_property.read(m_object)); }

private:
    // Not owned. The object has to outlive any signal it sends here, which holds in the test
    // because the recorders are declared after the screen and go first.
    QObject *m_object;
    QMetaProperty m_property;
};

} // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, once per
// data row where a slot with the same name plus _data fills a table. The members are the knobs a
// test turns; the server's handler reads them on every request, so a change made in the middle of
// a test applies from the next request on.
class TestLiveTvScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryConfig> config;
    std::unique_ptr<PanelServer> server;
    std::unique_ptr<XtreamApi> api;
    // Per action (and category): extra delay, or a failing status.
    QHash<QString, int> delays;
    QHash<QString, int> statuses;
    // Per action (and category or stream): an answer in place of the usual one.
    QHash<QString, QByteArray> bodies;
    // Makes the guide body for a stream id when bodies has no entry for that request. Tests that
    // need a current and a following programme swap in twoProgrammes.
    std::function<QByteArray(const QString &)> guideBody = guideFor;
    // When each guide request arrived (ms on a monotonic clock).
    QList<qint64> guideArrivals;
    QElapsedTimer clock;

    // Names a request for the lookup tables and the counts. The whole list is "get_live_streams",
    // one category is "get_live_streams:2", and a guide is "get_short_epg:4". The category is
    // added only when the query has more than three items, which is how the two list requests are
    // told apart.
    static QString keyOf(const Request &request)
    {
        QString key = request.queryValue(QStringLiteral("action"));
        if (key == QLatin1String("get_live_streams") && request.query().size() > 3)
            key += QLatin1Char(':') + request.queryValue(QStringLiteral("category_id"));
        if (key == QLatin1String("get_short_epg"))
            key += QLatin1Char(':') + request.queryValue(QStringLiteral("stream_id"));
        return key;
    }

    // Gives a screen with a logged-in context, and by default waits until its first load is over.
    // Pass false to look at the state before the load or to call start() in the test. Favourites
    // have to be stored before this call for the screen to begin with them.
    std::unique_ptr<LiveTvScreenState> makeScreen(bool start = true)
    {
        auto screen = std::make_unique<LiveTvScreenState>();
        // A login's context, going with the screen; it reads the favourites stored by now.
        auto *context = new AreaContext(api.get(), screen.get());
        // The session is in place before the screen gets the context, so the screen never sees a
        // context without a login here. "user" and "pass" come back in the stream paths that later
        // tests compare.
        context->setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("user"), QStringLiteral("pass")), PanelValue()));
        screen->setContext(context);
        if (start) {
            screen->start();
            // QTRY_VERIFY returns without a value when it fails, which would not compile in a
            // function that returns a screen. The lambda gives it a void function to leave, so
            // after a timeout the screen is still handed back to the caller.
            [&] { QTRY_VERIFY(!screen->browser()->loading()); }();
        }
        return screen;
    }

    // The stream ids of the guides asked for, in order.
    QStringList guideRequests() const
    {
        // The order is that of arrival at the server, which need not be the order of sending.
        // Tests that ask for several guides together sort the result with numerically().
        QStringList out;
        for (const Request &request : server->requests())
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("get_short_epg"))
                out.append(request.queryValue(QStringLiteral("stream_id")));
        return out;
    }

    // Compares whole keys, so counting "get_live_streams" leaves out the requests for single
    // categories.
    int requests(const QString &key) const
    {
        int n = 0;
        for (const Request &request : server->requests())
            n += keyOf(request) == key ? 1 : 0;
        return n;
    }

private slots:
    // Runs once before all tests, so the media engine is ready before the first screen creates its
    // player.
    void initTestCase() { MediaEngine::initialise(); }

    // Puts each test and each data row on a fresh configuration, server and API object. The tables
    // are cleared here because Qt Test uses one object for all tests, and a delay or status left
    // behind would leak into the next one.
    void init()
    {
        config = std::make_unique<TemporaryConfig>();
        delays.clear();
        statuses.clear();
        bodies.clear();
        guideBody = guideFor;
        guideArrivals.clear();
        clock.start();
        server = std::make_unique<PanelServer>();
        QVERIFY(server->listen());
        setPanelBaseUrl(server->baseUrl());
        // Captures this and looks the tables up per request instead of copying them, which lets a
        // test change a status between two loads.
        server->setHandler([this](const Request &request) {
            const QString key = keyOf(request);
            // A request that nothing below recognises gets an empty list. This is also the answer
            // for category 1 and for the category without an id, so those lists are empty unless a
            // test says otherwise.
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
            // Noted before the delay is applied, so the times tell when a request came in and not
            // when it was answered. It is noted for replaced bodies too.
            if (key.startsWith(QLatin1String("get_short_epg:")))
                guideArrivals.append(clock.elapsed());
            // A failing status still carries the usual body, so a test with status 500 also shows
            // that the body of a failed answer is not used.
            Response response = Response::json(body, statuses.value(key, 200));
            response.delayMs = delays.value(key, 0);
            return response;
        });
        api = std::make_unique<XtreamApi>(nullptr, std::chrono::milliseconds(3000),
                                          std::chrono::milliseconds(3000));
    }

    // The screens are locals of the tests and are gone by now, which matters because their context
    // was given the API object as a plain pointer. The API object goes before the server it talks
    // to, and the temporary configuration goes last.
    void cleanup()
    {
        api.reset();
        server.reset();
        setPanelBaseUrl(QString());
        config.reset();
    }

    // Covers the state before and after the first load. Of the four stored favourites only live:1
    // is a channel in the list, yet the count shown is 4, since it counts films, series and
    // unknown channels too.
    void initialLoadFillsBothListsAndCountsEveryKindOfFavorite()
    {
        FavoriteStore store;
        for (const char *key : {"live:1", "movie:7", "series:8", "live:999"})
            await(store.toggle(QString::fromLatin1(key)));

        auto screen = makeScreen(false);
        // A screen counts as loading even before start(), so a view shows no empty list for a
        // moment.
        QVERIFY(screen->browser()->loading());
        screen->start();
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(screen->browser()->loadError(), QString());
        QCOMPARE(categoryTitles(*screen),
                 (QStringList{"All channels", "Favorites", "Bosna i Hercegovina", "Österreich",
                              "Nameless id"}));
        QCOMPARE(channelNames(*screen),
                 (QStringList{"čokolada TV", "Sport Klub", "Channel", "News 24", "Arhiv"}));
        QCOMPARE(screen->browser()->allChannels().size(), size_t(5));
        QCOMPARE(screen->browser()->favoriteCount(), 4);
        // Row 1 is the favourites entry and row 0 is all channels, which is the one selected at
        // first.
        QCOMPARE(screen->browser()->categories()->index(1).data(CategoryListModel::CountRole).toInt(), 4);
        QVERIFY(screen->browser()->categories()->index(0).data(CategoryListModel::SelectedRole).toBool());
        QVERIFY(screen->browser()->channels()->index(0).data(ChannelListModel::FavoriteRole).toBool());
        QVERIFY(!screen->browser()->channels()->index(1).data(ChannelListModel::FavoriteRole).toBool());
        // Logos by the posters' rule: a web address, or none for the view to show its icon.
        const QStringList logos = [&] {
            QStringList out;
            for (int row = 0; row < 4; ++row)
                out << screen->browser()->channels()->index(row).data(ChannelListModel::LogoRole).toString();
            return out;
        }();
        QCOMPARE(logos, (QStringList{"http://logo/1.png", "", "", ""}));
        QVERIFY(!screen->preview()->hasSelection());
        QCOMPARE(screen->preview()->title(), QStringLiteral("Live preview"));
    }

    void selectCategoryClearsThePreviewBeforeItsAnswer()
    {
        auto screen = makeScreen();
        // Row 3 is News 24, with the text id "4" and the archive flag "1". Its guide title
        // "Vijesti 4" shows that the id reached the request, and the flag makes catch-up
        // available.
        screen->preview()->previewRow(3);
        QVERIFY(screen->preview()->hasSelection());
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(screen->guide()->listings()->index(0).data(GuideListModel::TitleRole).toString(),
                 QStringLiteral("Vijesti 4"));
        QVERIFY(screen->guide()->catchupAvailable());

        // Holds the answer back for 300 ms so that the checks up to loading() run before it
        // arrives. They prove that the preview and guide are cleared by the choice itself and not
        // by the new list.
        delays.insert(QStringLiteral("get_live_streams:2"), 300);
        screen->browser()->chooseCategoryRow(3); // Österreich, id 2
        QVERIFY(!screen->preview()->hasSelection());
        QCOMPARE(screen->guide()->listings()->rowCount(), 0);
        QVERIFY(screen->browser()->loading());
        // The panel sent this id as the number 2, but the selection holds it as text.
        QCOMPARE(screen->browser()->selectedCategoryId(), std::optional<QString>(QStringLiteral("2")));
        QVERIFY(screen->browser()->categories()->index(3).data(CategoryListModel::SelectedRole).toBool());
        QVERIFY(!screen->browser()->categories()->index(0).data(CategoryListModel::SelectedRole).toBool());
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(channelNames(*screen), (QStringList{"Sport Klub", "Kino"}));

        // A category without an id asks for the id text null.
        screen->browser()->chooseCategoryRow(4);
        QTRY_COMPARE(requests(QStringLiteral("get_live_streams:null")), 1);
    }

    // Two loads overlap and the one asked for first is answered last. The list must follow the
    // latest choice, not the latest answer.
    void anOlderListAnswerAfterANewerOneIsDropped()
    {
        auto screen = makeScreen();
        // Category 1 is answered with an empty list, so if its late answer were taken, the two
        // channels of category 2 would disappear.
        delays.insert(QStringLiteral("get_live_streams:1"), 400);
        screen->browser()->selectCategory(QStringLiteral("1"));
        screen->browser()->selectCategory(QStringLiteral("2"));
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(channelNames(*screen), (QStringList{"Sport Klub", "Kino"}));
        // Makes sure the older request really reached the server; otherwise the check after the
        // wait would pass without testing anything. The 600 ms wait outlasts the 400 ms delay.
        QTRY_COMPARE(requests(QStringLiteral("get_live_streams:1")), 1);
        QTest::qWait(600);
        QCOMPARE(channelNames(*screen), (QStringList{"Sport Klub", "Kino"}));

        // The favourites entry chosen while a category loads keeps its list too.
        delays.insert(QStringLiteral("get_live_streams:2"), 300);
        screen->browser()->selectCategory(QStringLiteral("2"));
        screen->browser()->showFavorites();
        // Favourites are picked from the list already loaded, so choosing them ends the loading
        // state at once, although the category's answer is still on its way.
        QVERIFY(!screen->browser()->loading());
        QTest::qWait(500);
        QVERIFY(screen->browser()->favoritesMode());
        // No favourites are stored, so the list is empty. The category's two channels would show
        // up here if its answer, due after 300 ms, were accepted.
        QCOMPARE(channelNames(*screen), QStringList{});
    }

    void aFailedLoadSaysWhyAndAllChannelsTriesAgain()
    {
        // Only the full list fails; the categories request has another key and is still answered
        // with 200. One failed half is enough for the load to report an error and show no
        // channels.
        statuses.insert(QStringLiteral("get_live_streams"), 500);
        auto screen = makeScreen(false);
        screen->start();
        QTRY_VERIFY(!screen->browser()->loading());
        QVERIFY(!screen->browser()->loadError().isEmpty());
        // The session's password is "pass", and the text shown to the user must not repeat it.
        QVERIFY(!screen->browser()->loadError().contains(QLatin1String("pass")));
        QCOMPARE(screen->browser()->channels()->rowCount(), 0);

        statuses.clear();
        screen->browser()->chooseCategoryRow(0);
        QVERIFY(screen->browser()->loading());
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(screen->browser()->loadError(), QString());
        QCOMPARE(screen->browser()->channels()->rowCount(), 5);
        // Two fixed entries plus the three categories from the panel.
        QCOMPARE(screen->browser()->categories()->rowCount(), 5); // the categories came with it

        // A failed category load, then a good one.
        statuses.insert(QStringLiteral("get_live_streams:1"), 404);
        // Choosing a category that fails leaves the error set and loading ended. The next good
        // load has to clear the error as well as fill the list.
        screen->browser()->selectCategory(QStringLiteral("1"));
        QTRY_VERIFY(!screen->browser()->loadError().isEmpty());
        QVERIFY(!screen->browser()->loading());
        screen->browser()->selectCategory(QStringLiteral("2"));
        QTRY_COMPARE(screen->browser()->channels()->rowCount(), 2);
        QCOMPARE(screen->browser()->loadError(), QString());
    }

    void favoritesListChannelsOfTheInitialListAndDropUnheartedOnes()
    {
        // Five favourites, three of which can be listed: live:999 is not in the channel list, and
        // movie:1 must not be taken for channel 1 although the number is the same. They are stored
        // in another order than the list's, to show which order wins.
        FavoriteStore store;
        for (const char *key : {"live:5", "live:1", "movie:1", "live:999", "live:4"})
            await(store.toggle(QString::fromLatin1(key)));
        auto screen = makeScreen();
        screen->preview()->previewRow(0);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);

        // Taken before favourites are shown so that the later comparison proves no request was
        // made: the rows come from the initial list.
        const int before = requests(QStringLiteral("get_live_streams"));
        screen->browser()->chooseCategoryRow(1);
        QVERIFY(screen->browser()->favoritesMode());
        QVERIFY(!screen->preview()->hasSelection());
        QCOMPARE(screen->guide()->listings()->rowCount(), 0);
        // In the initial list's order; live:4 matches the text id "4" by its text form.
        QCOMPARE(channelNames(*screen), (QStringList{"čokolada TV", "News 24", "Arhiv"}));
        QCOMPARE(screen->browser()->favoriteCount(), 5);
        QCOMPARE(requests(QStringLiteral("get_live_streams")), before);

        // Un-hearting there takes that row away alone: the others keep their rows and the
        // list its scroll.
        QSignalSpy removed(screen->browser()->channels(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(screen->browser()->channels(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(screen->browser()->channels(), &QAbstractItemModel::modelReset);
        // Row 1 is News 24 at this point. The change arrives after the call returns, hence the
        // wait below.
        screen->browser()->toggleFavoriteRow(1);
        QTRY_COMPARE(channelNames(*screen), (QStringList{"čokolada TV", "Arhiv"}));
        QCOMPARE(screen->browser()->favoriteCount(), 4);
        QCOMPARE(removed.size(), 1);
        // Arguments 1 and 2 of rowsRemoved are the first and last removed row, so 1 and 1 mean
        // exactly that one row.
        QCOMPARE(removed[0].value(1).toInt(), 1);
        QCOMPARE(removed[0].value(2).toInt(), 1);
        QCOMPARE(inserted.size() + reset.size(), 0);

        // Outside favourites mode un-hearting changes the heart alone.
        screen->browser()->selectCategory(std::nullopt);
        // No category id means all channels. Row 0 is then čokolada TV, which is still a
        // favourite, so the toggle removes its heart while all five rows stay.
        QTRY_VERIFY(!screen->browser()->loading());
        screen->browser()->toggleFavoriteRow(0);
        QTRY_VERIFY(!screen->browser()->channels()->index(0).data(ChannelListModel::FavoriteRole).toBool());
        QCOMPARE(screen->browser()->channels()->rowCount(), 5);
    }

    // Favourites need the initial list, and here that load failed. Showing them has to start the
    // load again, and that second try may fail as well or succeed.
    void favoritesAfterAFailedFirstLoadLoadThemOrSayWhy()
    {
        FavoriteStore store;
        await(store.toggle(QStringLiteral("live:2")));
        statuses.insert(QStringLiteral("get_live_streams"), 500);
        auto screen = makeScreen(false);
        screen->start();
        QTRY_VERIFY(!screen->browser()->loading());
        QVERIFY(!screen->browser()->loadError().isEmpty());

        // Still failing: the error, not a ring that never ends.
        screen->browser()->showFavorites();
        QTRY_VERIFY(!screen->browser()->loading());
        QVERIFY(!screen->browser()->loadError().isEmpty());

        statuses.clear();
        // Asked for a second time after the server recovers. The mode is already favourites, so
        // repeating the choice has to act as a retry and not be ignored as unchanged.
        screen->browser()->showFavorites();
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(screen->browser()->loadError(), QString());
        QVERIFY(screen->browser()->favoritesMode());
        QCOMPARE(channelNames(*screen), QStringList{"Sport Klub"});
    }

    // Ids are compared together with their JSON type here: the number 7 matches both rows with the
    // number 7 but not the row with the text "7". Favourites differ, since they match by the id's
    // text form.
    void everyRowOfTheSelectedChannelIsHighlighted()
    {
        ChannelListModel model;
        model.setList(ChannelList::make(
            {record(R"({"stream_id":7,"name":"A"})"), record(R"({"stream_id":8,"name":"B"})"),
             record(R"({"stream_id":"7","name":"Text id"})"),
             record(R"({"stream_id":7,"name":"A again"})")}));
        model.setSelected(model.record(3), 3);
        QList<bool> highlighted;
        for (int row = 0; row < model.rowCount(); ++row)
            highlighted << model.index(row).data(ChannelListModel::SelectedRole).toBool();
        QCOMPARE(highlighted, (QList<bool>{true, false, false, true}));
        QCOMPARE(model.selectedRow(), 3); // the row chosen, not the first with that id
    }

    // Each property of the parts has its own notify signal, and an action announces exactly the
    // properties whose value it changed (the guide's and the lists' answers included), each
    // announcement with a new value.
    void eachActionAnnouncesWhatItChangedAlone_data()
    {
        // Each row names an action and the full set of properties that may be announced. The
        // starting point is row 0 chosen and playing, all channels listed and no favourites
        // stored. For example, "category" changes the count from 5 to 2, and "favourites" changes
        // it from 5 to 0.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("another channel") << "preview 1" << QStringList{"preview.title", "preview.selectedRow"};
        QTest::newRow("an archived channel")
            << "preview 3" << QStringList{"guide.catchupAvailable", "preview.title", "preview.selectedRow"};
        // Choosing the same channel changes no value, so title and playing stay silent; just the
        // selected row is announced again.
        QTest::newRow("the same channel again") << "preview 0" << QStringList{"preview.selectedRow"};
        QTest::newRow("favourites")
            << "favorites" << QStringList{"browser.favoritesMode", "channels.count", "preview.hasSelection",
                                          "preview.playing", "preview.title", "preview.selectedRow"};
        QTest::newRow("a category")
            << "category" << QStringList{"channels.count", "channels.loading", "preview.hasSelection",
                                         "preview.playing", "preview.title", "preview.selectedRow"};
        QTest::newRow("a heart") << "heart" << QStringList{"browser.favoriteCount"};
        // The letter o is in čokolada TV and Sport Klub but in none of the others, so the count
        // goes from 5 to 2. The query is searched in the channel names, where a missing name reads
        // as null.
        QTest::newRow("a search") << "search" << QStringList{"browser.channelQuery", "channels.count",
                                                             "preview.selectedRow"};
    }

    void eachActionAnnouncesWhatItChangedAlone()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, announced);
        // The screen is brought to its starting point and the guide's answer awaited before any
        // recorder is attached. Otherwise signals from this setup would be counted as the
        // action's.
        auto screen = makeScreen();
        screen->preview()->previewRow(0);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);

        std::vector<std::pair<QString, std::unique_ptr<ValueRecorder>>> recorders;
        // The four parts whose properties are watched. The names here are the prefixes used in the
        // expected lists, so the two have to be kept in step.
        const std::pair<const char *, QObject *> parts[] = {
            {"browser", screen->browser()}, {"channels", screen->browser()->channels()},
            {"preview", screen->preview()}, {"guide", screen->guide()}};
        for (const auto &[name, part] : parts) {
            QSet<int> notifiers;
            // propertyOffset() skips inherited properties such as objectName. For a list model the
            // walk starts at RowListModel instead of the concrete class, so that count, declared
            // further up, is watched too.
            const QMetaObject *meta = part->metaObject();
            // A list model's own properties start at the row-model base.
            const int first = qobject_cast<RowListModel *>(part)
                                  ? RowListModel::staticMetaObject.propertyOffset()
                                  : meta->propertyOffset();
            for (int i = first; i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                // A constant property has no notify signal and cannot change. Every other property
                // must have one, and the set of indexes catches two properties of a part that
                // share a signal.
                if (property.isConstant())
                    continue;
                QVERIFY2(property.hasNotifySignal(), property.name());
                QVERIFY2(!notifiers.contains(property.notifySignalIndex()), property.name());
                notifiers.insert(property.notifySignalIndex());
                recorders.emplace_back(QStringLiteral("%1.%2").arg(QLatin1String(name), QLatin1String(property.name())),
                                       std::make_unique<ValueRecorder>(part, property));
            }
        }

        if (action.startsWith(QLatin1String("preview ")))
            screen->preview()->previewRow(action.section(QLatin1Char(' '), 1).toInt());
        else if (action == QLatin1String("favorites"))
            screen->browser()->showFavorites();
        else if (action == QLatin1String("category"))
            screen->browser()->selectCategory(QStringLiteral("2"));
        else if (action == QLatin1String("heart"))
            screen->browser()->toggleFavoriteRow(2);
        else if (action == QLatin1String("search"))
            screen->browser()->setChannelQuery(QStringLiteral("o"));
        // The action's late effects are awaited before the results are read: a list answer, the
        // guide of a channel that is still selected, and the stored heart. The short wait after
        // that leaves time for a surplus signal to turn up.
        QTRY_VERIFY(!screen->browser()->loading());
        if (screen->preview()->hasSelection())
            QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QTRY_COMPARE(screen->browser()->favoriteCount(), action == QLatin1String("heart") ? 1 : 0);
        QTest::qWait(50);

        // A recorder with more than one value heard at least one signal. Values are also compared
        // pairwise, so a signal that repeats the old value fails the test even for a property that
        // was expected.
        QStringList seen;
        for (const auto &[name, recorder] : recorders) {
            const QVariantList &values = recorder->values;
            if (values.size() > 1)
                seen.append(name);
            // The selected row is announced again when the rows around it are rebuilt.
            if (name != QLatin1String("preview.selectedRow"))
                for (qsizetype i = 1; i < values.size(); ++i)
                    QVERIFY2(values[i] != values[i - 1], qPrintable(name + QLatin1String(" announced unchanged")));
        }
        // The recorders run in property order and the table in its own, so both lists are sorted
        // and compared as sets. An extra announcement fails just as a missing one does.
        seen.sort();
        announced.sort();
        QCOMPARE(seen, announced);
    }

    void searchReadsTheWholeName()
    {
        // The word searched for begins after maxShownChars letters, beyond what is shown of the
        // name. A search in the shortened text would find only the second channel.
        const QString longName = QString(maxShownChars, QLatin1Char('a')) + QStringLiteral(" Finale");
        const ChannelListPtr list = ChannelList::make(
            parseJson(QStringLiteral(R"([{"stream_id":1,"name":"%1"},{"stream_id":2,"name":"Finale"}])")
                          .arg(longName).toUtf8())
                .elements());
        QCOMPARE(list->matching(QStringLiteral("finale")), (std::vector<int>{0, 1}));
    }

    // The preview and the player screen must not stream at the same time. The test follows the
    // hand-over: preview closed, player opened, a channel chosen while the player is open, and the
    // preview started again on close.
    void aPlayerScreenSilencesThePreviewUntilItCloses()
    {
        auto screen = makeScreen();
        PlayerOpens player(false);
        MpvPlayer *preview = screen->preview()->player();
        screen->preview()->previewRow(1);
        // Autoplay is on, so choosing a row opens the stream at once.
        QCOMPARE(preview->pendingRequests(), 1); // the open, waiting for a picture

        // A film from another area opens only once the preview's stream is closed.
        int pendingAtOpen = -1;
        // Starts at -1, a value the preview cannot report, so the comparison with 0 further down
        // fails if the push was never seen. Both values are captured by reference and filled in at
        // the moment of the push.
        quint64 stopAtOpen = 0;
        // Ties the connection to this scope. It is declared after the two values the lambda
        // writes, so it is destroyed and disconnected before they go.
        QObject context;
        connect(Navigator::instance(), &Navigator::pushRequested, &context, [&] {
            pendingAtOpen = preview->pendingRequests();
            stopAtOpen = preview->confirmedStop();
        });
        const QVariantMap film = PlayerScreenState::arguments(
            QStringLiteral("Film"), QUrl(QStringLiteral("http://127.0.0.1:1/movie/u/p/1.mp4")), false, {});
        QVERIFY(PlayerOpener::instance()->open(film));
        QTRY_COMPARE(player.opened.size(), 1);
        QCOMPARE(pendingAtOpen, 0);
        // A confirmed stop above zero at the time of the push shows that the preview had finished
        // closing, not merely that it had been asked to.
        QVERIFY(stopAtOpen > 0);
        QVERIFY(!PlayerOpener::instance()->open(film)); // one player screen at a time
        screen->preview()->fullScreen();
        QCOMPARE(player.opened.size(), 1);

        // Chosen meanwhile: selected with its guide, not played.
        screen->preview()->previewRow(3);
        QCOMPARE(screen->preview()->title(), QStringLiteral("News 24"));
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(preview->pendingRequests(), 0);

        // Closing the player starts the channel chosen in the meantime: one request is pending
        // again, and the title is still News 24 and not the channel that was playing before.
        player.close();
        QTRY_COMPARE(preview->pendingRequests(), 1);
        QCOMPARE(screen->preview()->title(), QStringLiteral("News 24"));
        QVERIFY(!PlayerOpener::instance()->isOpen());
    }

    // Autoplay off: a chosen channel shows its guide and waits; Enter, Space, a double-click or
    // the preview's play control start it, and choosing another one lets the stream go.
    void withoutAutoplayAChosenChannelWaitsToBePlayed()
    {
        Settings::instance()->setAutoplay(false);
        // The settings object is shared by the whole test program. A failed QCOMPARE leaves the
        // function early, so the guard is what puts autoplay back on for the tests that follow.
        const auto restore = qScopeGuard([] { Settings::instance()->setAutoplay(true); });
        auto screen = makeScreen();
        LivePreview *preview = screen->preview();
        MpvPlayer *player = preview->player();
        // Counts the changes: on with play(), off when another channel is chosen, on again with
        // playRow(), which makes 1, 2 and 3.
        QSignalSpy playing(preview, &LivePreview::playingChanged);

        preview->previewRow(3);
        QCOMPARE(preview->title(), QStringLiteral("News 24"));
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(player->pendingRequests(), 0); // no stream opened
        QVERIFY(!preview->playing());
        QVERIFY(!preview->videoMade());

        // The number of guide requests so far. play() must leave it as it is, as the channel was
        // already chosen and its guide fetched at that time.
        const int guides = requests(QStringLiteral("get_short_epg:4"));
        preview->play();
        QVERIFY(preview->playing());
        QCOMPARE(playing.size(), 1);
        QCOMPARE(player->pendingRequests(), 1); // the open
        // The guide on show stays; it is not asked for again.
        QCOMPARE(screen->guide()->listings()->rowCount(), 1);
        QTest::qWait(100);
        QCOMPARE(requests(QStringLiteral("get_short_epg:4")), guides);

        // Another channel chosen: the stream goes, the new channel waits.
        preview->previewRow(1);
        QVERIFY(!preview->playing());
        QCOMPARE(playing.size(), 2);
        QCOMPARE(player->pendingRequests(), 1); // the stop, which dropped the waiting open

        preview->playRow(1);
        QVERIFY(preview->playing());
        QCOMPARE(playing.size(), 3);
    }

    // Each row is a query and the channels of the full list that should be left, in list order.
    // Channel 3 has no name: it is shown as "Channel", but the search sees it as null.
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("channels");
        QTest::newRow("empty") << "" << QStringList{"čokolada TV", "Sport Klub", "Channel", "News 24", "Arhiv"};
        QTest::newRow("capitals match accented small letters") << "ČOKO" << QStringList{"čokolada TV"};
        QTest::newRow("a nameless channel is null to the search") << "NULL" << QStringList{"Channel"};
        QTest::newRow("but not its shown name") << "Channel" << QStringList{};
        QTest::newRow("blanks around ignored") << " sport klub " << QStringList{"Sport Klub"};
    }

    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, channels);
        auto screen = makeScreen();
        // Filtering works on the rows already loaded and needs no answer, so the result is
        // compared right away without waiting.
        screen->browser()->setChannelQuery(query);
        QCOMPARE(channelNames(*screen), channels);
    }

    // Sport Klub is a favourite and also in category 2, so the query has a match in all three
    // lists. If the query were dropped on a change of list, category 2 would show Kino as well.
    void searchStaysInForceAcrossModesAndCategoriesFilterToo()
    {
        await(FavoriteStore().toggle(QStringLiteral("live:2")));
        auto screen = makeScreen();
        screen->browser()->setChannelQuery(QStringLiteral("SPORT"));
        screen->browser()->selectCategory(QStringLiteral("2"));
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(channelNames(*screen), QStringList{"Sport Klub"});
        screen->browser()->showFavorites();
        QCOMPARE(channelNames(*screen), QStringList{"Sport Klub"});
        // Clearing the query brings back the rows of the current mode, here the single favourite,
        // and not all channels.
        screen->browser()->setChannelQuery(QString());
        QCOMPARE(channelNames(*screen), QStringList{"Sport Klub"});

        screen->browser()->setCategoryQuery(QStringLiteral("ÖST"));
        // The category filter leaves the two fixed entries in place even when they do not match,
        // so there is a way back when nothing is found. It ignores case for Ö as well.
        QCOMPARE(categoryTitles(*screen), (QStringList{"All channels", "Favorites", "Österreich"}));
        screen->browser()->setCategoryQuery(QStringLiteral("zzz"));
        QCOMPARE(categoryTitles(*screen), (QStringList{"All channels", "Favorites"}));
    }

    // Two channels are chosen in quick succession and the guide of the first is answered 400 ms
    // late. The guide must stay with the second channel once that answer has come in.
    void aGuideAnswerForAnotherChannelIsDropped()
    {
        auto screen = makeScreen();
        delays.insert(QStringLiteral("get_short_epg:1"), 400);
        screen->preview()->previewRow(0);
        screen->preview()->previewRow(1);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(screen->guide()->listings()->index(0).data(GuideListModel::TitleRole).toString(),
                 QStringLiteral("Vijesti 2"));
        // Confirms that the late request was really made, so that the wait of 600 ms covers its
        // answer.
        QTRY_COMPARE(requests(QStringLiteral("get_short_epg:1")), 1);
        QTest::qWait(600);
        QCOMPARE(screen->guide()->listings()->index(0).data(GuideListModel::TitleRole).toString(),
                 QStringLiteral("Vijesti 2"));
        // The highlight follows the received id.
        QCOMPARE(screen->preview()->selectedRow(), 1);
        QVERIFY(screen->browser()->channels()->index(1).data(ChannelListModel::SelectedRole).toBool());
        QVERIFY(!screen->browser()->channels()->index(0).data(ChannelListModel::SelectedRole).toBool());
    }

    void fullScreenAndCatchupOpenThePlayerAndComeBack()
    {
        auto screen = makeScreen();
        PlayerOpens player(false);
        // A reference, not a copy, so the list grows as further players are opened.
        const QList<QVariantMap> &opened = player.opened;
        // Noon on the day after the programme, so it is in the past and can be played from the
        // archive.
        screen->guide()->setClock([] { return QDateTime(QDate(2024, 3, 8), QTime(12, 0), Qt::LocalTime); });

        screen->preview()->previewRow(4); // Arhiv, tv_archive 1
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        screen->guide()->playCatchupRow(0);
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened[0].value("title").toString(), QStringLiteral("Vijesti 5"));
        QCOMPARE(opened[0].value("live").toBool(), false);
        // The path is made of the login, the length and the start: 20:00 to 21:30 gives 90, then
        // the start as 2024-03-07:20-00, then the channel's id.
        QCOMPARE(opened[0].value("address").toUrl().path(),
                 QStringLiteral("/timeshift/user/pass/90/2024-03-07:20-00/5.ts"));
        screen->preview()->fullScreen(); // ignored while a player is open
        QCOMPARE(opened.size(), 1);

        // Closing the player previews the channel anew and asks for its guide once more, hence one
        // request above this count.
        const int guides = requests(QStringLiteral("get_short_epg:5"));
        player.close();
        QTRY_COMPARE(requests(QStringLiteral("get_short_epg:5")), guides + 1);
        QCOMPARE(screen->preview()->title(), QStringLiteral("Arhiv"));
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);

        // Full screen, two channels on with the zapper, back: the preview shows the last one.
        screen->preview()->previewRow(1);
        screen->preview()->fullScreen();
        QTRY_COMPARE(opened.size(), 2);
        QCOMPARE(opened[1].value("title").toString(), QStringLiteral("Sport Klub"));
        QCOMPARE(opened[1].value("live").toBool(), true);
        QCOMPARE(opened[1].value("address").toUrl().path(), QStringLiteral("/live/user/pass/2.ts"));
        auto *zapper = qobject_cast<ChannelZapper *>(opened[1].value("zapper").value<QObject *>());
        QVERIFY(zapper);
        // The zapper starts at row 1 and steps to row 2, the channel without a name. As a player
        // title this becomes "Live TV", not the "Channel" used in the list.
        QCOMPARE(zapper->step(1).value("title").toString(), QStringLiteral("Live TV"));
        QCOMPARE(zapper->step(1).value("address").toUrl().path(), QStringLiteral("/live/user/pass/4.ts"));
        // From row 3, four steps back would be -1, which wraps round to the last of the five rows,
        // 4. That is the channel the preview takes over after the player closes.
        QCOMPARE(zapper->step(-4).value("title").toString(), QStringLiteral("Arhiv")); // wraps
        player.close();
        QTRY_COMPARE(screen->preview()->title(), QStringLiteral("Arhiv"));
        QCOMPARE(screen->preview()->selectedRow(), 4);
    }

    void catchupOfAProgrammeStillToComeDoesNothing()
    {
        auto screen = makeScreen();
        PlayerOpens player;
        // Five minutes before the programme starts. The request is refused without opening a
        // player or losing the selection.
        screen->guide()->setClock([] { return QDateTime(QDate(2024, 3, 7), QTime(19, 55), Qt::LocalTime); });
        screen->preview()->previewRow(4);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        screen->guide()->playCatchupRow(0);
        QTest::qWait(200);
        QCOMPARE(player.opened.size(), 0);
        QVERIFY(screen->preview()->hasSelection());
    }

    // Lists the ways a listing can give its times. A row with known set must come to 20:00 to
    // 21:30 whatever its form; the others must give no span at all.
    void programmeSpans_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<bool>("known");
        // Written with ' for ", $S and $E for the epoch seconds of 20:00 and 21:30.
        const auto add = [](const char *name, QByteArray members, bool known) {
            // The placeholders are replaced inside longer texts on purpose: '$S000' becomes the
            // seconds followed by three zeros, a value in milliseconds, and '-$S' or '$E.5' become
            // forms that are not whole positive seconds.
            members.replace('\'', '"')
                .replace("$S", QByteArray::number(at(20, 0)))
                .replace("$E", QByteArray::number(at(21, 30)));
            QTest::newRow(name) << members << known;
        };
        const QByteArray texts = "'start':'2024-03-07 20:00:00','end':'2024-03-07 21:30:00'";
        add("texts alone", texts, true);
        // The texts say 08:00 to 09:30 and the epoch members 20:00 to 21:30, so the expected
        // result can come only from the epoch members.
        add("epoch members win over texts in another zone",
            "'start':'2024-03-07 08:00:00','end':'2024-03-07 09:30:00',"
            "'start_timestamp':'$S','stop_timestamp':'$E'", true);
        add("epoch members as numbers, alone", "'start_timestamp':$S,'stop_timestamp':$E", true);
        // A single epoch member is not combined with a text. The 1000 would otherwise move the
        // start to 1970.
        add("one epoch member: the texts for both", texts + ",'start_timestamp':'1000'", true);
        add("milliseconds: the texts", texts + ",'start_timestamp':'$S000','stop_timestamp':'$E000'", true);
        add("signed and fractional: the texts", texts + ",'start_timestamp':'-$S','stop_timestamp':$E.5", true);
        add("ends before it starts", "'start':'2024-03-07 21:30:00','end':'2024-03-07 20:00:00'", false);
        // A span needs an end later than its start, so equal times are refused just as reversed
        // ones are.
        add("ends as it starts", "'start_timestamp':$S,'stop_timestamp':$S", false);
        add("no end", "'start':'2024-03-07 20:00:00'", false);
        add("unreadable", "'start':'soon','end':'later'", false);
    }

    void programmeSpans()
    {
        QFETCH(QByteArray, members);
        QFETCH(bool, known);
        const std::optional<ProgrammeSpan> span = programmeSpan(record("{" + members + "}"));
        QCOMPARE(span.has_value(), known);
        if (known) {
            QCOMPARE(span->start, at(20, 0));
            QCOMPARE(span->end, at(21, 30));
        }
    }

    // Follows the guide store through its rules in turn: a limit on requests at once, reuse while
    // the programme runs, a new request after it ends, and a clean start for another login.
    void guidesAreAskedForAFewAtATimeAndKeptUntilTheProgrammeEnds()
    {
        guideBody = twoProgrammes;
        QStringList ids;
        for (int id = 1; id <= 12; ++id) {
            ids.append(QString::number(id));
            delays.insert(QStringLiteral("get_short_epg:%1").arg(id), 200);
        }
        AreaContext context(api.get());
        context.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("user"), QStringLiteral("pass")), PanelValue()));
        OnAirGuide guide;
        // The clock lambda reads this variable by reference, so the test moves time on by
        // assigning to it.
        qint64 now = at(20, 30);
        guide.setClock([&] { return now; });
        guide.setContext(&context);

        guide.want(ids);
        // want() sends up to the limit at once and holds the rest back until an answer makes room.
        QCOMPARE(guide.inFlight(), OnAirGuide::maxInFlight);
        QTRY_COMPARE(guide.size(), 12);
        // Twelve ids give twelve requests: none is lost in the queue and none is sent twice.
        QCOMPARE(numerically(guideRequests()), ids);
        // Never more than four at once: each asked for after an earlier one was answered.
        for (qsizetype i = 4; i < guideArrivals.size(); ++i)
            QVERIFY2(guideArrivals[i] - guideArrivals[i - 4] >= 180,
                     qPrintable(QStringLiteral("request %1").arg(i)));
        OnAirGuide::OnAir onAir = guide.onAir(QStringLiteral("3"));
        QVERIFY(onAir.now && onAir.next);
        QCOMPARE(onAir.now->title, QStringLiteral("Vijesti 3"));
        QCOMPARE(onAir.next->title, QStringLiteral("Film 3"));

        // Known and fresh: nothing is asked for again.
        guide.want(ids);
        // All programmes run until 21:30 and it is 20:30, so what is kept still holds.
        QCOMPARE(guide.inFlight(), 0);
        // The news ended: the film is on air, and only the channels wanted now are asked again.
        now = at(21, 31);
        // At 21:31 the kept guide still answers from its second entry, Film until 23:00, but has
        // nothing after it. That is the moment at which a new request is due.
        onAir = guide.onAir(QStringLiteral("3"));
        QVERIFY(onAir.now && !onAir.next);
        QCOMPARE(onAir.now->title, QStringLiteral("Film 3"));
        guide.want({QStringLiteral("3"), QStringLiteral("4")});
        // The twelve earlier requests plus the two for channels 3 and 4. The other ten are just as
        // old but are not asked for, because nobody wants them now.
        QTRY_COMPARE(guideRequests().size(), 14);
        QCOMPARE(numerically(guideRequests().mid(12)), (QStringList{"3", "4"}));

        // Another login starts with no guides, and the answers for the last one are dropped.
        guide.want({QStringLiteral("5")});
        context.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("other"), QStringLiteral("pass")), PanelValue()));
        // The store is emptied as soon as the session changes, while the request for channel 5 is
        // still held back for 200 ms. The wait of 400 ms then shows that its answer is not stored
        // under the new login.
        QCOMPARE(guide.size(), 0);
        QTest::qWait(400);
        QCOMPARE(guide.size(), 0);
    }

    // Four answers that say nothing about the present: a failing status, an empty listing, JSON
    // cut off in the middle, and a programme that is over. Each is remembered as unknown, so the
    // server is not asked over and over.
    void aFailedOrEmptyGuideIsNotAskedForAgainForAWhile()
    {
        statuses.insert(QStringLiteral("get_short_epg:1"), 500);
        bodies.insert(QStringLiteral("get_short_epg:2"), R"({"epg_listings":[]})");
        bodies.insert(QStringLiteral("get_short_epg:3"), "{\"epg_listings\":[{\"title\":");
        // 4: the usual answer, long over by then.
        AreaContext context(api.get());
        context.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("user"), QStringLiteral("pass")), PanelValue()));
        OnAirGuide guide;
        // One day, 86400 seconds, after the usual programme's start, so that programme ended long
        // ago.
        qint64 now = at(20, 0) + 86400;
        guide.setClock([&] { return now; });
        guide.setContext(&context);
        const QStringList ids{"1", "2", "3", "4"};

        guide.want(ids);
        QTRY_COMPARE(guide.size(), 4);
        for (const QString &id : ids)
            QVERIFY(!guide.onAir(id).now && !guide.onAir(id).next);
        // One second before the time runs out: no new request. Adding 2 then lands one second past
        // it, and all four are asked for again, making 8.
        now += OnAirGuide::unknownKeptSecs - 1;
        guide.want(ids);
        QTest::qWait(300);
        QCOMPARE(guideRequests().size(), 4);
        now += 2;
        guide.want(ids);
        QTRY_COMPARE(guideRequests().size(), 8);
    }

    // Stores twice as many guides as may be kept. Wanting a guide counts as a use, so the one
    // asked for every 50 stores survives, while "0", never asked for, is dropped and the newest is
    // still there.
    void theGuidesKeptAreBoundedAndTheOnesLookedAtStay()
    {
        OnAirGuide guide;
        const PanelRecords listings = objectElements(parseJson(twoProgrammes(QStringLiteral("1"))).member("epg_listings"));
        guide.store(QStringLiteral("looked at"), listings);
        for (int id = 0; id < OnAirGuide::capacity * 2; ++id) {
            guide.store(QString::number(id), listings);
            if (id % 50 == 0)
                guide.want({QStringLiteral("looked at")});
            QVERIFY(guide.size() <= OnAirGuide::capacity);
        }
        QVERIFY(guide.find(QStringLiteral("looked at")));
        QVERIFY(!guide.find(QStringLiteral("0")));
        QVERIFY(guide.find(QString::number(OnAirGuide::capacity * 2 - 1)));
    }

    void rowsInViewAskForTheirGuidesOnceTheyStayPut()
    {
        bodies.insert(QStringLiteral("get_live_streams"), numberedChannels(300));
        guideBody = twoProgrammes;
        auto screen = makeScreen();
        qint64 now = at(20, 30);
        screen->onAir()->setClock([&] { return now; });
        ChannelListModel *channels = screen->browser()->channels();
        auto ids = [](int from, int to) {
            QStringList out;
            for (int id = from; id <= to; ++id)
                out.append(QString::number(id));
            return out;
        };

        // The rows in view and half a view below them (there is nothing above).
        channels->showRowsInView(0, 9);
        // A third of the settling time is too short for the rows to count as staying, so nothing
        // may have been sent yet.
        QTest::qWait(ChannelListModel::settleMs / 3);
        QCOMPARE(guideRequests().size(), 0);
        // Ten rows in view and half as many below them make rows 0 to 14, which are the channels 1
        // to 15.
        QTRY_COMPARE(guideRequests().size(), 15);
        QCOMPARE(numerically(guideRequests()), ids(1, 15));
        const QModelIndex first = channels->index(0);
        QTRY_COMPARE(first.data(ChannelListModel::OnAirTitleRole).toString(), QStringLiteral("Vijesti 1"));
        // At 20:30, 30 of the 90 minutes from 20:00 to 21:30 have passed, which is a third.
        QCOMPARE(first.data(ChannelListModel::OnAirProgressRole).toDouble(), 1.0 / 3);
        QCOMPARE(first.data(ChannelListModel::NextTitleRole).toString(), QStringLiteral("Film 1"));
        QCOMPARE(first.data(ChannelListModel::NextStartRole).toString(), QStringLiteral("21:30"));
        // A row whose guide is not known shows nothing.
        QCOMPARE(channels->index(40).data(ChannelListModel::OnAirTitleRole).toString(), QString());
        // A progress of -1 marks an unknown guide, so a view can tell it from a programme that has
        // just begun at 0.
        QCOMPARE(channels->index(40).data(ChannelListModel::OnAirProgressRole).toDouble(), -1.0);

        // Scrolled on past rows that did not stay: only where it stopped is asked for.
        server->clearRequests();
        channels->showRowsInView(100, 109);
        // Moves on before rows 100 to 109 have settled, so they are never asked for.
        QTest::qWait(ChannelListModel::settleMs / 3);
        channels->showRowsInView(200, 209);
        // Rows 200 to 209 with five above and five below are rows 195 to 214, or channels 196 to
        // 215: twenty requests.
        QTRY_COMPARE(guideRequests().size(), 20);
        QCOMPARE(numerically(guideRequests()), ids(196, 215));
        // Back to the top: nothing is asked for again.
        server->clearRequests();
        channels->showRowsInView(0, 9);
        QTest::qWait(ChannelListModel::settleMs * 3);
        QCOMPARE(guideRequests().size(), 0);

        // A search puts other channels in the rows in view.
        screen->browser()->setChannelQuery(QStringLiteral("Kanal 29"));
        // "Kanal 29" matches 29 and 290 to 299. These eleven rows all lie within the ten in view
        // and the margin below, although showRowsInView() was not called again.
        QTRY_COMPARE(guideRequests().size(), 11);
        QCOMPARE(numerically(guideRequests()), QStringList{"29"} + ids(290, 299));
        // Lets the last answers arrive before the spy is set up, as each of them could change a
        // row and spoil the count that follows.
        QTRY_COMPARE(screen->onAir()->inFlight(), 0);

        // On the minute the bar moves on; once the news is over, the rows ask again.
        QSignalSpy changed(channels, &QAbstractItemModel::dataChanged);
        // The signal is sent by hand after setting the clock, so the test need not wait for a real
        // minute. Each of the eleven rows is announced once, and 60 of 90 minutes gives two
        // thirds.
        now = at(21, 0);
        emit screen->onAir()->minuteTurned();
        QCOMPARE(changed.size(), 11);
        QCOMPARE(channels->index(0).data(ChannelListModel::OnAirProgressRole).toDouble(), 2.0 / 3);
        now = at(21, 31);
        emit screen->onAir()->minuteTurned();
        // At 21:31 the eleven kept guides have passed the end of their first programme, so the
        // eleven rows ask again and the total is 22. Row 0 is channel 29 because the search is
        // still in force.
        QTRY_COMPARE(guideRequests().size(), 22);
        QCOMPARE(channels->index(0).data(ChannelListModel::OnAirTitleRole).toString(), QStringLiteral("Film 29"));
    }

    void thePreviewsGuideShowsWhatTheRowsKnowAndMarksWhatIsOnAir()
    {
        guideBody = twoProgrammes;
        auto screen = makeScreen();
        qint64 now = at(21, 0);
        screen->onAir()->setClock([&] { return now; });
        screen->browser()->channels()->showRowsInView(0, 4);
        QTRY_COMPARE(screen->onAir()->size(), 5);

        GuideListModel *listings = screen->guide()->listings();
        // The delay is set only after the rows have their guides. The two programmes checked
        // straight after the choice can thus come only from what the rows already know.
        delays.insert(QStringLiteral("get_short_epg:2"), 300);
        screen->preview()->previewRow(1);
        QCOMPARE(listings->rowCount(), 2);
        QCOMPARE(listings->onAirRow(), 0);
        // The preview's own request is the second one for channel 2; the first came from the rows.
        QVERIFY(listings->index(0).data(GuideListModel::OnAirRole).toBool());
        // Its own request goes as before.
        QTRY_COMPARE(requests(QStringLiteral("get_short_epg:2")), 2);

        // The mark moves with the clock alone: at 21:45 from the news in row 0 to the film in row
        // 1, with one signal. After the film's end at 23:00 no row is on air, which is shown as
        // -1.
        QSignalSpy moved(listings, &GuideListModel::onAirRowChanged);
        now = at(21, 45);
        emit screen->onAir()->minuteTurned();
        QCOMPARE(moved.size(), 1);
        QCOMPARE(listings->onAirRow(), 1);
        QVERIFY(!listings->index(0).data(GuideListModel::OnAirRole).toBool());
        QVERIFY(listings->index(1).data(GuideListModel::OnAirRole).toBool());
        now = at(23, 30);
        emit screen->onAir()->minuteTurned();
        QCOMPARE(listings->onAirRow(), -1);
    }

    // Titles arrive in Base64, but not all of them reliably. A text that does not decode to valid
    // UTF-8 is shown as it came, so the expected value in those rows equals the input.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("shown");
        // "Dnevnik ≥ Vijesti?>" encodes with "+" and "/" in one alphabet, "-" and "_" in the other.
        const QByteArray text = QString::fromUtf8("Dnevnik ≥ Vijesti?>").toUtf8();
        const QByteArray standard = text.toBase64();
        const QByteArray urlSafe = text.toBase64(QByteArray::Base64UrlEncoding);
        // Guards the choice of text. If both alphabets gave the same letters, the first two rows
        // would test the same thing.
        QVERIFY(standard != urlSafe);
        const auto title = [](const QByteArray &value) { return "{\"title\":\"" + value + "\"}"; };
        QTest::newRow("standard alphabet") << title(standard) << QString::fromUtf8(text);
        QTest::newRow("URL-safe alphabet") << title(urlSafe) << QString::fromUtf8(text);
        // With the last letter cut off, the length no longer divides by four, so the text is taken
        // as plain and not decoded in part.
        QTest::newRow("length not a multiple of four") << title(standard.chopped(1))
                                                       << QString::fromLatin1(standard.chopped(1));
        QTest::newRow("character outside the alphabet") << title("ab*d") << "ab*d";
        QTest::newRow("padding inside") << title("YW=j") << "YW=j";
        // The byte C3 starts a two-byte character and 28 cannot continue it. The Base64 itself is
        // valid, so only the check of the decoded bytes can reject it.
        const QByteArray invalidUtf8 = QByteArray("\xC3\x28 ok").toBase64();
        QTest::newRow("valid Base64 of invalid UTF-8") << title(invalidUtf8)
                                                       << QString::fromLatin1(invalidUtf8);
        QTest::newRow("missing title") << QByteArray(R"({"start":"x"})") << "null";
        QTest::newRow("a number is its text form") << QByteArray(R"({"title":12})") << "12";
        QTest::newRow("empty") << title("") << "";
    }

    void decode()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QString, shown);
        QCOMPARE(decodeGuideText(record(listing).member("title")), shown);
    }

    // A text without a zone is local and keeps its written hour; one with a zone is turned into
    // UTC, and the start text then shows the UTC hour. The two rows with offsets both come to
    // 20:00 UTC, the second on the day before the one written: 01:30 less 5:30.
    void dateTimeReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<qint64>("utcSecondsOrLocal"); // -1: local time as written

        const qint64 utc2000 = QDateTime(QDate(2024, 3, 7), QTime(20, 0), Qt::UTC).toSecsSinceEpoch();
        QTest::newRow("panel's form, local") << "2024-03-07 09:05:00" << true << "2024-03-07:09-05" << qint64(-1);
        QTest::newRow("T separator") << "2024-03-07T09:05:00" << true << "2024-03-07:09-05" << qint64(-1);
        QTest::newRow("fraction") << "2024-03-07 09:05:00.123456" << true << "2024-03-07:09-05" << qint64(-1);
        QTest::newRow("comma fraction") << "2024-03-07 09:05:00,5" << true << "2024-03-07:09-05" << qint64(-1);
        QTest::newRow("compact") << "20240307T0905" << true << "2024-03-07:09-05" << qint64(-1);
        QTest::newRow("Z keeps the hour") << "2024-03-07 20:00:00Z" << true << "2024-03-07:20-00" << utc2000;
        QTest::newRow("+02:00 is two hours less") << "2024-03-07 22:00:00+02:00" << true << "2024-03-07:20-00" << utc2000;
        QTest::newRow("offset across midnight") << "2024-03-08T01:30:00 +0530" << true << "2024-03-07:20-00" << utc2000;
        QTest::newRow("date alone") << "2024-03-07" << true << "2024-03-07:00-00" << qint64(-1);
        QTest::newRow("unreadable") << "yesterday" << false << "" << qint64(0);
        QTest::newRow("empty") << "" << false << "" << qint64(0);
        QTest::newRow("no month") << "2024 09:05" << false << "" << qint64(0);
        QTest::newRow("month 13") << "2024-13-07 09:05:00" << false << "" << qint64(0);
    }

    void dateTimeReading()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(QString, startText);
        QFETCH(qint64, utcSecondsOrLocal);
        const std::optional<GuideTime> time = readGuideTime(text);
        QCOMPARE(time.has_value(), readable);
        // The remaining columns have no meaning for an unreadable text, so the test ends once it
        // has confirmed that no time was returned.
        if (!time)
            return;
        QCOMPARE(catchupStartText(*time), startText);
        if (utcSecondsOrLocal >= 0)
            QCOMPARE(time->instant.toSecsSinceEpoch(), utcSecondsOrLocal);
        else
            QCOMPARE(time->instant.timeSpec(), Qt::LocalTime);
    }

    // The length is in whole minutes, kept between 1 and 1440, and is 60 when there is no end. For
    // example, 59 minutes 29 seconds gives 59, and 30 hours would be 1800 but gives 1440. In the
    // last row both times are 20:00 UTC, so zero is raised to 1.
    void durations_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("minutes");
        QTest::newRow("90") << "2024-03-07 20:00:00" << "2024-03-07 21:30:00" << 90;
        QTest::newRow("59, truncated") << "2024-03-07 20:00:30" << "2024-03-07 20:59:59" << 59;
        QTest::newRow("fractions count") << "2024-03-07 20:00:00.600" << "2024-03-07 20:01:00.500" << 1;
        QTest::newRow("end before start") << "2024-03-07 20:00:00" << "2024-03-07 19:00:00" << 1;
        QTest::newRow("30 hours") << "2024-03-07 20:00:00" << "2024-03-09 02:00:00" << 1440;
        QTest::newRow("no end") << "2024-03-07 20:00:00" << "" << 60;
        QTest::newRow("end in another zone") << "2024-03-07 20:00:00Z" << "2024-03-07 21:00:00+01:00" << 1;
    }

    void durations()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, minutes);
        // The start is taken out of its optional without a check, so every row needs a readable
        // start. The end is passed on as it is, because having none is one of the cases.
        QCOMPARE(catchupDuration(*readGuideTime(start), readGuideTime(end)), minutes);
    }

    // The times carry a Z, which makes the result the same in any zone. A plan is refused one
    // second before the start and given from the start itself on; a listing without a start gives
    // none.
    void catchupPlan()
    {
        const PanelRecord listing = record(
            R"({"title":"Vm9kacSN","start":"2024-03-07 20:00:00Z","end":"2024-03-07 21:00:00Z"})");
        const QDateTime start(QDate(2024, 3, 7), QTime(20, 0), Qt::UTC);
        QVERIFY(!planCatchup(listing, start.addSecs(-1)));
        const auto plan = planCatchup(listing, start); // a start equal to now passes
        QVERIFY(plan);
        QCOMPARE(plan->title, QString::fromUtf8("Vodič"));
        QCOMPARE(plan->durationMinutes, 60);
        QCOMPARE(plan->startText, QStringLiteral("2024-03-07:20-00"));
        QVERIFY(!planCatchup(record(R"({"title":"x"})"), start)); // no start
        // A start without a date is still shown as written, and a missing end leaves the place
        // after the dash empty.
        QCOMPARE(guideTimes(record(R"({"start":"20:00"})")), QString::fromUtf8("20:00  –  "));
    }

    // Only the number 1 and the text "1" mean that there is an archive. A JSON true does not
    // count, nor does a missing member.
    void catchupButtonsFollowTheChannelsArchive_data()
    {
        QTest::addColumn<QByteArray>("channel");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("number 1") << QByteArray(R"({"stream_id":1,"tv_archive":1})") << true;
        QTest::newRow("text 1") << QByteArray(R"({"stream_id":1,"tv_archive":"1"})") << true;
        QTest::newRow("number 0") << QByteArray(R"({"stream_id":1,"tv_archive":0})") << false;
        QTest::newRow("text 0") << QByteArray(R"({"stream_id":1,"tv_archive":"0"})") << false;
        QTest::newRow("missing") << QByteArray(R"({"stream_id":1})") << false;
        QTest::newRow("true") << QByteArray(R"({"stream_id":1,"tv_archive":true})") << false;
    }

    void catchupButtonsFollowTheChannelsArchive()
    {
        QFETCH(QByteArray, channel);
        QFETCH(bool, buttons);
        auto screen = makeScreen();
        QVERIFY(!screen->guide()->catchupAvailable());
        screen->preview()->preview(record(channel));
        // Checked without waiting, since the answer depends on the channel's record and not on its
        // guide. The record is passed in directly, so it need not be a row of the list.
        QCOMPARE(screen->guide()->catchupAvailable(), buttons);
    }
};

// Supplies main() with the application object and runs the tests. The .moc line after it is needed
// because both Q_OBJECT classes are defined in a source file and not in a header; without it their
// meta-object code would be missing at link time.
QTEST_MAIN(TestLiveTvScreen)
#include "test_live_tv_screen.moc"
