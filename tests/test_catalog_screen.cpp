/*
 * Runs Qt Test cases that drive CatalogScreenState over HTTP against a local PanelServer and check
 * its models, errors and navigation. A test scripts replies by panel action in `answers`, builds a
 * state with `started`, waits with `settled`, then reads rows back through helpers such as
 * `captions` and `chipLabels`. The server, session and api are made once and shared, while the
 * scripted answers, request log, configuration, player recorder and area context are renewed
 * around each test. A state works on the shared context, so it has to be gone before `cleanup`
 * releases that context; as a local variable of its test, it is.
 */
#include "await.h"
#include "panel_server.h"
#include "player_opens.h"
#include "temporary_config.h"
#include "screens/catalog/catalog_screen.h"
#include "screens/series_details/series_details_screen.h"
#include "services/app_settings.h"
#include "services/favorite_store.h"
#include "services/playback_history.h"
#include "ui/navigator.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>

using namespace tavix;
using namespace tavix::test;
using tavix::panel::PanelServer;
using tavix::panel::Request;
using tavix::panel::Response;

// JSON written with single quotes (the code generator misreads "//" inside raw strings).
static QByteArray quoted(const char *json)
{
    // Every single quote is replaced, so the text passed in cannot hold an apostrophe inside a
    // value.
    return QByteArray(json).replace('\'', '"');
}

using Answers = std::map<QString, std::function<Response(const Request &)>>;

// The catalogue screen's state against a scripted panel: categories, search, loads that fail or
// overlap, favourites, and what opening a film or a series hands to the navigator.
class TestCatalogScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryConfig> config;
    std::unique_ptr<PlayerOpens> player;
    PanelServer server;
    // Keyed by the panel's `action` query value. The handler looks here when a request arrives,
    // not when a load is started, so a test can change an entry between two loads and the next
    // request gets the new reply.
    Answers answers;
    TavixSessionPtr session;
    XtreamApi *api = nullptr;
    // What the shell hands its areas; a new one for each test, as for each login.
    std::unique_ptr<AreaContext> context;

    // Contexts made here share the one api and session but are otherwise separate objects. The
    // favourites test uses that to play a second login beside the first.
    std::unique_ptr<AreaContext> newContext() const
    {
        auto made = std::make_unique<AreaContext>(api);
        made->setSession(session);
        return made;
    }

    static Response fixed(const QByteArray &body, int status = 200)
    {
        return Response::json(body, status);
    }

    // Scripts the reply for one action, replacing an earlier one. The lambda captures by value
    // because it runs long after this call has returned, when `body` would no longer exist as a
    // reference. `delayMs` holds the reply back, which lets tests act while a load is still
    // outstanding.
    void answer(const QString &action, const QByteArray &body, int status = 200, int delayMs = 0)
    {
        answers[action] = [=](const Request &) {
            Response r = Response::json(body, status);
            r.delayMs = delayMs;
            return r;
        };
    }

    // Counts what the server has logged since the last `clearRequests`, which `init` calls before
    // each test. Requests from the first load are therefore included, and a test interested in one
    // step has to compare with a count taken before it.
    int requestsFor(const QString &action) const
    {
        int n = 0;
        for (const Request &r : server.requests())
            n += r.queryValue(QStringLiteral("action")) == action ? 1 : 0;
        return n;
    }

    // The loop overwrites `value` on each match, so the newest request wins. With no request for
    // the action the result is a null string.
    QString lastCategorySent(const QString &action) const
    {
        QString value;
        for (const Request &r : server.requests())
            if (r.queryValue(QStringLiteral("action")) == action)
                value = r.queryValue(QStringLiteral("category_id"));
        return value;
    }

    // Type and context are set before `start`, which begins the first load. Without `in` the state
    // joins the test's shared context, so two states started this way behave as two areas of one
    // login. A context passed in must outlive the returned state.
    std::unique_ptr<CatalogScreenState> started(CatalogScreenState::Type type =
                                                    CatalogScreenState::Type::Movie,
                                                AreaContext *in = nullptr)
    {
        auto state = std::make_unique<CatalogScreenState>();
        state->setType(type);
        state->setContext(in ? in : context.get());
        state->start();
        return state;
    }

    // Returns true as soon as `loading()` is false, or false after five seconds. It also returns
    // at once when no load is running, so call it after the load has been started. Callers wrap it
    // in QVERIFY, since the result is the only sign of a timeout.
    static bool settled(CatalogScreenState &state)
    {
        return QTest::qWaitFor([&] { return !state.loading(); }, 5000);
    }

    // Reads through the model's rows, so the result is what the grid shows after the search
    // filter, in row order, and not the whole answer.
    static QStringList captions(const CatalogScreenState &state)
    {
        QStringList out;
        const CatalogItemModel &model = state.items();
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.data(model.index(row), CatalogItemModel::CaptionRole).toString();
        return out;
    }

    static QStringList chipLabels(CatalogScreenState &state)
    {
        QStringList out;
        CategoryChipModel *chips = state.categoryModel();
        for (int row = 0; row < chips->rowCount(); ++row)
            out << chips->data(chips->index(row), CategoryChipModel::LabelRole).toString();
        return out;
    }

