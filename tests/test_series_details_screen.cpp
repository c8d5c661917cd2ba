/*
 * Runs SeriesDetailsScreenState against a local panel server whose single handler answers with
 * whatever body and status the running test has set. One server, session, API object and area
 * context are made once and shared, while each test builds its own state through opened(), which
 * returns only after loading has ended. The tests then read the state's row model, directly or
 * through small helpers that turn rows into text, and act on it by toggling, playing or
 * downloading. What reaches the player is read from the navigator's push signal, and what reached
 * the panel from the server's request list, which is emptied before every test.
 */
#include "await.h"
#include "panel_server.h"
#include "player_opens.h"
#include "screens/common/player_opener.h"
#include "screens/series_details/series_details_screen.h"
#include "services/playback_history.h"
#include "ui/navigator.h"

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;
using tavix::test::await;
using tavix::panel::PanelServer;
using tavix::panel::Request;
using tavix::panel::Response;

// JSON written with single quotes (the code generator misreads "//" inside raw strings).
static QByteArray quoted(const char *json)
{
    // Replaces every single quote, so text passed here can't contain an apostrophe of its own.
    return QByteArray(json).replace('\'', '"');
}

// The series details state against a scripted panel: the order of seasons, what an answer
// without usable episodes shows, the episode rows' two lines, and what playing an episode
// hands to the player.
class TestSeriesDetailsScreen : public QObject
{
    Q_OBJECT

    PanelServer server;
    // The handler reads this field and the status when a request arrives, so a test changes the
    // answer by setting them, without installing a new handler.
    QByteArray infoBody;
    int infoStatus = 200;
    TavixSessionPtr session;
    XtreamApi *api = nullptr;
    // Declared last, so it is destroyed before the session and the server. The API object outlives
    // it too: it is a child of this test object, and QObject deletes children only after the
    // members are gone.
    std::unique_ptr<AreaContext> context;

    // Gives back a state that has finished loading, whether with rows, without any or with an
    // error, or null if it still loads after 5 seconds. Callers therefore check the pointer before
    // using it. The state gets a plain pointer to the shared context, which outlives the states
    // the tests hold as locals.
    std::unique_ptr<SeriesDetailsScreenState> opened(const QByteArray &body,
                                                     const QByteArray &series = R"({"name":"Show","series_id":9})")
    {
        // Has to be set before start(), because the request that start() leads to is answered from
        // it.
        infoBody = body;
        auto state = std::make_unique<SeriesDetailsScreenState>();
        state->setSeriesRecord(parseJson(series));
        state->setContext(context.get());
        state->start();
        if (!QTest::qWaitFor([&] { return !state->loading(); }, 5000))
            return nullptr;
        return state;
    }

    // What the list shows, row by row: "+" a collapsed header, "-" an expanded one, "  " an
    // episode; each with its heading.
    static QStringList shown(const SeriesDetailsScreenState &state)
    {
        // An expanded season 1 with episode A followed by a collapsed season 2 gives "- Season 1",
        // "  A", "+ Season 2".
        QStringList out;
        const SeriesRowModel &rows = state.rows();
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QModelIndex at = rows.index(row);
            const QString heading = at.data(SeriesRowModel::HeadingRole).toString();
            if (!at.data(SeriesRowModel::HeaderRole).toBool())
                out << "  " + heading;
            else
                out << (at.data(SeriesRowModel::ExpandedRole).toBool() ? "- " : "+ ") + heading;
        }
        return out;
    }

    // Header rows only. Their text starts with "+" or "-" and an episode's with a blank, so the
    // first character tells them apart, and dropping two characters leaves the heading: "+ Season
    // 10" becomes "Season 10".
    static QStringList headings(const SeriesDetailsScreenState &state)
    {
        QStringList out;
        for (const QString &row : shown(state))
            if (!row.startsWith(QLatin1Char(' ')))
                out << row.mid(2);
        return out;
    }

    // The season is its position in the displayed order, from 0, not the number in its heading.
    // headerRow() turns it into a row, which moves as seasons above it open and close.
    static bool expanded(const SeriesDetailsScreenState &state, int season)
    {
        const SeriesRowModel &rows = state.rows();
        return rows.index(rows.headerRow(season)).data(SeriesRowModel::ExpandedRole).toBool();
    }