private slots:
    // Qt Test runs this once before the tests. The server has to listen first, because the
    // session's address is taken from `baseUrl()`.
    void initTestCase()
    {
        QVERIFY(server.listen());
        server.setHandler([this](const Request &request) {
            // An action without a script gets an empty list with status 200. A test therefore
            // scripts only the actions it cares about, and the others load successfully with
            // nothing in them.
            const auto found = answers.find(request.queryValue(QStringLiteral("action")));
            return found != answers.end() ? found->second(request) : fixed("[]");
        });
        session = std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("demo"), QStringLiteral("pw"), server.baseUrl()),
            PanelValue());
        api = new XtreamApi(this, std::chrono::milliseconds(3000), std::chrono::milliseconds(3000));
    }

    // Runs before each test, and before each row of a data-driven one. The temporary configuration
    // is in place before the context is made, so what a test stores does not go into the
    // configuration of the next.
    void init()
    {
        answers.clear();
        server.clearRequests();
        config = std::make_unique<TemporaryConfig>();
        player = std::make_unique<PlayerOpens>();
        context = newContext();
    }

    // Releases in the reverse order of `init`, so the context goes while the configuration it was
    // created under still exists.
    void cleanup()
    {
        context.reset();
        player.reset();
        config.reset();
    }

    void stripHeadsWithSveAndLabelsCategories()
    {
        answer(QStringLiteral("get_vod_categories"), "[]");
        auto state = started();
        // `loading()` is already true when `start` returns, before any reply has come. `settled`
        // relies on this: otherwise it could return before the load had begun.
        QVERIFY(state->loading());
        QVERIFY(settled(*state));
        QCOMPARE(chipLabels(*state), QStringList{QStringLiteral("Sve")});
        QVERIFY(state->categoryModel()->data(state->categoryModel()->index(0),
                                             CategoryChipModel::SelectedRole).toBool());

        // Three shapes of category: a numeric id with a name, a name without an id, and a text id
        // without a name, which gets the label "Kategorija". None is dropped, so chip positions
        // follow the answer, one further on because "Sve" takes row 0.
        answer(QStringLiteral("get_vod_categories"),
               R"([{"category_id":7,"category_name":"Akcija"},{"category_name":"Bez broja"},
                   {"category_id":"9"}])");
        state->load();
        QVERIFY(settled(*state));
        QCOMPARE(chipLabels(*state), (QStringList{QStringLiteral("Sve"), QStringLiteral("Akcija"),
                                                  QStringLiteral("Bez broja"),
                                                  QStringLiteral("Kategorija")}));
        // The first load asked for all categories: no category_id at all.
        QVERIFY(!server.requests().isEmpty());
        for (const Request &r : server.requests())
            if (r.queryValue(QStringLiteral("action")) == QLatin1String("get_vod_streams"))
                QVERIFY(!r.rawQuery.contains("category_id"));

        // A category without an id is asked for as "null"; the selected chip reloads when tapped.
        state->selectChip(2);
        QVERIFY(settled(*state));
        QCOMPARE(lastCategorySent(QStringLiteral("get_vod_streams")), QStringLiteral("null"));
        QCOMPARE(state->selectedCategoryId(), std::optional<QString>(QStringLiteral("null")));
        // Earlier steps have already asked for streams, so the check is on the difference: one tap
        // on the chip already selected must add exactly one request.
        const int before = requestsFor(QStringLiteral("get_vod_streams"));
        state->selectChip(2);
        QVERIFY(settled(*state));
        QCOMPARE(requestsFor(QStringLiteral("get_vod_streams")), before + 1);
        // The category list is not reloaded by a selection; a refresh keeps the selection.
        const int categoryLoads = requestsFor(QStringLiteral("get_vod_categories"));
        state->selectChip(1);
        QVERIFY(settled(*state));
        QCOMPARE(requestsFor(QStringLiteral("get_vod_categories")), categoryLoads);
        // Chip 1 is "Akcija" with id 7. Asking again for "7" shows that the refresh kept the
        // selection even though it fetched the category list anew.
        state->load();
        QVERIFY(settled(*state));
        QCOMPARE(lastCategorySent(QStringLiteral("get_vod_streams")), QStringLiteral("7"));
        // "Sve" is represented by an empty optional, which keeps it apart from the text "null"
        // that stands for a category without an id.
        state->selectChip(0);
        QVERIFY(settled(*state));
        QCOMPARE(state->selectedCategoryId(), std::nullopt);
    }

    // `shown` lists the captions expected for the six films scripted in `search`, in answer order.
    // The fifth has an empty name and the title "hidden", and its caption is the empty string: the
    // title is used only when the name is missing, not when it is empty.
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        const QString nameless = QStringLiteral("Bez naziva");
        QTest::newRow("empty shows all, nameless too")
            << QString()
            << QStringList{"Alpha Wolf", "beta", nameless, "Two  blanks", "", "Čuvari"};
        QTest::newRow("lower case on both sides") << "ALPHA" << QStringList{"Alpha Wolf"};
        QTest::newRow("title when there is no name") << "bet" << QStringList{"beta"};
        // The two blanks are significant. "o  b" matches "Two  blanks" only if neither the query
        // nor the name has its inner blanks collapsed.
        QTest::newRow("blanks inside kept") << "o  b" << QStringList{"Two  blanks"};
        QTest::newRow("blanks around ignored") << "  wolf " << QStringList{"Alpha Wolf"};
        QTest::newRow("blanks alone show all")
            << "  " << QStringList{"Alpha Wolf", "beta", nameless, "Two  blanks", "", "Čuvari"};
        QTest::newRow("letters beyond ASCII") << "čUV" << QStringList{"Čuvari"};
        QTest::newRow("no match: empty grid") << "zzz" << QStringList{};
    }

    void searchReadsTheWholeName()
    {
        // A card shows the name cut short; the search reads all of it.
        CatalogItemModel model(FavoriteKind::Movie);
        // The name is `maxShownChars` letters followed by " Finale", so the searched word lies
        // wholly beyond the length a card shows. A search over captions would find no row; a
        // search over full names finds one.
        const QString name = QString(maxShownChars, QLatin1Char('a')) + QStringLiteral(" Finale");
        model.setItems(parseJson(QStringLiteral(R"([{"name":"%1"},{"name":"Other"}])").arg(name).toUtf8())
                           .elements());
        model.setQuery(QStringLiteral("FINALE"));
        QCOMPARE(model.rowCount(), 1);
    }

    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        answer(QStringLiteral("get_vod_streams"),
               R"([{"name":"Alpha Wolf"},{"title":"beta"},{"stream_id":3},
                   {"name":"Two  blanks"},{"name":"","title":"hidden"},{"name":"Čuvari"}])");
        auto state = started();
        QVERIFY(settled(*state));
        // The filter is applied within `setQuery`, so the captions are compared straight away
        // without waiting. The query stays set through the reload below, which must give the same
        // rows without it being typed again.
        state->setQuery(query);
        QCOMPARE(captions(*state), shown);
        // A later answer is searched with the query already typed.
        state->load();
        QVERIFY(settled(*state));
        QCOMPARE(captions(*state), shown);
        QCOMPARE(state->query(), query);
    }

    void typingOnAndBackAndANewAnswer()
    {
        answer(QStringLiteral("get_vod_streams"), R"([{"name":"Alpha"},{"name":"Zeta"},{"name":"Lima"}])");
        auto state = started();
        QVERIFY(settled(*state));
        const QStringList all{"Alpha", "Zeta", "Lima"};
        // The expected rows for the queries in `typed`, index by index. All three names contain an
        // "a", only "Alpha" contains "al", and going back to "a" must bring the other two back, so
        // narrowing may not lose rows for good.
        const QStringList steps[] = {all, all, {"Alpha"}, all};
        const char *typed[] = {"", "a", "al", "a"};
        // "al" must not match across the end of one name and the start of the next ("Zeta"+"Lima").
        for (int i = 0; i < 4; ++i) {
            state->setQuery(QString::fromLatin1(typed[i]));
            QCOMPARE(captions(*state), steps[i]);
        }
        // Results remembered for a query never outlive the answer they came from.
        answer(QStringLiteral("get_vod_streams"), R"([{"name":"Delta"},{"name":"Echo"}])");
        state->load();
        QVERIFY(settled(*state));
        // The query is still "a" from the last step, so "Delta" matches and "Echo" does not. Then
        // "al" must match nothing: a remembered result from the old answer would point at row 0,
        // once "Alpha", and wrongly show "Delta".
        QCOMPARE(captions(*state), QStringList{QStringLiteral("Delta")});
        state->setQuery(QStringLiteral("al"));
        QCOMPARE(captions(*state), QStringList{});
    }

    void failedLoadShowsItsTextAndKeepsTheItems()
    {
        answer(QStringLiteral("get_vod_streams"), R"([{"name":"Kept"}])");
        auto state = started();
        QVERIFY(settled(*state));
        answer(QStringLiteral("get_vod_streams"), "{}", 404);
        state->load();
        // Checked before the reply arrives: a load in progress shows no error yet. The error
        // appears once the load has ended, with the HTTP status in its text, and the items of the
        // last good answer stay in the grid.
        QVERIFY(state->loading());
        QVERIFY(!state->hasError());
        QVERIFY(settled(*state));
        QVERIFY(state->hasError());
        QCOMPARE(state->error(), QStringLiteral("Učitavanje nije uspjelo (404)."));
        QCOMPARE(captions(*state), QStringList{QStringLiteral("Kept")});

        answer(QStringLiteral("get_vod_streams"), R"([{"name":"Fresh"}])");
        // Tapping the selected chip serves as a retry. The old error is gone as soon as the new
        // load starts, not only when it succeeds.
        state->selectChip(0);
        QVERIFY(!state->hasError());
        QVERIFY(settled(*state));
        QVERIFY(!state->hasError());
        QCOMPARE(captions(*state), QStringList{QStringLiteral("Fresh")});
    }

    void onlyTheLatestLoadCounts()
    {
        answer(QStringLiteral("get_vod_categories"), R"([{"category_id":1},{"category_id":2}])");
        auto state = started();
        QVERIFY(settled(*state));
        // The reply depends on the category: id 1 answers "slow" after 600 ms, any other request
        // "fast" at once. The first selection is therefore answered after the second, the reverse
        // of the order in which they were made.
        answers[QStringLiteral("get_vod_streams")] = [](const Request &r) {
            const bool slow = r.queryValue(QStringLiteral("category_id")) == QLatin1String("1");
            Response response = Response::json(slow ? R"([{"name":"slow"}])" : R"([{"name":"fast"}])");
            response.delayMs = slow ? 600 : 0;
            return response;
        };
        state->selectChip(1);
        state->selectChip(2);
        QTRY_COMPARE(captions(*state), QStringList{QStringLiteral("fast")});
        // Loading has ended although the request for category 1 is still outstanding, so the flag
        // follows the latest load and not the number of open requests.
        QVERIFY(!state->loading());
        // The slow answer arrives later and is dropped.
        QCOMPARE(requestsFor(QStringLiteral("get_vod_streams")), 3);
        // 900 ms is longer than the 600 ms delay, so the late reply has come in by the time the
        // captions are compared again. The three requests counted above are the first load and the
        // two selections.
        QTest::qWait(900);
        QCOMPARE(captions(*state), QStringList{QStringLiteral("fast")});
        QCOMPARE(state->selectedCategoryId(), std::optional<QString>(QStringLiteral("2")));

        // A refresh overtaken by a selection: the loading state lasts until the selection ends.
        answer(QStringLiteral("get_vod_categories"), "[]", 200, 300);
        // The refresh asks for categories, now an empty list delayed by 300 ms, and the selection
        // overtakes it at once. The selection's films take 600 ms, so the empty list has had time
        // to arrive before the row count is read. Had it been applied, only "Sve" would be left
        // instead of three chips.
        state->load();
        state->selectChip(1);
        QVERIFY(state->loading());
        QTRY_COMPARE_WITH_TIMEOUT(captions(*state), QStringList{QStringLiteral("slow")}, 3000);
        QVERIFY(!state->loading());
        QCOMPARE(state->categoryModel()->rowCount(), 3); // the overtaken refresh changed nothing
    }

    void favouriteKeysAndHearts()
    {
        answer(QStringLiteral("get_vod_streams"), R"([{"name":"A","stream_id":5},{"name":"B"}])");
        answer(QStringLiteral("get_series"), R"([{"name":"S","series_id":5}])");
        auto movies = started();
        auto series = started(CatalogScreenState::Type::Series);
        QVERIFY(settled(*movies));
        QVERIFY(settled(*series));
        const PanelRecord film = movies->items().record(0);
        const PanelRecord show = series->items().record(0);
        // A key is the kind, a colon and the id. The kind is needed because the film and the
        // series here both have id 5. A film without an id gets the text "null" in its place.
        QCOMPARE(movies->favoriteKey(film), QStringLiteral("movie:5"));
        QCOMPARE(series->favoriteKey(show), QStringLiteral("series:5"));
        QCOMPARE(movies->favoriteKey(movies->items().record(1)), QStringLiteral("movie:null"));

        auto heart = [](const CatalogScreenState &state, int row) {
            return state.items().data(state.items().index(row), CatalogItemModel::FavoriteRole).toBool();
        };
        // Another area of the same login showing the film.
        auto twin = started();
        // `twin` shares the context with `movies`, so both must show a change at the same time.
        // The check on it further down is therefore a plain QVERIFY without waiting.
        QVERIFY(settled(*twin));
        QSignalSpy changed(movies->itemModel(), &QAbstractItemModel::dataChanged);
        movies->toggleFavoriteAt(0);
        QVERIFY(!heart(*movies, 0)); // only once the store has answered
        QTRY_VERIFY(heart(*movies, 0));
        QVERIFY(changed.count() >= 1);
        QVERIFY(heart(*twin, 0)); // told in the same moment
        QCOMPARE(movies->favorites(), QStringList{QStringLiteral("movie:5")});
        // The series with the same id keeps its own mark.
        series->toggleFavoriteAt(0);
        // Both kinds are kept in one list, so the series state also sees the film's mark:
        // "movie:5" and "series:5" make two.
        QTRY_COMPARE(series->favorites().size(), 2);
        movies->toggleFavoriteAt(0);
        QTRY_VERIFY(!heart(*movies, 0));
        QVERIFY(heart(*series, 0));

        // The next login's areas read the stored marks.
        auto nextLogin = newContext();
        auto again = started(CatalogScreenState::Type::Series, nextLogin.get());
        QVERIFY(settled(*again));
        QTRY_VERIFY(heart(*again, 0));
    }

    void openFilm_data()
    {
        QTest::addColumn<QByteArray>("film");
        QTest::addColumn<int>("vodInfoStatus");
        QTest::addColumn<QString>("address"); // empty: nothing opens
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("subtitles");
        QTest::addColumn<bool>("providerSubtitles"); // the Settings switch
        // Film addresses are this path, made of the session's user name and password, then the id
        // and the extension. Id 12 without an extension gives "/movie/demo/pw/12.mp4", whether the
        // id came as a number or as text.
        const QString base = QStringLiteral("/movie/demo/pw/");
        QTest::newRow("no stream_id does nothing")
            << QByteArray(R"({"name":"X"})") << 200 << QString() << QString() << QStringList{} << true;
        QTest::newRow("missing extension plays mp4")
            << QByteArray(R"({"name":"X","stream_id":12})") << 200 << base + "12.mp4" << "X"
            << QStringList{"http://subs.example/x.srt"} << true;
        QTest::newRow("empty extension plays mp4")
            << QByteArray(R"({"title":"T","stream_id":"12","container_extension":""})") << 200
            << base + "12.mp4" << "T" << QStringList{"http://subs.example/x.srt"} << true;
        QTest::newRow("own extension, no name")
            << QByteArray(R"({"stream_id":12,"container_extension":"mkv"})") << 200
            << base + "12.mkv" << "TAVIX" << QStringList{"http://subs.example/x.srt"} << true;
        QTest::newRow("failing metadata still plays, without subtitles")
            << QByteArray(R"({"name":"X","stream_id":12})") << 500 << base + "12.mp4" << "X"
            << QStringList{} << true;
        QTest::newRow("provider subtitles off: no metadata asked for, none passed")
            << QByteArray(R"({"name":"X","stream_id":12})") << 200 << base + "12.mp4" << "X"
            << QStringList{} << false;
    }

    void openFilm()
    {
        QFETCH(QByteArray, film);
        QFETCH(int, vodInfoStatus);
        QFETCH(QString, address);
        QFETCH(QString, title);
        QFETCH(QStringList, subtitles);
        QFETCH(bool, providerSubtitles);
        Settings::instance()->setSubtitles(providerSubtitles);
        // Settings is shared by the whole process, and a failing check returns from the test
        // early. The guard puts the switch back on in that case too, so later tests start from the
        // same value.
        const auto restore = qScopeGuard([] { Settings::instance()->setSubtitles(true); });
        // Wraps the one film in a list, so it is row 0 for `openItemAt`.
        answer(QStringLiteral("get_vod_streams"), "[" + film + "]");
        // Subtitles anywhere in the whole answer count.
        answer(QStringLiteral("get_vod_info"),
               quoted("{'info':{'extra':{'subs':[{'url':'http://subs.example/x.srt','label':'EN'}]}}}"),
               vodInfoStatus);
        auto state = started();
        QVERIFY(settled(*state));
        QSignalSpy pushed(Navigator::instance(), &Navigator::pushRequested);
        state->openItemAt(0);
        if (address.isEmpty()) {
            // Something that must not happen cannot be waited for, so this leaves 300 ms in which
            // a wrong push would show up before counting.
            QTest::qWait(300);
            QCOMPARE(pushed.count(), 0);
            QCOMPARE(requestsFor(QStringLiteral("get_vod_info")), 0);
            return;
        }
        // The push comes after the metadata request has ended, hence the wait. The row with status
        // 500 passes here as well: a failure costs the subtitles, not the playback.
        QTRY_COMPARE(pushed.count(), 1);
        QVERIFY(pushed[0][0].toString().endsWith(QLatin1String("PlayerScreen.qml")));
        const Playable played = test::pushedPlayable(pushed[0]);
        QCOMPARE(played.address.path(), address);
        QCOMPARE(played.title, title);
        QCOMPARE(played.live, false);
        QStringList urls;
        for (const ProviderSubtitle &s : played.subtitles)
            urls << s.url;
        QCOMPARE(urls, subtitles);
        if (providerSubtitles)
            QCOMPARE(lastQueryValue("get_vod_info", "vod_id"), QStringLiteral("12"));
        else
            QCOMPARE(requestsFor(QStringLiteral("get_vod_info")), 0);
    }

    // "Continue watching": films started and not watched, the latest first, each opening where
    // it was left. The row follows the history and empties while resuming is off.
    void continueWatchingListsStartedFilmsAndOpensThem()
    {
        // Resuming is turned off at the end of this test; the guard turns it on again even when a
        // check fails before or after that.
        const auto restore = qScopeGuard([] { Settings::instance()->setResume(true); });
        PlaybackHistory *history = PlaybackHistory::instance();
        // The history is one object for the whole process, so entries left by another test are
        // removed first.
        await(history->clear());
        await(history->record({"movie:7", 600, 3600, "Seven", "http://img.example/7.jpg", "mkv"}));
        // The two numbers are the place reached and the length, in seconds. 3590 of 3600 counts as
        // watched, so this film stays out of the row, while 600 of 3600 is listed with a progress
        // of one sixth and the place "10:00".
        await(history->record({"movie:8", 3590, 3600, "Eight", "", "mp4"})); // watched
        await(history->record({"episode:9", 600, 3600, "Nine", "", "mp4"})); // the Series area's
        answer(QStringLiteral("get_vod_info"), "{}");
        auto state = started();
        QVERIFY(settled(*state));
        ContinueWatchingModel *row = state->continueWatching();
        const auto shown = [row](int i, int role) { return row->data(row->index(i), role); };
        QTRY_COMPARE(row->count(), 1);
        QCOMPARE(shown(0, ContinueWatchingModel::TitleRole).toString(), QStringLiteral("Seven"));
        QCOMPARE(shown(0, ContinueWatchingModel::PosterRole).toUrl(),
                 QUrl(QStringLiteral("http://img.example/7.jpg")));
        QCOMPARE(shown(0, ContinueWatchingModel::ProgressRole).toDouble(), 600.0 / 3600);
        QCOMPARE(shown(0, ContinueWatchingModel::PlaceRole).toString(), QStringLiteral("10:00"));

        QSignalSpy pushed(Navigator::instance(), &Navigator::pushRequested);
        // No films are scripted, so the grid is empty and everything needed to play comes from the
        // history entry: id 7 from the key "movie:7" and the extension "mkv", giving
        // "/movie/demo/pw/7.mkv".
        state->openContinueAt(0);
        QTRY_COMPARE(pushed.count(), 1);
        const Playable played = test::pushedPlayable(pushed[0]);
        QCOMPARE(played.address.path(), QStringLiteral("/movie/demo/pw/7.mkv"));
        QCOMPARE(played.title, QStringLiteral("Seven"));
        QCOMPARE(played.history.key, QStringLiteral("movie:7"));
        QCOMPARE(lastQueryValue("get_vod_info", "vod_id"), QStringLiteral("7"));

        await(history->record({"movie:10", 100, 3600, "Ten", "", "mp4"}));
        QTRY_COMPARE(row->count(), 2);
        QCOMPARE(shown(0, ContinueWatchingModel::TitleRole).toString(), QStringLiteral("Ten"));
        Settings::instance()->setResume(false);
        QTRY_COMPARE(row->count(), 0);
    }

    // With a PIN, a locked (here: adult) category's films are out of the grid, the one search and
    // "Continue watching", and its chip asks for the PIN; a wrong PIN changes nothing, the right
    // one shows them all.
    void lockedCategoriesShowNothingUntilTheRightPin()
    {
        answer(QStringLiteral("get_vod_categories"),
               R"([{"category_id":"1","category_name":"Drama"},)"
               R"({"category_id":"2","category_name":"Late","is_adult":"1"}])");
        answer(QStringLiteral("get_vod_streams"),
               R"([{"stream_id":7,"name":"Seven","category_id":"1"},)"
               R"({"stream_id":8,"name":"Eight","category_id":"2"}])");
        PlaybackHistory *history = PlaybackHistory::instance();
        await(history->clear());
        for (const auto &[key, title, category] :
             {std::tuple("movie:7", "Seven", "1"), std::tuple("movie:8", "Eight", "2")}) {
            PlaybackPosition place{key, 600, 3600, title, "", "mp4"};
            // The entry carries its category, which is what ties a history entry to a locked
            // category.
            place.category = category;
            await(history->record(place));
        }
        ParentalLock *lock = context->parentalLock();
        // The lock loads its stored state asynchronously; the PIN is set only after that, and
        // before the screen starts, so the first load already runs with the lock on.
        QTRY_VERIFY(lock->loaded());
        await(lock->setPin("1234"));
        auto state = started();
        QVERIFY(settled(*state));
        const auto searched = [this] {
            QStringList out;
            // Reads the list of loaded films held by the context, which is separate from the
            // grid's model and so has to hide the locked film on its own.
            const LoadedList &loaded = context->loaded(FavoriteKind::Movie);
            for (size_t i = 0; i < loaded.size(); ++i)
                out << (*loaded.records)[i].member("name").textForm();
            return out;
        };
        const auto continuing = [&state] {
            QStringList out;
            for (const PlaybackPosition &p : state->continueWatching()->entries())
                out << p.title;
            return out;
        };
        QTRY_COMPARE(captions(*state), QStringList{"Seven"});
        QTRY_COMPARE(searched(), QStringList{"Seven"});
        QTRY_COMPARE(continuing(), QStringList{"Seven"});
        QVERIFY(state->categoryModel()->index(2).data(CategoryChipModel::LockedRole).toBool());

        QSignalSpy asked(state.get(), &CatalogScreenState::pinWanted);
        // Chip 2 is "Late", after "Sve" and "Drama". The tap only raises `pinWanted`; the
        // selection stays on all categories.
        state->selectChip(2);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(state->selectedCategoryId(), std::nullopt);
        QVERIFY(failureOf(lock->unlock("4321")));
        QCOMPARE(captions(*state), QStringList{"Seven"});
        QCOMPARE(continuing(), QStringList{"Seven"});

        await(lock->unlock("1234"));
        QTRY_COMPARE(captions(*state), (QStringList{"Seven", "Eight"}));
        QTRY_COMPARE(searched(), (QStringList{"Seven", "Eight"}));
        // The grid keeps the answer's order, whereas this row puts the latest first, and "Eight"
        // was recorded after "Seven".
        QTRY_COMPARE(continuing(), (QStringList{"Eight", "Seven"}));
        QVERIFY(!state->categoryModel()->index(2).data(CategoryChipModel::LockedRole).toBool());
    }

    void secondTapWhileMetadataIsOutstandingOpensNothingMore()
    {
        answer(QStringLiteral("get_vod_streams"), R"([{"name":"X","stream_id":1}])");
        answer(QStringLiteral("get_vod_info"), "{}", 200, 400);
        auto state = started();
        QVERIFY(settled(*state));
        QSignalSpy pushed(Navigator::instance(), &Navigator::pushRequested);
        state->openItemAt(0);
        state->openItemAt(0);
        QTRY_COMPARE(pushed.count(), 1);
        // Longer than the 400 ms reply, so a second opening caused by the second tap would have
        // been counted. The single metadata request shows that this tap did not even start one.
        QTest::qWait(600);
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(requestsFor(QStringLiteral("get_vod_info")), 1);
        // Once the player has opened, the film can be opened again.
        state->openItemAt(0);
        QTRY_COMPARE(pushed.count(), 2);
    }

    void aTapOnAnotherFilmWhileMetadataIsOutstandingOpensThatFilm()
    {
        answer(QStringLiteral("get_vod_streams"),
               R"([{"name":"First","stream_id":1},{"name":"Second","stream_id":2}])");
        answer(QStringLiteral("get_vod_info"), "{}", 200, 400);
        auto state = started();
        QVERIFY(settled(*state));
        state->openItemAt(0);
        state->openItemAt(1);
        QTRY_COMPARE(player->opened.size(), 1);
        // Waits past the 400 ms delay of both replies. The reply for "First" must not open it
        // after "Second" has been opened.
        QTest::qWait(600);
        QCOMPARE(player->opened.size(), 1);
        QCOMPARE(player->opened[0].title, QStringLiteral("Second"));
        QCOMPARE(player->opened[0].address.path(), QStringLiteral("/movie/demo/pw/2.mp4"));
    }

    void openingASeriesShowsItsDetailsAtOnce()
    {
        answer(QStringLiteral("get_series"), R"([{"name":"S","series_id":77}])");
        auto state = started(CatalogScreenState::Type::Series);
        QVERIFY(settled(*state));
        // Drops the requests made while loading the list, so the count at the end covers only the
        // opening.
        server.clearRequests();
        QSignalSpy pushed(Navigator::instance(), &Navigator::pushRequested);
        state->openItemAt(0);
        // Compared without waiting: unlike a film, a series needs no metadata first, so the push
        // happens inside `openItemAt`. The details screen receives the record itself and the same
        // context pointer, not a copy.
        QCOMPARE(pushed.count(), 1);
        QVERIFY(pushed[0][0].toString().endsWith(QLatin1String("SeriesDetailsScreen.qml")));
        const QVariantMap properties = pushed[0][1].toMap();
        QCOMPARE(properties.value("seriesRecord").value<PanelRecord>().member("series_id").textForm(),
                 QStringLiteral("77"));
        QCOMPARE(properties.value("context").value<AreaContext *>(), context.get());
        QCOMPARE(server.requests().size(), 0);
    }

    // An empty `poster` means no address is given. The icon comes first and the cover is used only
    // when the icon is missing; an icon that is present but empty ends the search. The scheme must
    // be "http" or "https" in lower case, so "HTTP" is turned down, and so is "httpdocs/a.png",
    // which merely starts with the same letters.
    void posterAddresses_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("poster");
        QTest::newRow("https") << QByteArray(quoted("{'stream_icon':'https://img.example/a.png'}"))
                               << "https://img.example/a.png";
        QTest::newRow("cover when no icon") << QByteArray(quoted("{'cover':'http://img.example/c.jpg'}"))
                                            << "http://img.example/c.jpg";
        QTest::newRow("empty icon stops the chain")
            << QByteArray(quoted("{'stream_icon':'','cover':'http://img.example/c.jpg'}")) << "";
        QTest::newRow("capital scheme") << QByteArray(quoted("{'stream_icon':'HTTP://img.example/a.png'}"))
                                        << "";
        QTest::newRow("relative path") << QByteArray(R"({"stream_icon":"/images/a.png"})") << "";
        QTest::newRow("looks like http, is a path")
            << QByteArray(R"({"stream_icon":"httpdocs/a.png"})") << "";
        QTest::newRow("file scheme") << QByteArray(quoted("{'stream_icon':'file:///etc/passwd'}")) << "";
        QTest::newRow("missing") << QByteArray("{}") << "";
    }

    void posterAddresses()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, poster);
        QCOMPARE(posterAddress(parseJson(item)).toString(), poster);
    }

    void columns_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("tile");
        // Columns are 14 apart, so three columns lose 28 and four lose 42. One unit more in width
        // adds a column: (673 - 42) / 4 = 157.75. There is at least one column, even at width 0,
        // which keeps the division valid.
        QTest::newRow("672") << 672.0 << 3 << (672.0 - 28) / 3;
        QTest::newRow("673") << 673.0 << 4 << 157.75;
        QTest::newRow("narrow") << 100.0 << 1 << 100.0;
        QTest::newRow("nothing") << 0.0 << 1 << 0.0;
    }

    void columns()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QFETCH(qreal, tile);
        QCOMPARE(CatalogScreenState::columnCount(width), columns);
        QCOMPARE(CatalogScreenState::tileWidth(width), tile);
    }

private:
    // Declared outside the private slots, because Qt Test would otherwise run it as a test. As in
    // `lastCategorySent`, the newest matching request wins.
    QString lastQueryValue(const char *action, const char *key) const
    {
        QString value;
        for (const Request &r : server.requests())
            if (r.queryValue(QStringLiteral("action")) == QLatin1String(action))
                value = r.queryValue(QLatin1String(key));
        return value;
    }
};

// Supplies `main` with an application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCatalogScreen)
#include "test_catalog_screen.moc"