private slots:
    void initTestCase()
    {
        // Listening comes first because the session below is built with the server's base URL. If
        // this check fails, Qt Test runs none of the test functions.
        QVERIFY(server.listen());
        server.setHandler([this](const Request &) { return Response::json(infoBody, infoStatus); });
        // The account name and password given here reappear in the stream paths the tests expect,
        // such as /series/demo/pw/901.mp4.
        session = std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("demo"), QStringLiteral("pw"), server.baseUrl()),
            PanelValue());
        // Both limits are shorter than the 5 seconds opened() waits for loading to end.
        api = new XtreamApi(this, std::chrono::milliseconds(3000), std::chrono::milliseconds(3000));
        context = std::make_unique<AreaContext>(api);
        context->setSession(session);
    }

    // Qt Test calls this before every test function and every data row. The status must go back to
    // 200 because titleAndFailures() leaves it at 500, and the emptied list makes request 0 the
    // first one of the current test. The body needs no reset, since opened() sets it each time.
    void init()
    {
        infoStatus = 200;
        server.clearRequests();
    }

    void seasonOrder_data()
    {
        QTest::addColumn<QByteArray>("episodes");
        QTest::addColumn<QStringList>("shown");
        // As text, "10" would come before "2".
        QTest::newRow("numbers, not text order")
            << QByteArray(R"({"10":[],"2":[],"1":[]})")
            << QStringList{"Season 1", "Season 2", "Season 10"};
        // Upper and lower case are told apart, and the capital "B" comes before the small "a".
        QTest::newRow("texts in text order") << QByteArray(R"({"b":[],"B":[],"a":[]})")
                                             << QStringList{"Season B", "Season a", "Season b"};
        // Whole numbers first by number (sign and blanks allowed), then the others as text.
        QTest::newRow("mixed") << QByteArray(R"({"Specials":[],"2":[]," 3 ":[],"-1":[],"1a":[]})")
                               << QStringList{"Season -1", "Season 2", "Season  3 ",
                                              "Season 1a", "Season Specials"};
    }

    void seasonOrder()
    {
        QFETCH(QByteArray, episodes);
        QFETCH(QStringList, shown);
        // The seasons hold empty arrays, yet each still gets its header.
        auto state = opened(R"({"episodes":)" + episodes + "}");
        QVERIFY(state);
        QCOMPARE(headings(*state), shown);
        // With no request at all, value(0) gives a default request, so this comparison fails
        // instead of reading past the end of the list.
        QCOMPARE(server.requests().value(0).queryValue(QStringLiteral("series_id")),
                 QStringLiteral("9"));
    }

    void answersWithoutUsableEpisodes_data()
    {
        // True where the page has to say that there are no episodes. An empty episodes object is
        // the one case here that leaves the page blank without that message.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("message");
        QTest::newRow("episodes as an array") << QByteArray(R"({"episodes":[[{"id":1}]]})") << true;
        QTest::newRow("no episodes member") << QByteArray(R"({"info":{}})") << true;
        QTest::newRow("episodes null") << QByteArray(R"({"episodes":null})") << true;
        QTest::newRow("answer not an object") << QByteArray("[1,2]") << true;
        QTest::newRow("empty object: empty page") << QByteArray(R"({"episodes":{}})") << false;
    }

    void answersWithoutUsableEpisodes()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, message);
        auto state = opened(body);
        QVERIFY(state);
        // An answer of an unexpected shape that arrives with status 200 counts as missing
        // episodes, not as a failed load.
        QVERIFY(!state->hasError());
        QCOMPARE(state->noEpisodes(), message);
        QCOMPARE(state->rows().rowCount(), 0);
    }

    void oneSeasonOpensExpandedSeveralCollapsed()
    {
        auto one = opened(R"({"episodes":{"1":[{"id":1,"title":"A"},5,{"id":2,"title":"B"}]}})");
        QVERIFY(one);
        QVERIFY(expanded(*one, 0));
        // Elements that are not objects are skipped.
        QCOMPARE(one->rows().episodeCount(0), 2);
        QCOMPARE(shown(*one), (QStringList{"- Season 1", "  A", "  B"}));

        // The second season's value is an object instead of an array. It still counts as a season,
        // so there are two and both start collapsed.
        auto two = opened(R"({"episodes":{"1":[{"id":1,"title":"A"}],"2":{"id":2}}})");
        QVERIFY(two);
        QVERIFY(!expanded(*two, 0));
        QVERIFY(!expanded(*two, 1));
        QCOMPARE(two->rows().episodeCount(1), 0); // not an array: no rows
        // Opening a season without episodes changes only its header's mark and adds no row.
        two->toggleSeason(1);
        QVERIFY(expanded(*two, 1));
        QVERIFY(!expanded(*two, 0));
        QCOMPARE(shown(*two), (QStringList{"+ Season 1", "- Season 2"}));
        // Seasons open independently: season 2 stays expanded, and the episode of season 1 goes in
        // between the two headers.
        two->toggleSeason(0);
        QCOMPARE(shown(*two), (QStringList{"- Season 1", "  A", "- Season 2"}));
    }

    // The rows of a long season come and go with its header, each season keeping its place,
    // and every row answers for its own season and episode.
    void longSeasonTogglesAsRows()
    {
        QByteArray season = "[";
        // Both places of %1 get the number, so the second element is {"id":2,"title":"E2"} with a
        // comma before it.
        for (int i = 1; i <= 3000; ++i)
            season += (i > 1 ? "," : "") + quoted("{'id':%1,'title':'E%1'}").replace("%1", QByteArray::number(i));
        season += "]";
        // Season 2 is sent first but sorts second, so position 0 is the long season and position 1
        // the one with the single episode.
        auto state = opened(R"({"episodes":{"2":[{"id":9001,"title":"Last"}],"1":)" + season + "}}");
        QVERIFY(state);
        const SeriesRowModel &rows = state->rows();
        // Checks every signal against the rows it reports.
        QAbstractItemModelTester tester(const_cast<SeriesRowModel *>(&rows),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QCOMPARE(rows.rowCount(), 2);

        state->toggleSeason(0);
        QCOMPARE(rows.rowCount(), 3002);
        // The 3000 rows arrive in one insertion, not one signal per row. Arguments 1 and 2 are its
        // first and last row: 1 to 3000, right below the header in row 0.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][1].toInt(), 1);
        QCOMPARE(inserted[0][2].toInt(), 3000);
        QCOMPARE(rows.index(3000).data(SeriesRowModel::HeadingRole).toString(), QStringLiteral("E3000"));
        // Only the season's last episode ends the card: row 3000 does, row 2999 does not.
        QVERIFY(rows.index(3000).data(SeriesRowModel::CardEndRole).toBool());
        QVERIFY(!rows.index(2999).data(SeriesRowModel::CardEndRole).toBool());
        // One header and 3000 episodes come before it, so the second header is in row 3001.
        QCOMPARE(rows.headerRow(1), 3001);
        QCOMPARE(rows.index(3001).data(SeriesRowModel::HeadingRole).toString(), QStringLiteral("Season 2"));

        state->toggleSeason(1);
        QCOMPARE(rows.rowCount(), 3003);
        QCOMPARE(rows.index(3002).data(SeriesRowModel::HeadingRole).toString(), QStringLiteral("Last"));
        // The role gives the season's position, 1, although its heading says 2. The episode's
        // position also counts from 0 within its own season.
        QCOMPARE(rows.index(3002).data(SeriesRowModel::SeasonRole).toInt(), 1);
        QCOMPARE(rows.index(3002).data(SeriesRowModel::EpisodeRole).toInt(), 0);

        // Choosing a row: a header toggles its season, an episode plays.
        test::PlayerOpens player;
        QSignalSpy pushed(Navigator::instance(), &Navigator::pushRequested);
        // With the first season open, row n holds the episode with id n, so row 2500 has to play
        // 2500.mp4.
        state->activateRow(2500);
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(test::pushedPlayable(pushed[0]).address.path(), QStringLiteral("/series/demo/pw/2500.mp4"));
        // Row 0 is the header, so this collapses the season and pushes nothing. Its rows leave in
        // one removal, and the second header moves from row 3001 up to row 1.
        state->activateRow(0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed[0][1].toInt(), 1);
        QCOMPARE(removed[0][2].toInt(), 3000);
        QCOMPARE(shown(*state), (QStringList{"+ Season 1", "- Season 2", "  Last"}));
        QCOMPARE(rows.headerRow(1), 1);
        QTRY_VERIFY(!PlayerOpener::instance()->isOpen()); // that player has closed
        // Row 2 is now the episode of season 2, which was far below before the collapse. Its id,
        // 9001, shows that the row is looked up in the current layout.
        state->activateRow(2);
        QCOMPARE(pushed.size(), 2);
        QCOMPARE(test::pushedPlayable(pushed[1]).address.path(), QStringLiteral("/series/demo/pw/9001.mp4"));
        // Past the end: nothing.
        state->activateRow(3);
        QCOMPARE(pushed.size(), 2);
        QCOMPARE(rows.rowCount(), 3);
    }

    void episodeLines_data()
    {
        QTest::addColumn<QByteArray>("episode");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("title") << QByteArray(R"({"title":"Pilot","name":"N","episode_num":1})")
                               << "Pilot" << "Episode 1";
        QTest::newRow("name") << QByteArray(R"({"name":"N","episode_num":"2"})") << "N"
                              << "Episode 2";
        // A member that is present wins even when its text is empty, so the name is not tried.
        QTest::newRow("empty title stops the chain") << QByteArray(R"({"title":"","name":"N"})")
                                                     << "" << "Episode ";
        // With neither title nor name, the first line falls back to the number line.
        QTest::newRow("number on both lines") << QByteArray(R"({"episode_num":3})") << "Episode 3"
                                              << "Episode 3";
        QTest::newRow("nothing after the blank") << QByteArray("{}") << "Episode " << "Episode ";
        // A number given as title loses its trailing zero, 12.50 to 12.5, while 5.0 keeps its
        // decimal.
        QTest::newRow("number rendered") << QByteArray(R"({"title":12.50,"episode_num":5.0})")
                                         << "12.5" << "Episode 5.0";
    }

    void episodeLines()
    {
        QFETCH(QByteArray, episode);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const PanelValue record = parseJson(episode);
        QCOMPARE(SeriesRowModel::heading(record), first);
        QCOMPARE(SeriesRowModel::numberLine(record), second);
        // And as the episode's row shows them.
        auto state = opened("{\"episodes\":{\"1\":[" + episode + "]}}");
        QVERIFY(state);
        // A single season opens expanded, so row 0 is its header and row 1 the episode.
        QCOMPARE(state->rows().index(1).data(SeriesRowModel::HeadingRole).toString(), first);
        QCOMPARE(state->rows().index(1).data(SeriesRowModel::NumberLineRole).toString(), second);
    }

    void play_data()
    {
        QTest::addColumn<QByteArray>("episode");
        QTest::addColumn<QString>("path"); // empty: nothing plays
        QTest::addColumn<QString>("title");
        QTest::newRow("no id does nothing") << QByteArray(R"({"title":"T"})") << QString() << QString();
        // The extension falls back to mp4 both when it is missing, as here, and when it is empty,
        // as in the next row.
        QTest::newRow("id, missing extension") << QByteArray(R"({"id":"901","title":"T"})")
                                               << "/series/demo/pw/901.mp4" << "T";
        // Without an id, stream_id identifies the episode, and without a title or name the player
        // gets the plain title "Episode".
        QTest::newRow("stream_id, empty extension")
            << QByteArray(R"({"stream_id":902,"container_extension":""})")
            << "/series/demo/pw/902.mp4" << "Episode";
        QTest::newRow("own extension, name as title")
            << QByteArray(R"({"id":903,"name":"N","container_extension":"mkv"})")
            << "/series/demo/pw/903.mkv" << "N";
    }

    void play()
    {
        QFETCH(QByteArray, episode);
        QFETCH(QString, path);
        QFETCH(QString, title);
        // Subtitles named in the episode's nested info and in the series' info both reach the
        // player, the episode's first.
        QByteArray withSubtitle = episode;
        // Takes off the closing brace so that another member can be added: {"title":"T"} becomes
        // {"title":"T","info":{...}}. The comma is left out when nothing but the opening brace
        // remains.
        withSubtitle.chop(1);
        withSubtitle += QByteArray(withSubtitle.endsWith('{') ? "" : ",") +
                        quoted("'info':{'subtitles':['http://subs.example/ep.srt']}}");
        auto state = opened(quoted("{'info':{'sub':{'url':'http://subs.example/series.vtt',"
                                   "'label':'BS'}},'episodes':{'1':[") +
                            withSubtitle + "]}}");
        QVERIFY(state);
        test::PlayerOpens player;
        QSignalSpy pushed(Navigator::instance(), &Navigator::pushRequested);
        // Counted after the page has loaded, so any request added by playing would show as a
        // difference.
        const int before = server.requests().size();
        state->playAt(0, 0);
        // Nothing is awaited before the player opens.
        if (path.isEmpty()) {
            QCOMPARE(pushed.count(), 0);
            return;
        }
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(server.requests().size(), before);
        const Playable played = test::pushedPlayable(pushed[0]);
        QCOMPARE(played.address.path(), path);
        QCOMPARE(played.title, title);
        QVERIFY(!played.live);
        QStringList subtitles;
        for (const ProviderSubtitle &s : played.subtitles)
            subtitles << s.url + " " + s.label;
        // A subtitle given as a bare address gets the label "subtitles", while one given as an
        // object keeps its own label, "BS".
        QCOMPARE(subtitles, (QStringList{"http://subs.example/ep.srt subtitles",
                                         "http://subs.example/series.vtt BS"}));
    }

    // An episode row is downloaded under the series' name and its own; a header or an episode
    // without an id has no download.
    void episodeRowsDownload()
    {
        auto state = opened(quoted("{'episodes':{'1':[{'id':'905','title':'Pilot',"
                                   "'container_extension':'mkv'},{'title':'No id'}]}}"));
        QVERIFY(state);
        QCOMPARE(shown(*state), (QStringList{"- Season 1", "  Pilot", "  No id"}));
        QCOMPARE(state->downloadKeyAt(0), QString());
        QCOMPARE(state->downloadKeyAt(1), Downloads::episodeKey(QStringLiteral("905")));
        QCOMPARE(state->downloadKeyAt(2), QString());
        // Row 2 has no id and row 0 is a header, so neither call may add a download.
        state->downloadAt(2);
        state->downloadAt(0);
        QCOMPARE(context->downloads()->all().size(), size_t(0));

        state->downloadAt(1);
        Download *d = context->downloads()->find(Downloads::episodeKey(QStringLiteral("905")));
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("Show - Pilot"));
        // The file name is the download's title with the episode's own extension, and .part after
        // it while the download is unfinished.
        QCOMPARE(QFileInfo(d->partPath()).fileName(), QStringLiteral("Show - Pilot.mkv.part"));
        // The context is shared by all tests, so the download is removed again here. The pointer
        // is not used after this.
        context->downloads()->cancel(d->key());
        QCOMPARE(context->downloads()->all().size(), size_t(0));
    }

    // Episodes seen to the end are marked watched and started ones show how far; the marks
    // follow the history while the page is open.
    void episodesShowWhatHasBeenSeen()
    {
        PlaybackHistory *history = PlaybackHistory::instance();
        // The history is one shared instance, so entries already in it have to go before the marks
        // are compared.
        await(history->clear());
        // 3590 of 3600 counts as seen to the end and shows as watched with progress 1, while 900
        // of 3600 below gives 0.25.
        await(history->record({"episode:11", 3590, 3600, "A", "", "mp4"}));
        await(history->record({"episode:12", 900, 3600, "B", "", "mp4"}));
        // One id is a number and the next a text, and both have to match their history keys. The
        // last episode has no id and stays unmarked.
        auto state = opened(quoted("{'episodes':{'1':[{'id':11},{'id':'12'},{'id':13},{}]}}"));
        QVERIFY(state);
        const SeriesRowModel &rows = state->rows();
        const auto marks = [&rows] {
            QStringList out;
            // Starts at 1 because row 0 is the season's header.
            for (int row = 1; row < rows.rowCount(); ++row) {
                const QModelIndex at = rows.index(row);
                out << QStringLiteral("%1/%2").arg(rows.data(at, SeriesRowModel::WatchedRole).toBool())
                           .arg(rows.data(at, SeriesRowModel::ProgressRole).toDouble());
            }
            return out;
        };
        QTRY_COMPARE(marks(), (QStringList{"1/1", "0/0.25", "0/0", "0/0"}));
        // Recorded while the page is open and without loading it again: 1800 of 3600 has to turn
        // the third episode's progress from 0 to 0.5.
        await(history->record({"episode:13", 1800, 3600, "C", "", "mp4"}));
        QTRY_COMPARE(marks(), (QStringList{"1/1", "0/0.25", "0/0.5", "0/0"}));
    }

    void titleAndFailures()
    {
        infoStatus = 500;
        // The record has neither name nor series_id. Its title member is not used, so the page is
        // called "Series", and the id goes into the query as the text "null".
        auto state = opened("{}", R"({"title":"Not the name"})");
        QVERIFY(state);
        QCOMPARE(state->title(), QStringLiteral("Series"));
        QVERIFY(state->hasError());
        QCOMPARE(state->error(), QStringLiteral("Loading failed (500)."));
        // A failed load shows its error alone, without the message about missing episodes.
        QVERIFY(!state->noEpisodes());
        QCOMPARE(server.requests().value(0).queryValue(QStringLiteral("series_id")),
                 QStringLiteral("null"));
        QCOMPARE(server.requests().value(0).queryValue(QStringLiteral("action")),
                 QStringLiteral("get_series_info"));
    }
};

QTEST_MAIN(TestSeriesDetailsScreen)
#include "test_series_details_screen.moc"
